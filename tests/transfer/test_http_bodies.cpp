// What becomes of an answer's body: XML kept as sent, error answers and
// answers without a body never saved, chunks and compressed bodies decoded,
// and the PNG substitute decided on the body whatever its blocks.

#include "tests/support/TestMain.h"
#include "tests/transfer/HttpFixture.h"

using namespace testsupport;
using namespace KELPA;

namespace {

const QByteArray Png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
const QByteArray HeadLineText("<!-- saved copy -->");

// A transfer that searches pages for links (into next.lst), rewrites them
// for local browsing and puts the head line into them.
void SearchPages()
{
    CollectLinks = 1;
    LocalBrowsing = 1;
    LevelsLeft = StartDepth = 2;
    NextListFile = QStringLiteral("next.lst");
    HeadLine = QString::fromLatin1(HeadLineText);
}

// The chunks as a chunked body sends them, the last one of size 0 after them.
QByteArray Chunks(const QByteArrayList& chunks)
{
    QByteArray body;
    for (const QByteArray& chunk : chunks)
        body += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
    return body + "0\r\n\r\n";
}

// An answer without a length whose body is sent with the transfer codings given.
HttpAnswer Coded(const QByteArray& body, const QByteArray& codings = "chunked",
                 const QByteArray& contentType = "text/html")
{
    HttpAnswer answer = HttpAnswer::page(body, contentType);
    answer.statusLine = "HTTP/1.1 200 OK";
    answer.headers.append("Transfer-Encoding: " + codings);
    answer.contentLength = HttpAnswer::NoLength;
    return answer;
}

// An answer whose body is sent compressed with the content coding given.
HttpAnswer Compressed(const QByteArray& body, const QByteArray& coding,
                      const QByteArray& contentType = "text/html")
{
    HttpAnswer answer = HttpAnswer::page(body, contentType);
    answer.headers.append("Content-Encoding: " + coding);
    return answer;
}

} // namespace

class TestHttpBodies : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { StartForTransfers(); }
    void init() { PrepareTransfer(); }

    void xmlKeptAsSent_data();
    void xmlKeptAsSent();
    void errorAnswers_data();
    void errorAnswers();
    void codedBodies_data();
    void codedBodies();
    void pngWhateverTheBlocks_data();
    void pngWhateverTheBlocks();
};

void TestHttpBodies::xmlKeptAsSent_data()
{
    QTest::addColumn<HttpAnswer>("answer");
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<int>("links");
    const QByteArray head = HeadLineText + "\r\n";
    const QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<svg xmlns=\"http://www.w3.org/2000/svg\"><a href=\"x.html\">"
                           "<rect width=\"1\" height=\"1\"/></a></svg>";
    QTest::newRow("svg") << HttpAnswer::page(svg, "image/svg+xml") << svg << 0;
    const QByteArray marked = "\xEF\xBB\xBF<?xml version=\"1.0\"?><svg/>";
    QTest::newRow("svg after a byte order mark")
        << HttpAnswer::page(marked, "image/svg+xml") << marked << 0;
    const QByteArray feed = "\r\n<?xml version='1.0'?><feed><link href=\"a\"/></feed>";
    QTest::newRow("feed") << HttpAnswer::page(feed, "application/atom+xml") << feed << 0;
    const QByteArray page = "<html><body>p</body></html>";
    QTest::newRow("page") << HttpAnswer::page(page) << head + page << 0;
    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    const QByteArray xhtml = "\n<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" "
                             "\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\n"
                             "<!-- generated -->\n<html xmlns=\"http://www.w3.org/1999/xhtml\">"
                             "<body><a href=\"a.html\">a</a></body></html>";
    QTest::newRow("xhtml") << HttpAnswer::page(declaration + xhtml, "application/xhtml+xml")
                           << declaration + head + xhtml << 1;
    // The first block ends inside the comment before the root element.
    QTest::newRow("xhtml, root in a later block")
        << HttpAnswer::page(declaration + xhtml).pausedAfterHead(150, declaration.size() + 105)
        << declaration + head + xhtml << 1;
    QTest::newRow("page after a byte order mark")
        << HttpAnswer::page("\xEF\xBB\xBF" + page) << "\xEF\xBB\xBF" + head + page << 0;
}

// The head line goes into pages only, after a byte order mark and an XML
// declaration; any other XML answer is saved as sent.
void TestHttpBodies::xmlKeptAsSent()
{
    QFETCH(HttpAnswer, answer);
    QFETCH(QByteArray, saved);
    QFETCH(int, links);
    SearchPages();
    HttpTestServer server;
    server.setAnswer("/f", answer);

    Fetch(server.url("/f"), QStringLiteral("f"));

    QCOMPARE(Saved(QStringLiteral("f")), saved);
    QCOMPARE(InlineCount, links);
    NextListFile.clear();
}

void TestHttpBodies::errorAnswers_data()
{
    QTest::addColumn<HttpAnswer>("answer");
    QTest::addColumn<bool>("earlierCopy");
    QTest::addColumn<int>("collectLinks");
    QTest::addColumn<QByteArray>("logged");
    QTest::addColumn<bool>("notLoaded");
    const QByteArray missing = "<html><h1>Not Found</h1><a href=\"/home.html\">home</a></html>";
    QTest::newRow("404 with a body") << HttpAnswer::error("HTTP/1.0 404 Not Found", missing)
                                     << false << 0 << QByteArray("HTTP/1.0 404 Not Found") << false;
    QTest::newRow("404 over an earlier copy")
        << HttpAnswer::error("HTTP/1.1 404 Not Found", missing) << true << 1
        << QByteArray("HTTP/1.1 404 Not Found") << false;
    QTest::newRow("403 that looks like a page")
        << HttpAnswer::error("HTTP/1.0 403 Forbidden", "<html><a href=\"/x.html\">x</a></html>")
        << false << 1 << QByteArray("HTTP/1.0 403 Forbidden") << false;
    QTest::newRow("410 without a body") << HttpAnswer::error("HTTP/1.0 410 Gone", QByteArray())
                                        << true << 1 << QByteArray("HTTP/1.0 410 Gone") << false;
    QTest::newRow("500 with a body")
        << HttpAnswer::error("HTTP/1.0 500 Internal Server Error", "<p>oops</p>") << true << 0
        << QByteArray("HTTP/1.0 500 Internal Server Error") << true;
    QTest::newRow("503 busy") << HttpAnswer::error("HTTP/1.0 503 Service Unavailable", "busy")
                              << false << 1 << QByteArray("HTTP/1.0 503 Service Unavailable")
                              << true;
    HttpAnswer noContent;
    noContent.statusLine = "HTTP/1.0 204 No Content";
    noContent.contentLength = HttpAnswer::NoLength;
    QTest::newRow("204 without a body or a length")
        << noContent << true << 1 << QByteArray("HTTP/1.0 204 No Content: nothing to save")
        << false;
    QTest::newRow("304 over an earlier copy")
        << HttpAnswer::error("HTTP/1.0 304 Not Modified", QByteArray()) << true << 1
        << QByteArray("HTTP/1.0 304 Not Modified: nothing to save") << false;
    QTest::newRow("304 with bytes after its head")
        << HttpAnswer::error("HTTP/1.1 304 Not Modified", "<html><a href=\"/x.html\">x</a></html>")
        << false << 1 << QByteArray("HTTP/1.1 304 Not Modified: nothing to save") << false;
}

// An error answer, or one that has no body, is logged with its status and
// never saved under the target's name; only a server error is left to be
// fetched again.
void TestHttpBodies::errorAnswers()
{
    QFETCH(HttpAnswer, answer);
    QFETCH(bool, earlierCopy);
    QFETCH(int, collectLinks);
    QFETCH(QByteArray, logged);
    QFETCH(bool, notLoaded);
    CollectLinks = int16_t(collectLinks);
    LocalBrowsing = 1;
    LevelsLeft = StartDepth = 2;
    NextListFile = QStringLiteral("next.lst");
    if (earlierCopy)
        WriteFile(QStringLiteral("site/e.gif"), "GIF89a earlier");
    HttpTestServer server;
    server.setAnswer("/img/e.gif", answer);
    const QByteArray url = server.url("/img/e.gif");
    UrlsLeft = 2;

    Fetch(url, QStringLiteral("e.gif"));

    QCOMPARE(QFile::exists(QStringLiteral("site/e.gif")), earlierCopy);
    if (earlierCopy)
        QCOMPARE(Saved(QStringLiteral("e.gif")), QByteArray("GIF89a earlier"));
    QVERIFY2(Log().contains(logged), Log().constData());
    QVERIFY(!ReadFile(QStringLiteral("KELPA.GOT")).contains(url));
    QCOMPARE(ReadFile(QStringLiteral("KELPA.NOT")),
             notLoaded ? Record(url, "e.gif") : QByteArray());
    QVERIFY(!QFile::exists(QStringLiteral("next.lst")));
    QCOMPARE(UrlsLeft, 1);
    QCOMPARE(FileComplete, int16_t(1));
    NextListFile.clear();
}

void TestHttpBodies::codedBodies_data()
{
    QTest::addColumn<HttpAnswer>("answer");
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<int>("links");
    QTest::addColumn<bool>("cut");
    const QByteArray head = HeadLineText + "\r\n";
    const QByteArray page = "<html><a href=\"a.html\">a</a></html>";
    const HttpAnswer linked = Coded(Chunks({"<html><a hr", "ef=\"a.html\">a</a>", "</html>"}));
    QTest::newRow("a link across two chunks") << linked << head + page << 1 << false;
    QTest::newRow("extensions and a trailer")
        << Coded("7;lang=en\r\n<html>x\r\n7\r\n</html>\r\n0\r\nExpires: never\r\n\r\n")
        << head + "<html>x</html>" << 0 << false;
    // The server sends more only long after the last chunk, its connection open.
    HttpAnswer open = linked;
    open.body += "stray";
    open.writes = {int(open.bytes().size()) - 5};
    open.pauseMs = 30000;
    QTest::newRow("the connection kept open") << open << head + page << 1 << false;
    const QByteArray gzip("\x1f\x8b\x08\0\0\0\0\0\0\x03\xcb\x48\0\0", 14);
    QTest::newRow("gzip, chunked")
        << Coded(Chunks({gzip.left(5), gzip.mid(5)}), "gzip, chunked", "application/x-gzip") << gzip
        << 0 << false;
    const QByteArray earlier = "earlier copy";
    QTest::newRow("a size that is no number")
        << Coded("6\r\n<html>\r\nzz\r\n</html>\r\n0\r\n\r\n") << earlier << 0 << true;
    QTest::newRow("a chunk longer than its size")
        << Coded("3\r\n<html>\r\n0\r\n\r\n") << earlier << 0 << true;
    QTest::newRow("closed before the last chunk")
        << Coded("6\r\n<html>\r\n") << earlier << 0 << true;
    const QByteArray zlib = qCompress(page).mid(4);
    const QByteArray gzipped = QByteArray("\x1f\x8b\x08\0\0\0\0\0\0\x03", 10) +
                               zlib.mid(2).chopped(4) + QByteArray(8, '\0');
    QTest::newRow("gzip") << Compressed(gzipped, "gzip") << head + page << 1 << false;
    HttpAnswer deflated = Coded(Chunks({zlib.left(7), zlib.mid(7)}));
    deflated.headers.append("Content-Encoding: deflate");
    QTest::newRow("deflate in chunks") << deflated << head + page << 1 << false;
    QTest::newRow("a gzip file") << Compressed(gzipped, "gzip", "application/x-gzip") << gzipped
                                 << 0 << false;
    QTest::newRow("a coding the program cannot decode")
        << Compressed(zlib, "br") << zlib << 0 << false;
    HttpAnswer cut = Compressed(gzipped.chopped(12), "gzip");
    cut.contentLength = HttpAnswer::NoLength;
    QTest::newRow("gzip cut short") << cut << earlier << 1 << true;
}

// A chunked body is saved without its chunk lines, a compressed one
// decoded, and searched as any; one in a coding the program cannot decode
// is saved as it came. A malformed one, or one closed before its last chunk
// or the end of its compressed data, is cut short: the earlier copy stays
// and the URL is left to be fetched again.
void TestHttpBodies::codedBodies()
{
    QFETCH(HttpAnswer, answer);
    QFETCH(QByteArray, saved);
    QFETCH(int, links);
    QFETCH(bool, cut);
    SearchPages();
    WriteFile(QStringLiteral("site/c.html"), "earlier copy");
    HttpTestServer server;
    server.setAnswer("/c.html", answer);
    const QByteArray url = server.url("/c.html");

    Fetch(url, QStringLiteral("c.html"));

    QCOMPARE(Saved(QStringLiteral("c.html")), saved);
    QCOMPARE(InlineCount, links);
    QCOMPARE(Log().contains("Transfer incomplete"), cut);
    QCOMPARE(ReadFile(QStringLiteral("KELPA.NOT")).contains(url + "\r\nc.html\r\n"), cut);
    QCOMPARE(ReadFile(QStringLiteral("KELPA.GOT")).contains(url), !cut);
    QCOMPARE(PartFilesIn(QStringLiteral("site")), QStringList());
    NextListFile.clear();
}

void TestHttpBodies::pngWhateverTheBlocks_data()
{
    QTest::addColumn<int>("blocking");
    QTest::addColumn<qint64>("bodyBytes"); // sent with the head; -1: all in one write
    QTest::addColumn<bool>("png");
    for (const int blocking : {1, 0}) {
        const QByteArray mode = blocking == 1 ? ", blocking" : ", async";
        QTest::newRow(("one write" + mode).constData()) << blocking << qint64(-1) << true;
        QTest::newRow(("body after the head" + mode).constData()) << blocking << qint64(0) << true;
        QTest::newRow(("signature cut" + mode).constData()) << blocking << qint64(3) << true;
        QTest::newRow(("gif after the head" + mode).constData()) << blocking << qint64(0) << false;
        QTest::newRow(("gif cut" + mode).constData()) << blocking << qint64(1) << false;
    }
}

// A PNG is always replaced by its ".gif" substitute, however its answer is cut
// into blocks; anything else is kept as it came.
void TestHttpBodies::pngWhateverTheBlocks()
{
    QFETCH(int, blocking);
    QFETCH(qint64, bodyBytes);
    QFETCH(bool, png);
    ConnectBlocking = SendBlocking = RecvBlocking = int16_t(blocking);
    const QByteArray body = png ? Png + QByteArray(3000, 'p') : "GIF89a" + QByteArray(3000, 'g');
    HttpAnswer answer = HttpAnswer::page(body, png ? "image/png" : "image/gif");
    if (bodyBytes >= 0)
        answer = answer.pausedAfterHead(150, bodyBytes);
    HttpTestServer server;
    server.setAnswer("/p.png", answer);
    server.setAnswer("/p.png.gif", HttpAnswer::page("GIF89a substitute", "image/gif"));

    Fetch(server.url("/p.png"), QStringLiteral("p.png"));

    QCOMPARE(server.targets(),
             png ? (QByteArrayList{"/p.png", "/p.png.gif"}) : QByteArrayList{"/p.png"});
    QCOMPARE(Saved(QStringLiteral("p.png")), png ? QByteArray("GIF89a substitute") : body);
}

KELPA_TEST_MAIN(TestHttpBodies)
#include "test_http_bodies.moc"
