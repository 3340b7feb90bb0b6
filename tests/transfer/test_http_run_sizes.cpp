// File size limits and the download volume over a whole run: what is saved,
// recorded and logged, and the end of the program once the volume is used up.

#include "tests/support/MsgBoxScript.h"
#include "tests/support/TestMain.h"
#include "tests/transfer/HttpRunFixture.h"

using namespace testsupport;
using namespace KELPA;

namespace {

// A body of size bytes of 'x'. When withLength is false, no length is announced, so the program
// learns the size only while receiving.
HttpAnswer Binary(int size, bool withLength = true)
{
    HttpAnswer answer = HttpAnswer::page(QByteArray(size, 'x'), "application/octet-stream");
    if (!withLength)
        answer.contentLength = HttpAnswer::NoLength;
    return answer;
}

// A start page of exactly size bytes linking to the given files, in order.
QByteArray StartPage(const QByteArrayList& files, int size)
{
    // The padding goes in after "<html>" (6 characters), so the page is exactly size bytes. For
    // example, 3 short links make about 80 bytes, and padding brings that to 300. A page already
    // longer than size is left as it is.
    QByteArray page = "<html>";
    for (const QByteArray& file : files)
        page += "<a href=\"/" + file + "\">" + file + "</a>";
    page += "</html>";
    if (page.size() < size)
        page.insert(6, QByteArray(size - page.size(), ' '));
    return page;
}

// Each file is answered at "/name", and /index.html links to the files in the order given, padded
// to pageSize bytes.
void Serve(HttpTestServer& server, const QList<std::pair<QByteArray, HttpAnswer>>& files,
           int pageSize)
{
    QByteArrayList names;
    for (const auto& [name, answer] : files) {
        server.setAnswer("/" + name, answer);
        names.append(name);
    }
    server.setAnswer("/index.html", HttpAnswer::page(StartPage(names, pageSize)));
}

// Runs the start command; true when the download volume ended the program,
// whose lock and running state are then not the next case's.
bool RunUntilVolume()
{
    const bool ended = StartRun();
    // When the volume ends the program, the lock file, the run-state display and Running are put
    // back here. Otherwise the next StartRun in the same process would find them set.
    if (ended) {
        platform::ReleaseLockFile();
        FormKelpa::Instance().ShowRunState(false);
        Running = 0;
    }
    return ended;
}

// Called from cleanup() after every case, whether it passed or failed, so no size limit or byte
// count reaches the next case.
void ResetLimits()
{
    MaxFileSize = MinFileSize = 0;
    MaxkBytes = 0;
    BytesSoFar = 0;
}

} // namespace

class TestHttpRunSizes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { StartOnce(); }
    void cleanup() { ResetLimits(); }
    void sizes_data();
    void sizes();
    void volume_data();
    void volume();
    void relocatedBytesCountOnce_data();
    void relocatedBytesCountOnce();
    void totalsCountFilesSavedWhole_data();
    void totalsCountFilesSavedWhole();
    void volumeAndTotalsOfOneRun();
};

void TestHttpRunSizes::sizes_data()
{
    // Judging by the rows, the limits count in units of about a kilobyte. With a maximum of 2,
    // big.bin's 3000 bytes exceed it and ok.bin's 1500 do not. With a minimum of 1, small.bin's
    // 500 bytes fall short.
    QTest::addColumn<int>("maxFileSize");
    QTest::addColumn<int>("minFileSize");
    QTest::addColumn<bool>("withLength");
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<QByteArray>("logged");
    // big.bin 3000 bytes, small.bin 500, ok.bin 1500: every one is recorded as done.
    QTest::newRow("largest size") << 2 << 0 << true
                                  << QStringList{"index.html", "ok.bin", "small.bin"}
                                  << QByteArray("Size of file exceeds MaxFileSize!");
    QTest::newRow("largest size, no length")
        << 2 << 0 << false << QStringList{"index.html", "ok.bin", "small.bin"}
        << QByteArray("Size of file exceeds MaxFileSize!");
    // An empty "logged" column means the log is not checked.
    QTest::newRow("smallest size")
        << 0 << 1 << true << QStringList{"big.bin", "index.html", "ok.bin"} << QByteArray();
    // Without a length, small.bin is received first and then deleted, which is what the log line
    // reports.
    QTest::newRow("smallest size, no length")
        << 0 << 1 << false << QStringList{"big.bin", "index.html", "ok.bin"}
        << QByteArray("File deleted (Size of file smaller than MinFileSize)");
    QTest::newRow("both") << 2 << 1 << true << QStringList{"index.html", "ok.bin"} << QByteArray();
}

void TestHttpRunSizes::sizes()
{
    QFETCH(int, maxFileSize);
    QFETCH(int, minFileSize);
    QFETCH(bool, withLength);
    QFETCH(QStringList, saved);
    QFETCH(QByteArray, logged);
    HttpTestServer server;
    Serve(server,
          {{"big.bin", Binary(3000, withLength)},
           {"small.bin", Binary(500, withLength)},
           {"ok.bin", Binary(1500, withLength)}},
          300);
    PrepareRun(QString::fromLatin1("http://" + server.url("/index.html")), 2);
    LocalBrowsing = 1;
    Timeout = 10;
    MaxFileSize = maxFileSize;
    MinFileSize = minFileSize;

    QVERIFY(!StartRun());

    QCOMPARE(SavedNames().join(QLatin1Char(' ')), saved.join(QLatin1Char(' ')));
    // Four records: the start page and the three files, each recorded as done, refused or not.
    QCOMPARE(GotRecords(), 4);
    QVERIFY(ReadFile(QStringLiteral("KELPA.NOT")).isEmpty());
    if (!logged.isEmpty())
        QVERIFY(Log().contains(logged));
    // ok.bin passes every row's limits and must be saved whole.
    QCOMPARE(ReadFile(QStringLiteral("site/ok.bin")), QByteArray(1500, 'x'));
}

void TestHttpRunSizes::volume_data()
{
    QTest::addColumn<int>("maxkBytes");
    QTest::addColumn<QByteArrayList>("requested");
    QTest::addColumn<bool>("ended");
    // The start page and a.bin have 1024 bytes each, b.bin one byte.
    const QByteArrayList all{"/index.html", "/a.bin", "/b.bin"};
    // The total is 1024 + 1024 + 1 = 2049 bytes. With 5 KB the limit is never reached. With 2 KB
    // (2048), the last byte of b.bin goes one byte over, after all three were requested.
    QTest::newRow("volume never reached") << 5 << all << false;
    QTest::newRow("one byte over") << 2 << all << true;
    // With 1 KB, the start page's 1024 bytes do not yet pass the limit, but a.bin brings 2048, so
    // b.bin is never requested.
    QTest::newRow("over after the second file")
        << 1 << QByteArrayList{"/index.html", "/a.bin"} << true;
}

void TestHttpRunSizes::volume()
{
    QFETCH(int, maxkBytes);
    QFETCH(QByteArrayList, requested);
    QFETCH(bool, ended);
    HttpTestServer server;
    Serve(server, {{"a.bin", Binary(1024)}, {"b.bin", Binary(1)}}, 1024);
    PrepareRun(QString::fromLatin1("http://" + server.url("/index.html")), 2);
    Timeout = 10;
    MaxkBytes = maxkBytes;
    // The end-of-volume box is expected only in the rows that end the program; otherwise no box
    // may appear.
    MsgBoxScript boxes;
    if (ended)
        boxes
            .expect(LanguageText[244] + QStringLiteral("\r\n") + LanguageText[245], platform::vbOK,
                    MsgBoxScript::Match::Contains)
            .withStyle(64)
            .withTitle(QStringLiteral("Kelpa"));

    const bool programEnded = RunUntilVolume();

    KELPA_VERIFY_MSGBOXES(boxes);
    QCOMPARE(programEnded, ended);
    QCOMPARE(Targets(server), requested);
    // Each requested file leaves one record, including the one that crossed the limit.
    QCOMPARE(GotRecords(), requested.size());
    if (ended)
        QVERIFY(Log().contains("******Max Kbytes ("));
}

void TestHttpRunSizes::relocatedBytesCountOnce_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<int>("maxkBytes");
    QTest::addColumn<bool>("ended");
    // The start page has 1024 bytes, the file behind the first answer 300 KB.
    for (const char* kind : {"301", "PNG substitute"}) {
        // The total is 1024 + 307200 = 308224 bytes, or 301 KB (the PNG row adds 6 bytes, still
        // 301 KB). So a volume of 400 KB is left over and one of 300 KB is used up.
        QTest::newRow((QByteArray(kind) + ", volume left").constData())
            << QByteArray(kind) << 400 << false;
        QTest::newRow((QByteArray(kind) + ", volume used up").constData())
            << QByteArray(kind) << 300 << true;
    }
}

// The bytes of a file reached through a relocation or a PNG substitute count
// once, in the totals and against the download volume.
void TestHttpRunSizes::relocatedBytesCountOnce()
{
    QFETCH(QByteArray, kind);
    QFETCH(int, maxkBytes);
    QFETCH(bool, ended);
    HttpTestServer server;
    const QByteArray large(300 * 1024, 'l');
    const bool png = kind.startsWith("PNG");
    const QByteArray first = png ? "big.png" : "big.bin";
    if (png) {
        // The PNG answer is only the 8-byte PNG signature. The 300 KB body comes from big.png.gif
        // behind a 6-byte "GIF89a", and only those 6 header bytes enter the total below.
        server.setAnswer("/big.png", HttpAnswer::page("\x89PNG\r\n\x1a\n", "image/png"));
        server.setAnswer("/big.png.gif", HttpAnswer::page("GIF89a" + large, "image/gif"));
    } else {
        // A 301 relocation: the 300 KB body is fetched from /files/big.bin, and its bytes must not
        // be counted again for the relocation.
        server.setAnswer("/big.bin",
                         HttpAnswer::redirect("/files/big.bin", "HTTP/1.0 301 Moved Permanently"));
        server.setAnswer("/files/big.bin", HttpAnswer::page(large, "application/octet-stream"));
    }
    server.setAnswer("/index.html", HttpAnswer::page(StartPage({first}, 1024)));
    PrepareRun(QString::fromLatin1("http://" + server.url("/index.html")), 2);
    Timeout = 10;
    RecvBuffer = 8192;
    MaxkBytes = maxkBytes;
    MsgBoxScript boxes;
    if (ended)
        boxes.expect(LanguageText[244], platform::vbOK, MsgBoxScript::Match::Contains);

    const bool programEnded = RunUntilVolume();

    KELPA_VERIFY_MSGBOXES(boxes);
    QCOMPARE(programEnded, ended);
    // For example, the 301 row gives 1024 + 307200 = 308224, and the PNG row gives 308230. Both
    // divide to 301 for the logged kilobytes.
    const int64_t total = 1024 + large.size() + (png ? 6 : 0);
    QCOMPARE(BytesLoaded, total);
    QCOMPARE(BytesKept, total);
    QCOMPARE(Log().contains("******Max Kbytes ("), ended);
    if (ended)
        QVERIFY(Log().contains("******Max Kbytes (" + QByteArray::number(total / 1024) + ")"));
}

void TestHttpRunSizes::totalsCountFilesSavedWhole_data()
{
    QTest::addColumn<HttpAnswer>("answer"); // of x.gif, beside two files of 1500 bytes
    QTest::addColumn<int>("maxFileSize");
    QTest::addColumn<int>("minFileSize");
    QTest::addColumn<QByteArray>("logged");
    // x.gif is 6 + 2994 = 3000 bytes, over a maximum of 2. The third row's 6 + 494 = 500 bytes
    // fall under a minimum of 1.
    const HttpAnswer gif = HttpAnswer::page("GIF89a" + QByteArray(2994, 'g'), "image/gif");
    HttpAnswer unannounced = gif;
    unannounced.contentLength = HttpAnswer::NoLength;
    const QByteArray larger("Size of file exceeds MaxFileSize!");
    QTest::newRow("larger than the largest size") << gif << 2 << 0 << larger;
    QTest::newRow("the same, its length unannounced") << unannounced << 2 << 0 << larger;
    QTest::newRow("smaller than the smallest size")
        << HttpAnswer::page("GIF89a" + QByteArray(494, 'g'), "image/gif") << 0 << 1
        << QByteArray("(Size of file smaller than MinFileSize)");
}

// A file refused for its size is counted as transferred, not as saved, and
// the log names the size limit.
void TestHttpRunSizes::totalsCountFilesSavedWhole()
{
    QFETCH(HttpAnswer, answer);
    QFETCH(int, maxFileSize);
    QFETCH(int, minFileSize);
    QFETCH(QByteArray, logged);
    HttpTestServer server;
    Serve(server, {{"x.gif", answer}, {"a.bin", Binary(1500)}, {"b.bin", Binary(1500)}}, 300);
    PrepareRun(QString::fromLatin1("http://" + server.url("/index.html")), 2);
    Timeout = 10;
    MaxFileSize = maxFileSize;
    MinFileSize = minFileSize;

    QVERIFY(!StartRun());

    const QByteArray log = Log();
    // In every row, 300 + 1500 + 1500 = 3300 bytes are logged as both transferred and saved. Four
    // files are counted as transferred and three as saved, so x.gif adds to the file count but not
    // to the bytes.
    QVERIFY2(log.contains("******3,300/3,300 bytes(4/3 Files) Transferred/Saved******"),
             log.constData());
    QVERIFY2(log.contains(logged), log.constData());
}

// The download maximum and the totals line count one run: a completion
// starts from zero, while the status line's counters run on.
void TestHttpRunSizes::volumeAndTotalsOfOneRun()
{
    HttpTestServer server;
    HttpAnswer reset;
    // The first answer for /b.bin breaks the connection, and the second serves it. So the first
    // run ends with b.bin unloaded, and the completion fetches it.
    reset.reset = true;
    Serve(server, {{"a.bin", Binary(1024)}, {"b.bin", Binary(1024)}}, 1024);
    server.setAnswers("/b.bin", {reset, Binary(1024)});
    PrepareRun(QString::fromLatin1("http://" + server.url("/index.html")), 2);
    Timeout = 10;
    MaxkBytes = 2;
    MsgBoxScript boxes;
    // After the first run the completion is offered. It is refused here, and then started through
    // OptionContinue instead.
    boxes.expect(QStringLiteral("Complete/Continue the Kelpa Search"), platform::vbNo,
                 MsgBoxScript::Match::Contains);
    QVERIFY(!RunUntilVolume());
    // The first run holds index.html and a.bin, 1024 bytes each, which is exactly the 2 KB maximum
    // and not over it.
    QVERIFY(Log().contains("******2,048/2,048 bytes(2/2 Files) Transferred/Saved******"));

    FormKelpa::Instance().OptionContinue->setChecked(true);
    QVERIFY(!RunUntilVolume());

    KELPA_VERIFY_MSGBOXES(boxes);
    QCOMPARE(Targets(server).count("/b.bin"), 2);
    QVERIFY(!Log().contains("******Max Kbytes ("));
    // The completion counts only b.bin's 1024 bytes, from zero. So the maximum is not reached,
    // although BytesLoaded has run on to 3 × 1024 = 3072.
    QVERIFY(Log().contains("******1,024/1,024 bytes(1/1 Files) Transferred/Saved******"));
    QCOMPARE(BytesLoaded, 3072);
}

KELPA_TEST_MAIN(TestHttpRunSizes)
#include "test_http_run_sizes.moc"
