// The head of an answer: collected over blocks, read from the head alone, and
// what the transfer does with it; and a chunked body decoded.

#include "main/Kelpa.h"
#include "tests/support/TestMain.h"
#include "transfer/ChunkedBody.h"
#include "transfer/EncodedBody.h"
#include "transfer/ResponseHeader.h"

using namespace transfer;
using State = HeaderReader::State;
using Chunks = ChunkedBody::State;

// Registering these enums as metatypes lets them serve as QTest data columns, so that rows can
// carry expected states and decisions and QTEST can compare them.
Q_DECLARE_METATYPE(HeaderReader::State)
Q_DECLARE_METATYPE(transfer::HeaderDecision)
Q_DECLARE_METATYPE(transfer::ChunkedBody::State)
Q_DECLARE_METATYPE(transfer::ContentCoding)

namespace {

// A text long enough for dynamic codes and matches, and its deflate data
// bare, in a zlib stream and in a gzip member (whose check bytes are not
// read, and are left 0 here).
const QByteArray Text = [] {
    QByteArray text;
    for (int i = 0; i < 2000; ++i)
        text += "<p>line " + QByteArray::number(i * 7919 % 1000) + "</p>\n";
    return text;
}();
// qCompress puts a four-byte length in front of its zlib stream; dropping it leaves a plain zlib
// stream.
const QByteArray Zlib = qCompress(Text).mid(4);
// A zlib stream has a two-byte head and a four-byte Adler-32 check. Cutting both leaves the bare
// deflate data that the gzip and "deflate bare" rows wrap or pass as they are.
const QByteArray Bare = Zlib.mid(2).chopped(4);
// A fixed ten-byte member head. The "gzip" rows put it in front of Bare.
const QByteArray GzipHead("\x1f\x8b\x08\0\0\0\0\0\0\x03", 10);
const QByteArray GzipEnd(8, '\0');

} // namespace

// Each private slot is one test. A slot ending in _data fills a table, and its partner slot runs
// once per row, reading columns by name through QFETCH and QTEST.
class TestTransferHeader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void collect_data();
    void collect();
    void splitAtEveryPosition();
    void tooLong();
    void contentLength_data();
    void contentLength();
    void decision_data();
    void decision();
    void bodyUndecided_data();
    void bodyUndecided();
    void chunkedBody_data();
    void chunkedBody();
    void encodedBody_data();
    void encodedBody();
};

// blocks are passed to Add in order. closed says whether Close is called after them. state and
// body are what the reader must then report.
void TestTransferHeader::collect_data()
{
    QTest::addColumn<QByteArrayList>("blocks");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<State>("state");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("one block") << QByteArrayList{"HTTP/1.0 200 OK\r\nA: b\r\n\r\nhello"} << false
                               << State::Complete << QByteArray("hello");
    // Only the first empty line ends the head. The later "\n\n" stays in the body.
    QTest::newRow("LF line ends") << QByteArrayList{"HTTP/1.0 200 OK\nA: b\n\nhello\n\nx"} << false
                                  << State::Complete << QByteArray("hello\n\nx");
    // The field name and the head's closing CRLF CRLF are both split across blocks, so the reader
    // must keep a partial head between Add calls.
    QTest::newRow("three blocks") << QByteArrayList{"HTTP/1.1 200 OK\r\nCont",
                                                    "ent-Length: 5\r\n\r", "\nhello"}
                                  << false << State::Complete << QByteArray("hello");
    QTest::newRow("head only") << QByteArrayList{"HTTP/1.0 200 OK\r\n\r\n"} << false
                               << State::Complete << QByteArray();
    // With no empty line yet, the reader keeps waiting.
    QTest::newRow("head unfinished") << QByteArrayList{"HTTP/1.0 200 OK\r\nA: b\r\n"} << false
                                     << State::NeedMore << QByteArray();
    // Close before the empty line still completes, with an empty body.
    QTest::newRow("closed before head end")
        << QByteArrayList{"HTTP/1.0 200 OK\r\nA: b"} << true << State::Complete << QByteArray();
    // Without a status line, every byte is body, including the empty line inside it.
    QTest::newRow("no status line") << QByteArrayList{"<html>a\r\n\r\nb"} << false
                                    << State::Complete << QByteArray("<html>a\r\n\r\nb");
    // "HT" alone cannot yet tell a status line from a body, so the next block decides it.
    QTest::newRow("status line in two blocks") << QByteArrayList{"HT", "TP/1.0 200 OK\r\n\r\nx"}
                                               << false << State::Complete << QByteArray("x");
    // When the connection closes while only "HT" has arrived, those two bytes become the body.
    QTest::newRow("closed after HT")
        << QByteArrayList{"HT"} << true << State::Complete << QByteArray("HT");
    // A 1xx head is passed over, and header() then holds the 200 head that follows it.
    QTest::newRow("interim head passed over")
        << QByteArrayList{"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n\r\nhi"} << false
        << State::Complete << QByteArray("hi");
    // The second interim head uses LF line ends, and the final status line is cut inside "HTTP".
    QTest::newRow("two interim heads over three blocks")
        << QByteArrayList{"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 102 Processing\n\nHT",
                          "TP/1.1 200 OK\r\n", "\r\nhi"}
        << false << State::Complete << QByteArray("hi");
    // After an interim head alone, a final head is still owed, so the state stays NeedMore.
    QTest::newRow("interim head alone") << QByteArrayList{"HTTP/1.1 100 Continue\r\n\r\n"} << false
                                        << State::NeedMore << QByteArray();
}

void TestTransferHeader::collect()
{
    QFETCH(QByteArrayList, blocks);
    QFETCH(bool, closed);
    HeaderReader reader;
    for (const QByteArray& block : blocks)
        reader.Add(block);
    if (closed)
        reader.Close();
    // This is the state after all blocks and the optional Close.
    QTEST(reader.state(), "state");
    if (reader.state() == State::Complete) {
        QTEST(reader.body(), "body");
        // The head and body together account for every byte fed in. In "one block", the head is 17
        // + 6 + 2 = 25 bytes and the body is 5, which gives the 30 bytes passed in. For interim
        // rows, headerEnd counts the interim heads as well.
        QCOMPARE(reader.headerEnd() + reader.body().size(), blocks.join().size());
        // The head kept is never an interim 1xx head.
        QVERIFY(reader.header().statusCode / 100 != 1);
    }
}

// Whatever the cut, the body is the same and no byte of the head is in it.
void TestTransferHeader::splitAtEveryPosition()
{
    // "Location-Hint" in the head and "Location:" in the body must not be read as a Location
    // field.
    const QByteArray answer = "HTTP/1.0 200 OK\r\nContent-Length: 4\r\nLocation-Hint: x\r\n\r\n"
                              "Location: Berlin\r\n\r\nbody";
    // indexOf finds the first CRLF CRLF, so headEnd marks the head's end even though the body
    // holds a second one.
    const qsizetype headEnd = answer.indexOf("\r\n\r\n") + 4;
    // cut runs from 0 to the full size inclusive, so the first block ranges from empty to the
    // whole answer.
    for (qsizetype cut = 0; cut <= answer.size(); ++cut) {
        HeaderReader reader;
        const State first = reader.Add(answer.left(cut));
        // Add reports Complete exactly when the first block reaches the head's end.
        QCOMPARE(first, cut >= headEnd ? State::Complete : State::NeedMore);
        // Once the head is whole, later blocks are body and bypass the reader.
        const QByteArray later = first == State::Complete ? answer.mid(cut) : QByteArray();
        // A reader that is still waiting gets the rest of the answer as one more block.
        if (first == State::NeedMore)
            QCOMPARE(reader.Add(answer.mid(cut)), State::Complete);
        QCOMPARE(reader.headerEnd(), headEnd);
        // The body bytes are split between what the reader kept and what came later, and together
        // they equal everything after the head.
        QCOMPARE(reader.body() + later, answer.mid(headEnd));
        QVERIFY(reader.header().location.isEmpty());
        // Content-Length is read from the head as 4, whatever the body's real size.
        QCOMPARE(reader.header().contentLength, 4);
    }
}

void TestTransferHeader::tooLong()
{
    // Each pad line is 7 + 90 + 2 = 99 bytes.
    const QByteArray pad = "X-Pad: " + QByteArray(90, 'a') + "\r\n";
    QByteArray head = "HTTP/1.0 200 OK\r\n";
    // Pad lines are added while another one keeps the head below 60000. Starting from 17 bytes,
    // 605 lines are added, giving 59912 bytes. The Location line and the empty line then bring it
    // to 59930.
    while (head.size() + pad.size() < 60000)
        head += pad;
    head += "Location: /far\r\n\r\n";

    HeaderReader fits;
    // The long head is fed in 1000-byte blocks, 60 of them.
    for (qsizetype at = 0; at < head.size(); at += 1000)
        fits.Add(head.mid(at, 1000));
    QCOMPARE(fits.state(), State::Complete);
    // A field after nearly 60000 bytes of head is still read.
    QCOMPARE(fits.header().location, "/far");

    HeaderReader endless;
    State state = State::NeedMore;
    // This loop feeds a status line and then pad lines that never end the head. It stops at the
    // first state other than NeedMore, and after at most 1000 calls, which is 17 + 999 * 99 =
    // 98918 bytes. Together with "fits", this places the limit between 59930 and 98918 bytes.
    for (int i = 0; i < 1000 && state == State::NeedMore; ++i)
        state = endless.Add(i == 0 ? "HTTP/1.0 200 OK\r\n" : pad);
    QCOMPARE(state, State::TooLong);
    // TooLong stays TooLong: a later empty line and body do not revive the reader.
    QCOMPARE(endless.Add("\r\n\r\nbody"), State::TooLong);

    HeaderReader oneBlock;
    // Even in a single block that contains the head's end, a head of 17 + 800 * 99 = 79217 bytes
    // is refused.
    QCOMPARE(oneBlock.Add("HTTP/1.0 200 OK\r\n" + pad.repeated(800) + "\r\nbody"), State::TooLong);
}

// fields go between a status line and the empty line. known is lengthKnown, and length is the
// expected contentLength, which is 0 whenever the length is not known.
void TestTransferHeader::contentLength_data()
{
    QTest::addColumn<QByteArray>("fields");
    QTest::addColumn<bool>("known");
    QTest::addColumn<qint64>("length");

    QTest::newRow("missing") << QByteArray("Server: x\r\n") << false << 0LL;
    QTest::newRow("plain") << QByteArray("Content-Length: 1234\r\n") << true << 1234LL;
    QTest::newRow("lower case, blanks") << QByteArray("content-length:   77 \r\n") << true << 77LL;
    QTest::newRow("zero") << QByteArray("Content-Length: 0\r\n") << true << 0LL;
    // 5000000000 does not fit in 32 bits, so the length must be held in 64 bits.
    QTest::newRow("beyond 32 bits")
        << QByteArray("Content-Length: 5000000000\r\n") << true << 5000000000LL;
    // A sign, an overflow, trailing letters or an empty value all leave the length unknown.
    QTest::newRow("negative") << QByteArray("Content-Length: -5\r\n") << false << 0LL;
    QTest::newRow("huge") << QByteArray("Content-Length: 99999999999999999999\r\n") << false << 0LL;
    // 9000000000000000 is refused while 5000000000 is accepted, so an upper bound lies between
    // them.
    QTest::newRow("above the limit")
        << QByteArray("Content-Length: 9000000000000000\r\n") << false << 0LL;
    QTest::newRow("12abc") << QByteArray("Content-Length: 12abc\r\n") << false << 0LL;
    QTest::newRow("empty") << QByteArray("Content-Length:\r\n") << false << 0LL;
    QTest::newRow("plus sign") << QByteArray("Content-Length: +5\r\n") << false << 0LL;
    // A repeated field with the same value is accepted, but differing values make the length
    // unknown.
    QTest::newRow("two equal") << QByteArray("Content-Length: 9\r\nContent-Length: 9\r\n") << true
                               << 9LL;
    QTest::newRow("two differing")
        << QByteArray("Content-Length: 9\r\nContent-Length: 8\r\n") << false << 0LL;
    // Fields are matched by their whole name, not by a suffix.
    QTest::newRow("other field ending in it")
        << QByteArray("X-Content-Length: 9\r\n") << false << 0LL;
    // With chunked transfer coding the length is ignored, even when its field comes after
    // Transfer-Encoding.
    QTest::newRow("in chunks") << QByteArray("Transfer-Encoding: chunked\r\nContent-Length: 9\r\n")
                               << false << 0LL;
}

void TestTransferHeader::contentLength()
{
    QFETCH(QByteArray, fields);
    // ReadResponseHeader parses a whole head in one call, without a HeaderReader.
    const ResponseHeader header = ReadResponseHeader("HTTP/1.0 200 OK\r\n" + fields + "\r\n");
    QTEST(header.lengthKnown, "known");
    // The cast matches the qint64 column type, which QTEST requires.
    QTEST(qint64(header.contentLength), "length");
}

// answer is the whole reply. The other columns are the expected decision and the values of the
// globals Link, UrlPath, ContentLength and LengthUnknown afterwards.
void TestTransferHeader::decision_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<HeaderDecision>("decision");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("urlPath");
    QTest::addColumn<qint64>("contentLength");
    QTest::addColumn<int>("lengthUnknown");

    // decision() sets Link and UrlPath to these values before every row, so rows that keep them
    // list them unchanged.
    const QString page = "h:8080/d/p.png";
    const QString base = "http://h:8080/d";
    QTest::newRow("200 with length")
        << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 3\r\n\r\nabc") << HeaderDecision::Body
        << page << base << 3LL << 0;
    // Without a length, LengthUnknown becomes 1 and ContentLength stays 0.
    QTest::newRow("200 without length") << QByteArray("HTTP/1.0 200 OK\r\n\r\nabc")
                                        << HeaderDecision::Body << page << base << 0LL << 1;
    // Only the head is read for Location, not the body.
    QTest::newRow("Location in the body")
        << QByteArray("HTTP/1.0 200 OK\r\n\r\nLocation: Berlin\r\n") << HeaderDecision::Body << page
        << base << 0LL << 1;
    // An absolute Location replaces Link as given, scheme included.
    QTest::newRow("301 absolute") << QByteArray(
                                         "HTTP/1.0 301 Moved\r\nLocation: http://o/x\r\n\r\n")
                                  << HeaderDecision::Relocation << "http://o/x" << base << 0LL << 0;
    // A root-relative path is put after Link's host and port, without a scheme.
    QTest::newRow("302 root keeps port")
        << QByteArray("HTTP/1.0 302 Found\r\nlocation: /x.html\r\n\r\n")
        << HeaderDecision::Relocation << "h:8080/x.html" << base << 0LL << 0;
    QTest::newRow("302 relative") << QByteArray("HTTP/1.0 302 Found\r\nLocation: y.html\r\n\r\n")
                                  << HeaderDecision::Relocation << base + "/y.html" << base << 0LL
                                  << 0;
    // A scheme-relative "//o/z" becomes "o/z", without the slashes.
    QTest::newRow("302 no scheme") << QByteArray("HTTP/1.0 302 Found\r\nLocation: //o/z\r\n\r\n")
                                   << HeaderDecision::Relocation << "o/z" << base << 0LL << 0;
    // A user part before "@" is dropped from the target, in both the absolute and the
    // scheme-relative form.
    QTest::newRow("301 with a user part")
        << QByteArray("HTTP/1.0 301 Moved\r\nLocation: http://u:secret@o/x\r\n\r\n")
        << HeaderDecision::Relocation << "http://o/x" << base << 0LL << 0;
    QTest::newRow("302 no scheme with a user part")
        << QByteArray("HTTP/1.0 302 Found\r\nLocation: //u:secret@o/z\r\n\r\n")
        << HeaderDecision::Relocation << "o/z" << base << 0LL << 0;
    // The 404 answer keeps Link but cuts UrlPath down to "h:8080".
    QTest::newRow("404") << QByteArray("HTTP/1.0 404 Not Found\r\n\r\n<html>")
                         << HeaderDecision::Body << page << "h:8080" << 0LL << 1;
    // The words "404 Not Found" in a 200 body do not change the decision.
    QTest::newRow("404 text in a 200 body") << QByteArray("HTTP/1.0 200 OK\r\n\r\n404 Not Found")
                                            << HeaderDecision::Body << page << base << 0LL << 1;
    // A PNG signature at the body's start leads to PngSubstitute, and ".gif" is appended to Link.
    QTest::newRow("PNG") << QByteArray("HTTP/1.0 200 OK\r\n\r\n\x89PNG\r\n\x1a\n")
                         << HeaderDecision::PngSubstitute << page + ".gif" << base << 0LL << 0;
    // A fragment is dropped from the target.
    QTest::newRow("302 with a fragment")
        << QByteArray("HTTP/1.0 302 Found\r\nLocation: /frag.html#sec\r\n\r\n")
        << HeaderDecision::Relocation << "h:8080/frag.html" << base << 0LL << 0;
    // A fragment alone leaves Link at the page itself.
    QTest::newRow("302 to a fragment alone")
        << QByteArray("HTTP/1.0 302 Found\r\nLocation: #top\r\n\r\n") << HeaderDecision::Relocation
        << page << base << 0LL << 0;
    // Each byte above ASCII becomes %XX in upper-case hex, whether it comes from Latin-1 or UTF-8.
    // \xe9 gives %E9, and \xc3\xa9 gives %C3%A9.
    QTest::newRow("302 with Latin-1 and UTF-8 bytes")
        << QByteArray("HTTP/1.0 302 Found\r\nLocation: /caf\xe9/\xc3\xa9.html\r\n\r\n")
        << HeaderDecision::Relocation << "h:8080/caf%E9/%C3%A9.html" << base << 0LL << 0;
    // A value continued on a line starting with blanks is joined to its field, both for Location
    // and for Content-Length.
    QTest::newRow("302 folded")
        << QByteArray("HTTP/1.0 302 Found\r\nLocation:\r\n  /next.html\r\nServer: x\r\n\r\n")
        << HeaderDecision::Relocation << "h:8080/next.html" << base << 0LL << 0;
    QTest::newRow("length folded")
        << QByteArray("HTTP/1.0 200 OK\r\nContent-Length:\r\n\t3\r\n\r\nabc")
        << HeaderDecision::Body << page << base << 3LL << 0;
    // "PNG" later in the body is not the signature.
    QTest::newRow("PNG text in a page") << QByteArray("HTTP/1.0 200 OK\r\n\r\n<p>PNG\r\n")
                                        << HeaderDecision::Body << page << base << 0LL << 1;
}

void TestTransferHeader::decision()
{
    QFETCH(QByteArray, answer);
    using namespace KELPA;
    // These globals are shared state that ApplyResponseHeader reads and writes. They are set
    // before every row so that no row sees what the previous one left behind.
    HostName = "h";
    Port = 8080;
    UrlPath = "http://h:8080/d";
    Link = "h:8080/d/p.png";
    ContentLength = 0;
    LengthUnknown = 0;
    HeaderReader reader;
    QCOMPARE(reader.Add(answer), State::Complete);
    // ApplyResponseHeader gets the parsed head together with the body's first bytes, which the PNG
    // rows show it looks at.
    QTEST(ApplyResponseHeader(reader.header(), reader.body()), "decision");
    QTEST(Link, "link");
    QTEST(UrlPath, "urlPath");
    // The casts match the qint64 and int column types, which QTEST requires.
    QTEST(qint64(ContentLength), "contentLength");
    QTEST(int(LengthUnknown), "lengthUnknown");
}

// head is a status line plus fields, without the empty line. body holds the bytes received so far,
// and undecided says whether the receiver should keep waiting for more.
void TestTransferHeader::bodyUndecided_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("undecided");
    const QByteArray ok = "HTTP/1.0 200 OK\r\n";
    QTest::newRow("no body yet") << ok << QByteArray() << true;
    // Three bytes of the signature cannot yet rule it out; six decide it.
    QTest::newRow("part of the signature") << ok << QByteArray("\x89PN") << true;
    QTest::newRow("whole signature") << ok << QByteArray("\x89PNG\r\n") << false;
    QTest::newRow("other first bytes") << ok << QByteArray("GIF8") << false;
    // Like PageStartUndecided, fewer than four bytes cannot yet tell a page.
    QTest::newRow("too few to tell a page") << ok << QByteArray("G") << true;
    // An empty head, with no status line at all, still waits.
    QTest::newRow("no status line") << QByteArray() << QByteArray("\x89") << true;
    // Once Content-Length bytes have arrived, nothing more is coming, so even a partial signature
    // is decided.
    QTest::newRow("length reached") << ok + "Content-Length: 3\r\n"
                                    << QByteArray("\x89PN") << false;
    QTest::newRow("length 0") << ok + "Content-Length: 0\r\n" << QByteArray() << false;
    QTest::newRow("length not reached") << ok + "Content-Length: 30\r\n"
                                        << QByteArray("\x89") << true;
    // A relocation, an error, 204 and 304 do not wait for body bytes.
    QTest::newRow("relocation") << ok + "Location: /b\r\n" << QByteArray() << false;
    QTest::newRow("error") << QByteArray("HTTP/1.0 404 Not Found\r\n") << QByteArray() << false;
    QTest::newRow("no content") << QByteArray("HTTP/1.0 204 No Content\r\n") << QByteArray()
                                << false;
    QTest::newRow("not modified") << QByteArray("HTTP/1.1 304 Not Modified\r\n")
                                  << QByteArray("\x89") << false;
    // The prolog is 22 + 15 = 37 bytes, which is why the row with Content-Length 37 is decided
    // without seeing the root.
    const QByteArray prolog = "<?xml version=\"1.0\"?>\n<!DOCTYPE html>";
    QTest::newRow("xml without its root yet") << ok << prolog << true;
    QTest::newRow("xml with its root") << ok << prolog + "<html>" << false;
    QTest::newRow("xml root past the length") << ok + "Content-Length: 37\r\n" << prolog << false;
    QTest::newRow("page") << ok << QByteArray("<!DOCTYPE html>") << false;
    // A Content-Type decides on the page at once; the PNG signature still waits.
    const QByteArray typed = ok + "Content-Type: text/html\r\n";
    QTest::newRow("typed, too few to tell a page") << typed << QByteArray("G") << false;
    QTest::newRow("typed, xml without its root") << typed << prolog << false;
    // With a Content-Encoding of br, the first bytes are not waited for.
    QTest::newRow("coded as the program cannot read") << ok + "Content-Encoding: br\r\n"
                                                      << QByteArray("\x89") << false;
    // An image/png type still waits for the whole signature.
    QTest::newRow("typed, part of the signature") << ok + "Content-Type: image/png\r\n"
                                                  << QByteArray("\x89PN") << true;
}

// How long the PNG substitute and the page decision wait for the body's
// first bytes.
void TestTransferHeader::bodyUndecided()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, body);
    // The count of bytes received is passed as body.size(), so the body given is all that has
    // arrived.
    QTEST(BodyUndecided(ReadResponseHeader(head), body, body.size()), "undecided");
}

// received is the chunked data as it came. body is the decoded content handed out, and state is
// where the decoder ends.
void TestTransferHeader::chunkedBody_data()
{
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Chunks>("state");
    // Sizes are hexadecimal lines. A chunk of size 0 ends the body.
    QTest::newRow("two chunks") << QByteArray("5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n")
                                << QByteArray("hello world") << Chunks::Done;
    // "A" means 10 bytes. Anything after ";" on a size line is ignored, also on the last one.
    QTest::newRow("capitals and extensions") << QByteArray("A;a=1;b\r\n0123456789\r\n0;end\r\n\r\n")
                                             << QByteArray("0123456789") << Chunks::Done;
    // Done is reached at the zero-size line, with no final empty line needed.
    QTest::newRow("blanks before an extension")
        << QByteArray("3 ;x\r\nabc\r\n0\r\n") << QByteArray("abc") << Chunks::Done;
    QTest::newRow("LF line ends") << QByteArray("3\nabc\n0\n\n") << QByteArray("abc")
                                  << Chunks::Done;
    // Trailer fields, and anything after them, never reach the body.
    QTest::newRow("trailers and what follows them dropped")
        << QByteArray("3\r\nabc\r\n0\r\nX-T: 1\r\n\r\nHTTP/1.1 200 OK\r\n") << QByteArray("abc")
        << Chunks::Done;
    // Bytes of an unfinished chunk are handed out at once, and the state stays Data.
    QTest::newRow("cut within a chunk")
        << QByteArray("5\r\nhel") << QByteArray("hel") << Chunks::Data;
    // A partial size line is held back, and what came before it is already out.
    QTest::newRow("cut within a size line")
        << QByteArray("3\r\nabc\r\n1") << QByteArray("abc") << Chunks::Data;
    // With a missing, non-hex or signed size, no byte is handed out.
    QTest::newRow("no size") << QByteArray("\r\nabc") << QByteArray() << Chunks::Malformed;
    QTest::newRow("a size that is no number")
        << QByteArray("3x\r\nabc\r\n") << QByteArray() << Chunks::Malformed;
    QTest::newRow("a size with a sign")
        << QByteArray("+3\r\nabc\r\n") << QByteArray() << Chunks::Malformed;
    // The three declared bytes are handed out. The extra "d" where the line end should be makes
    // the state Malformed.
    QTest::newRow("a chunk longer than its size")
        << QByteArray("3\r\nabcd\r\n0\r\n\r\n") << QByteArray("abc") << Chunks::Malformed;
    // The first size line is 2 + 4093 = 4095 bytes before its CRLF and is accepted. The next row
    // reaches 4097 bytes with no line end and is refused.
    QTest::newRow("a size line at its bound") << "3;" + QByteArray(4093, 'x') + "\r\nabc\r\n0\r\n"
                                              << QByteArray("abc") << Chunks::Done;
    QTest::newRow("a size line past its bound")
        << "3;" + QByteArray(4095, 'x') << QByteArray() << Chunks::Malformed;
    // 0x4000000000000 is 2^50, accepted as one chunk's size.
    QTest::newRow("a chunk of the largest length")
        << QByteArray("4000000000000\r\nab") << QByteArray("ab") << Chunks::Data;
    // One byte plus 2^50 goes past the total allowed. The "a" already handed out stays out.
    QTest::newRow("a body beyond the largest length")
        << QByteArray("1\r\na\r\n4000000000000\r\nb") << QByteArray("a") << Chunks::Malformed;
}

// The body and the state are the same whether the bytes arrive in one block
// or one by one.
void TestTransferHeader::chunkedBody()
{
    QFETCH(QByteArray, received);
    // Add returns only the bytes decoded in that call.
    ChunkedBody whole;
    QTEST(whole.Add(received), "body");
    QTEST(whole.state(), "state");
    // Feeding one byte at a time makes the decoder keep size lines and CRLFs partly read across
    // calls.
    ChunkedBody bytewise;
    QByteArray body;
    for (const char byte : received)
        body += bytewise.Add(QByteArray(1, byte));
    QTEST(body, "body");
    QTEST(bytewise.state(), "state");
}

// fields carry the Content-Encoding. received is the coded body, body is the expected decoded
// text, and done and broken are the expected end states.
void TestTransferHeader::encodedBody_data()
{
    QTest::addColumn<QByteArray>("fields");
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("done");
    QTest::addColumn<bool>("broken");
    const QByteArray gzip = "Content-Encoding: gzip\r\n";
    const QByteArray deflate = "Content-Encoding: deflate\r\n";
    QTest::newRow("gzip") << gzip << GzipHead + Bare + GzipEnd << Text << true << false;
    // The coding name is matched without regard to case, and x-gzip is read as gzip.
    QTest::newRow("x-gzip in capitals") << QByteArray("Content-Encoding: X-GZIP\r\n")
                                        << GzipHead + Bare + GzipEnd << Text << true << false;
    // Extra field, name, comment and header check.
    const QByteArray fullHead =
        QByteArray("\x1f\x8b\x08\x1e\0\0\0\0\0\x03\x02\0ab", 14) + QByteArray("p.html\0c\0hc", 11);
    // The explicit lengths of 14 and 11 keep the embedded NUL bytes, which would otherwise end the
    // literals. The optional head fields must be skipped before the deflate data begins.
    QTest::newRow("gzip with every header field")
        << gzip << fullHead + Bare + GzipEnd << Text << true << false;
    // For deflate, both a zlib stream and bare deflate data decode to the same text.
    QTest::newRow("deflate as zlib") << deflate << Zlib << Text << true << false;
    QTest::newRow("deflate bare") << deflate << Bare << Text << true << false;
    // Bytes after the member's end are dropped, and decoding still counts as done.
    QTest::newRow("bytes after the end dropped")
        << gzip << GzipHead + Bare + GzipEnd + "junk" << Text << true << false;
    // A stored block of 11 bytes, cut after 5 of them.
    QTest::newRow("cut short") << gzip << GzipHead + QByteArray("\x01\x0b\0\xf4\xff", 5) + "hello"
                               << QByteArray("hello") << false << false;
    // Data that does not start as gzip makes the body broken, and nothing is handed out.
    QTest::newRow("no gzip") << gzip << QByteArray("<html>") << QByteArray() << false << true;
    QTest::newRow("a block of no type")
        << deflate << QByteArray("\x07\0\0", 3) << QByteArray() << false << true;
}

// A compressed body is decoded the same whether its bytes arrive in one
// block or one by one, and is taken in pieces of at most the size asked.
void TestTransferHeader::encodedBody()
{
    QFETCH(QByteArray, fields);
    QFETCH(QByteArray, received);
    // The head is built from the row's fields, so contentCoding comes from the same parser the
    // receiver uses.
    const ResponseHeader header = ReadResponseHeader("HTTP/1.1 200 OK\r\n" + fields + "\r\n");
    // Every row uses a coding the decoder can handle.
    QVERIFY(Decodable(header.contentCoding));
    EncodedBody whole(header.contentCoding);
    whole.Add(received);
    QByteArray body;
    // Take is called until it returns nothing, and each piece must stay within the 1000 bytes
    // asked for.
    for (QByteArray piece; !(piece = whole.Take(1000)).isEmpty(); body += piece)
        QVERIFY(piece.size() <= 1000);
    QTEST(body, "body");
    // Done and Broken are read only after all input has been given.
    QTEST(whole.Done(), "done");
    QTEST(whole.Broken(), "broken");
    EncodedBody bytewise(header.contentCoding);
    body.clear();
    for (const char byte : received) {
        bytewise.Add(QByteArray(1, byte));
        // Taking up to Text.size() after every byte drains everything decoded so far, so nothing
        // piles up between calls.
        body += bytewise.Take(Text.size());
    }
    QTEST(body, "body");
    QTEST(bytewise.Done(), "done");
    QTEST(bytewise.Broken(), "broken");
}

KELPA_TEST_MAIN(TestTransferHeader)
#include "test_transfer_header.moc"
