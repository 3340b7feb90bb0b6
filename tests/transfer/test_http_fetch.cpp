// Single transfers from the loopback server: the saved bytes and the work
// lists, in every socket mode and with answers cut, split or held open.

#include "tests/support/TestMain.h"
#include "tests/transfer/HttpFixture.h"

#include <QDirIterator>
#include <QElapsedTimer>

using namespace testsupport;
using namespace KELPA;

namespace {

// Single-transfer tests: each test sets the transfer globals (blocking flags, receive buffer,
// timeout, link options), points Fetch at a loopback HttpTestServer answer, then checks the saved
// file, the KELPA.GOT or KELPA.NOT record, the log, the counters and the socket left behind.
// initTestCase starts the program once and init prepares a fresh transfer before every test
// function and data row, so globals set in one test do not carry into the next. Bytes builds a
// repeatable binary body whose value at i is (i*37 + i/251) & 0xFF, so a dropped, repeated or
// shifted block changes the saved bytes. Data-driven tests cross the socket modes with answer
// shapes (no length, short body, split or oversized head, interim head, extra bytes).
QByteArray Bytes(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 37 + i / 251) & 0xFF);
    return bytes;
}

} // namespace

// The slots run in the declared order; each *_data slot supplies the rows that Qt Test feeds to
// the slot of the same name.
class TestHttpFetch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { StartForTransfers(); }
    void init() { PrepareTransfer(); }

    void fetch_data();
    void fetch();
    void answers_data();
    void answers();
    void refusedServer_data();
    void refusedServer();
    void silentServer();
    void keptAlive();
    void resetConnection();
    void rateLineNamesTheSavedFile();
    void foldersOfAFetch_data();
    void foldersOfAFetch();
};

// Rows cross blocking (1) and async (0) mode with receive buffers of 512 to 8192 bytes and a short
// page or a 70000-byte image. The last two rows put "localhost" in place of the literal address,
// so the host has to be looked up by name.
void TestHttpFetch::fetch_data()
{
    QTest::addColumn<int>("blocking");
    QTest::addColumn<int>("buffer");
    QTest::addColumn<bool>("image");
    QTest::addColumn<bool>("byName");
    QTest::newRow("blocking 512 page") << 1 << 512 << false << false;
    QTest::newRow("blocking 1024 image") << 1 << 1024 << true << false;
    QTest::newRow("blocking 2048 page") << 1 << 2048 << false << false;
    QTest::newRow("blocking 8192 image") << 1 << 8192 << true << false;
    QTest::newRow("async 512 image") << 0 << 512 << true << false;
    QTest::newRow("async 1024 page") << 0 << 1024 << false << false;
    QTest::newRow("async 2048 image") << 0 << 2048 << true << false;
    QTest::newRow("async 8192 page") << 0 << 8192 << false << false;
    QTest::newRow("blocking host name") << 1 << 1024 << false << true;
    QTest::newRow("async host name") << 0 << 1024 << true << true;
}

// With the 70000-byte image and a 512-byte buffer, the body needs more than 136 full buffers, so
// it tests reassembly across many receives.
void TestHttpFetch::fetch()
{
    QFETCH(int, blocking);
    QFETCH(int, buffer);
    QFETCH(bool, image);
    QFETCH(bool, byName);
    using namespace KELPA;
    // All four flags follow the row together, so a row is wholly blocking or wholly async.
    ConnectBlocking = SendBlocking = RecvBlocking = GetHostByNameBlocking = int16_t(blocking);
    RecvBuffer = int16_t(buffer);
    HttpTestServer server;
    const QByteArray body = image ? Bytes(70000) : QByteArray("<html><body>hello</body></html>");
    const QByteArray path = image ? "/pics/a.gif" : "/index.html";
    server.setAnswer(path, HttpAnswer::page(body, image ? "image/gif" : "text/html"));
    QByteArray url = server.url(path);
    if (byName)
        url.replace("127.0.0.1", "localhost");
    const QString name = image ? QStringLiteral("a.gif") : QStringLiteral("index.html");

    Fetch(url, name);

    // GOT must hold exactly one record for this URL and name, and NOT must not exist.
    QCOMPARE(Saved(name), body);
    QCOMPARE(ReadFile(QStringLiteral("KELPA.GOT")), Record(url, name.toLatin1()));
    QVERIFY(!QFile::exists(QStringLiteral("KELPA.NOT")));
    // BytesReceived must equal the body size, so the bytes of the head are not counted.
    QCOMPARE(BytesReceived, int64_t(body.size()));
    QCOMPARE(FilesLoaded, 1);
    // A finished transfer must leave no open socket behind.
    QCOMPARE(Socket, winsock::INVALID_SOCKET);
    QCOMPARE(server.requests().size(), 1);
    // Exactly one request is made, and it uses HTTP/1.0.
    QCOMPARE(server.requests().first().requestLine, "GET " + path + " HTTP/1.0");
}

// saved is the expected file content; loaded says whether the URL ends up in KELPA.GOT (true) or
// KELPA.NOT (false).
void TestHttpFetch::answers_data()
{
    QTest::addColumn<HttpAnswer>("answer");
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<bool>("loaded");
    const QByteArray body = Bytes(5000);

    HttpAnswer noLength = HttpAnswer::page(body, "application/octet-stream");
    // With no Content-Length, the body runs until the server closes, and all 5000 bytes count as a
    // full transfer.
    noLength.contentLength = HttpAnswer::NoLength;
    QTest::newRow("no length") << noLength << body << true;

    HttpAnswer shortBody = HttpAnswer::page(body, "application/octet-stream");
    // Announcing 9000 bytes but sending 5000 before the close must save nothing and record the URL
    // as not loaded.
    shortBody.contentLength = 9000;
    QTest::newRow("closed before the length") << shortBody << QByteArray() << false;

    HttpAnswer split = HttpAnswer::page(body, "application/octet-stream");
    // The write sizes add up to 48 bytes, sent with 30 ms pauses, so the head arrives in several
    // small pieces that must be joined before it is parsed.
    split.writes = {3, 5, 7, 11, 20, 2};
    split.pauseMs = 30;
    QTest::newRow("head split over blocks") << split << body << true;

    HttpAnswer bigHead = HttpAnswer::page(body, "application/octet-stream");
    // Each filler line is "X-Filler-N: " plus 100 x's, about 111 to 114 bytes; 400 lines come to
    // roughly 45 KB, which must still be accepted.
    for (int i = 0; i < 400; ++i)
        bigHead.headers.append("X-Filler-" + QByteArray::number(i) + ": " + QByteArray(100, 'x'));
    QTest::newRow("head of 40 KiB") << bigHead << body << true;

    HttpAnswer hugeHead = HttpAnswer::page(body, "application/octet-stream");
    // 800 lines come to roughly 90 KB, past 65536 bytes, and that row expects the transfer to
    // fail.
    for (int i = 0; i < 800; ++i)
        hugeHead.headers.append("X-Filler-" + QByteArray::number(i) + ": " + QByteArray(100, 'x'));
    QTest::newRow("head over 64 KiB") << hugeHead << QByteArray() << false;

    HttpAnswer bare;
    // An answer with no status line is saved byte for byte and counts as loaded.
    bare.raw = "no status line, just bytes";
    QTest::newRow("answer without head") << bare << bare.raw << true;

    HttpAnswer empty = HttpAnswer::page(QByteArray(), "text/plain");
    QTest::newRow("length 0") << empty << QByteArray() << true;

    HttpAnswer emptyClosed = empty;
    emptyClosed.contentLength = HttpAnswer::NoLength;
    QTest::newRow("empty, ended by the close") << emptyClosed << QByteArray() << true;
    HttpAnswer resetContent = emptyClosed;
    resetContent.statusLine = "HTTP/1.0 205 Reset Content";
    QTest::newRow("205 without a body") << resetContent << QByteArray() << true;

    HttpAnswer interim;
    // The first head, "HTTP/1.1 100 Continue" plus its blank line, is 25 bytes; writes of 10 and
    // 30 bytes cut through it and into the second head, and only the final head's body "hello" may
    // be saved.
    interim.raw = "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n"
                  "hello";
    interim.writes = {10, 30};
    QTest::newRow("interim head first") << interim << QByteArray("hello") << true;

    // Only the announced 5000 bytes are saved; "trailing" past the length is dropped.
    HttpAnswer longer = HttpAnswer::page(body + "trailing", "application/octet-stream");
    longer.contentLength = body.size();
    QTest::newRow("bytes past the length") << longer << body << true;
}

void TestHttpFetch::answers()
{
    QFETCH(HttpAnswer, answer);
    QFETCH(QByteArray, saved);
    QFETCH(bool, loaded);
    // Every answer row runs async with a 512-byte buffer, so a 5000-byte body spans about ten
    // receives.
    RecvBuffer = 512;
    ConnectBlocking = SendBlocking = RecvBlocking = 0;
    HttpTestServer server;
    server.setAnswer("/f.bin", answer);
    const QByteArray url = server.url("/f.bin");

    Fetch(url, QStringLiteral("f.bin"));

    QCOMPARE(Saved(QStringLiteral("f.bin")), saved);
    if (loaded) {
        QCOMPARE(ReadFile(QStringLiteral("KELPA.GOT")), Record(url, "f.bin"));
        QVERIFY(!QFile::exists(QStringLiteral("KELPA.NOT")));
    } else {
        // GOT may hold other lines but never this URL.
        QVERIFY(!ReadFile(QStringLiteral("KELPA.GOT")).contains(url));
        QCOMPARE(ReadFile(QStringLiteral("KELPA.NOT")), Record(url, "f.bin"));
        QVERIFY(Log().contains("Transfer incomplete"));
    }
    // The file exists exactly when the transfer is loaded, even when it is empty.
    QCOMPARE(QFile::exists(QStringLiteral("site/f.bin")), loaded);
}

void TestHttpFetch::refusedServer_data()
{
    QTest::addColumn<int>("blocking");
    QTest::newRow("blocking") << 1;
    QTest::newRow("async") << 0;
}

void TestHttpFetch::refusedServer()
{
    QFETCH(int, blocking);
    KELPA::ConnectBlocking = KELPA::SendBlocking = KELPA::RecvBlocking = int16_t(blocking);
    // The server lives only inside this block. Its URL is kept after it is destroyed, so
    // connecting to that port is refused.
    QByteArray url;
    {
        HttpTestServer gone;
        url = gone.url("/x.html");
    }
    QElapsedTimer clock;
    clock.start();
    Fetch(url, QStringLiteral("x.html"));
    QVERIFY2(clock.elapsed() < 5000, "a refused connection ends at once");
    QVERIFY(Log().contains("Server-connection-error or no network connection! (Error 10061)"));
    QCOMPARE(ReadFile(QStringLiteral("KELPA.NOT")), Record(url, "x.html"));
    QVERIFY(!QFile::exists(QStringLiteral("KELPA.GOT")));
    QVERIFY(!QFile::exists(QStringLiteral("site/x.html")));
    QCOMPARE(KELPA::Socket, winsock::INVALID_SOCKET);
}

void TestHttpFetch::silentServer()
{
    // A 1 s timeout with async receive, against a server that accepts but never answers, must end
    // well inside 8 s.
    KELPA::Timeout = 1;
    KELPA::RecvBlocking = 0;
    HttpTestServer server;
    HttpAnswer silent;
    silent.silent = true;
    server.setAnswer("/s.html", silent);
    const QByteArray url = server.url("/s.html");
    QElapsedTimer clock;
    clock.start();
    Fetch(url, QStringLiteral("s.html"));
    QVERIFY(clock.elapsed() < 8000);
    QVERIFY(Log().contains("Connection: Timed out"));
    QCOMPARE(ReadFile(QStringLiteral("KELPA.NOT")), Record(url, "s.html"));
    QVERIFY(!QFile::exists(QStringLiteral("KELPA.GOT")));
}

// The request asks for Keep-Alive: a server that holds the connection open
// after the body does not hold the transfer.
void TestHttpFetch::keptAlive()
{
    HttpTestServer server;
    const QByteArray body = Bytes(3000);
    HttpAnswer held = HttpAnswer::page(body, "application/octet-stream");
    // The first answer's full bytes go out in one write. Then a second answer follows after a 4000
    // ms pause, longer than the 3000 ms limit, so the fetch has to stop at the end of the first
    // body.
    held.raw = held.bytes();
    held.writes = {int(held.raw.size())};
    held.raw += "HTTP/1.0 200 OK\r\n\r\nnext answer";
    held.pauseMs = 4000;
    server.setAnswer("/k.bin", held);
    const QByteArray url = server.url("/k.bin");
    for (const int16_t blocking : {int16_t(0), int16_t(1)}) {
        KELPA::RecvBlocking = KELPA::SendBlocking = blocking;
        QElapsedTimer clock;
        clock.start();
        Fetch(url, QStringLiteral("k.bin"));
        QVERIFY2(clock.elapsed() < 3000, "the transfer ends with the body");
        QCOMPARE(Saved(QStringLiteral("k.bin")), body);
        QVERIFY(ReadFile(QStringLiteral("KELPA.GOT")).endsWith(Record(url, "k.bin")));
        // The first pass's saved file is removed, so the second pass saves under the same name
        // again.
        QFile::remove(QStringLiteral("site/k.bin"));
    }
}

void TestHttpFetch::resetConnection()
{
    KELPA::Timeout = 0; // a hard error must end the wait by itself
    KELPA::RecvBlocking = 0;
    HttpTestServer server;
    HttpAnswer reset;
    // The server resets the connection 100 ms after it opens, with no timeout set to end the wait.
    reset.reset = true;
    reset.delayMs = 100;
    server.setAnswer("/r.html", reset);
    const QByteArray url = server.url("/r.html");
    QElapsedTimer clock;
    clock.start();
    Fetch(url, QStringLiteral("r.html"));
    QVERIFY(clock.elapsed() < 5000);
    QCOMPARE(ReadFile(QStringLiteral("KELPA.NOT")), Record(url, "r.html"));
    QVERIFY(!QFile::exists(QStringLiteral("KELPA.GOT")));
}

// The log's byte line names the page's own file, not the directory of the
// last link that the search named.
void TestHttpFetch::rateLineNamesTheSavedFile()
{
    HttpTestServer server;
    server.setAnswer("/top/page.html",
                     HttpAnswer::page("<html><a href=\"/deep/dir/x.html\">x</a></html>"));
    // With link collection on and two levels left, the page is searched and its link's directory
    // /deep/dir/ is noted before the log line is written.
    SubDirectories = 1;
    CollectLinks = 1;
    NextListFile = QStringLiteral("LINKS0.INP");
    StartDepth = LevelsLeft = 2;

    Fetch(server.url("/top/page.html"), QStringLiteral("page.html"));

    const QByteArray log = Log();
    // The log uses backslash separators; the message shows the whole log when the check fails.
    QVERIFY2(log.contains("top\\page.html"), log.constData());
    QVERIFY(!log.contains("dir\\page.html"));
}

void TestHttpFetch::foldersOfAFetch_data()
{
    // The answer to /d/e/x.bin ("refused", "not found" or "saved"), a folder
    // below "site" made before the fetch ("-": no "site" at all), and the
    // folders below "site" after it; "@" stands for the host's folder.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("folders");
    const QStringList all{"@", "@/d", "@/d/e"};
    QTest::newRow("refused") << "refused" << QString() << QStringList();
    QTest::newRow("not found, pages not kept") << "not found" << QString() << QStringList();
    QTest::newRow("saved") << "saved" << QString() << all;
    QTest::newRow("refused, its folder made before") << "refused"
                                                     << "@/d/e" << all;
    QTest::newRow("refused, the host's folder before") << "refused"
                                                       << "@" << QStringList{"@"};
    QTest::newRow("refused, no download directory yet") << "refused"
                                                        << "-" << QStringList();
}

// The folders made for a URL that brought no file go again; a folder that
// holds the file, or that was there before, stays, and so does the download
// directory.
void TestHttpFetch::foldersOfAFetch()
{
    QFETCH(QString, answer);
    QFETCH(QString, before);
    QFETCH(QStringList, folders);
    SubDirectories = 1;
    CollectLinks = 1;
    // With HTML not kept, a 404 page is not saved, so that row leaves no file.
    SaveHTML = 0;
    // The server is held by pointer so the "refused" row can destroy it before the fetch, keeping
    // only its URL and port.
    auto server = std::make_unique<HttpTestServer>();
    server->setAnswer("/d/e/x.bin", HttpAnswer::page("bytes", "application/octet-stream"));
    const QByteArray url = server->url("/d/e/x.bin");
    const QString host = QStringLiteral("127.0.0.1_%1").arg(server->port());
    if (answer == QLatin1String("refused"))
        server.reset();
    else if (answer == QLatin1String("not found"))
        server->setAnswer("/d/e/x.bin", HttpAnswer::notFound());
    if (before == QLatin1String("-"))
        QDir(QStringLiteral("site")).removeRecursively();
    else if (!before.isEmpty())
        QDir(QStringLiteral("site")).mkpath(QString(before).replace(QLatin1Char('@'), host));

    Fetch(url, QStringLiteral("x.bin"));

    QStringList found;
    QDirIterator it(QStringLiteral("site"), QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(it.next().mid(5).replace(host, QStringLiteral("@")));
    found.sort();
    QVERIFY(QDir(QStringLiteral("site")).exists());
    QCOMPARE(found, folders);
    // The file exists only for the "saved" row.
    QCOMPARE(QFile::exists(QStringLiteral("site/%1/d/e/x.bin").arg(host)), answer == "saved");
}

KELPA_TEST_MAIN(TestHttpFetch)
#include "test_http_fetch.moc"
