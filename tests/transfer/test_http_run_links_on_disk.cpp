// A copy that holds symbolic links (made by the user, or by a program beside
// Kelpa): a run into it never writes through one. A link standing at a
// file's name, the program's own files in the download directory included, is
// replaced by the file; a folder that is a link, wherever it leads, takes no
// file, which is left for a completion; a link leading nowhere stands in a
// folder's way as a file would. A URL whose local path is longer than the
// system takes is refused once.

#include "tests/support/MsgBoxScript.h"
#include "tests/support/TestMain.h"
#include "tests/transfer/HttpRunFixture.h"

using namespace testsupport;
using namespace KELPA;

class TestHttpRunLinksOnDisk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { StartOnce(); }
    void neverWritesThroughALink_data();
    void neverWritesThroughALink();
    void aPathTooLongIsRefusedOnce();
};

void TestHttpRunLinksOnDisk::neverWritesThroughALink_data()
{
    // below the host's folder ("../": beside it; "<pid>": this process's id)
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("target");  // what it leads to, from the test folder
    QTest::addColumn<QByteArray>("path"); // the URL linked from the start page
    QTest::addColumn<QString>("savedAs"); // below the host's folder; empty: not saved
    QTest::newRow("a file's name, leading out")
        << "kept.html"
        << "outside/kept.html" << QByteArray("/kept.html") << "kept.html";
    QTest::newRow("a file's name, leading nowhere")
        << "fresh.html"
        << "outside/fresh.html" << QByteArray("/fresh.html") << "fresh.html";
    QTest::newRow("a folder leading out")
        << "evil"
        << "outside/dir" << QByteArray("/evil/page.html") << QString();
    // A link to nothing stands in a folder's way as a file would.
    QTest::newRow("a folder leading nowhere")
        << "gone"
        << "outside/none" << QByteArray("/gone/page.html") << "gone(1)/page.html";
    QTest::newRow("a folder leading inside")
        << "same"
        << "site/inner" << QByteArray("/same/page.html") << QString();
    QTest::newRow("the index page's name, leading out")
        << "../_Index.html"
        << "outside/kept.html" << QByteArray("/page.html") << "page.html";
    QTest::newRow("the index page's name, leading nowhere")
        << "../_Index.html"
        << "outside/fresh.html" << QByteArray("/page.html") << "page.html";
    QTest::newRow("the saved files' list's name, leading out")
        << "../.kelpa-files"
        << "outside/kept.html" << QByteArray("/page.html") << "page.html";
    QTest::newRow("the saved files' list's name, leading nowhere")
        << "../.kelpa-files"
        << "outside/fresh.html" << QByteArray("/page.html") << "page.html";
    QTest::newRow("the e-mail list's name, leading out")
        << "../MailTo.txt"
        << "outside/kept.html" << QByteArray("/page.html") << "page.html";
    QTest::newRow("the part folder's name, leading out")
        << "../.kelpa-part-<pid>"
        << "outside/dir" << QByteArray("/page.html") << "page.html";
}

void TestHttpRunLinksOnDisk::neverWritesThroughALink()
{
    QFETCH(QString, link);
    link.replace(QLatin1String("<pid>"), QString::number(QCoreApplication::applicationPid()));
    QFETCH(QString, target);
    QFETCH(QByteArray, path);
    QFETCH(QString, savedAs);
    HttpTestServer server;
    server.setAnswer("/index.html",
                     HttpAnswer::page("<html><a href=\"" + path +
                                      "\">l</a><a href=\"mailto:a@example.org\">m</a></html>"));
    server.setAnswer(path, HttpAnswer::page("served", "text/plain"));
    PrepareRun(QString::fromLatin1("http://" + server.url("/index.html")), 0);
    SubDirectories = LocalBrowsing = eMailAddresses = 1;
    Timeout = 10;
    const QString host = QStringLiteral("site/127.0.0.1_%1/").arg(server.port());
    QDir().mkpath(host);
    QDir().mkpath(QStringLiteral("outside/dir"));
    QDir().mkpath(QStringLiteral("site/inner"));
    WriteFile(QStringLiteral("outside/kept.html"), "outside");
    WriteFile(QStringLiteral("outside/dir/page.html"), "outside");
    WriteFile(QStringLiteral("outside/dir/.kelpa-part"), "outside");
    QVERIFY(QFile::link(QDir::current().absoluteFilePath(target), host + link));
    MsgBoxScript boxes;
    if (savedAs.isEmpty())
        boxes.expect(QStringLiteral("(1 link: http://") + server.url(path) + ')', platform::vbNo,
                     MsgBoxScript::Match::Contains);

    QVERIFY(!StartRun());
    KELPA_VERIFY_MSGBOXES(boxes);

    QCOMPARE(ReadFile(QStringLiteral("outside/kept.html")), QByteArray("outside"));
    QCOMPARE(ReadFile(QStringLiteral("outside/dir/page.html")), QByteArray("outside"));
    QCOMPARE(ReadFile(QStringLiteral("outside/dir/.kelpa-part")), QByteArray("outside"));
    QVERIFY(!QFile::exists(QStringLiteral("site/inner/page.html")));
    QVERIFY(!QFile::exists(QStringLiteral("outside/fresh.html")));
    QVERIFY(!QFileInfo::exists(QStringLiteral("outside/none")));
    const QByteArray record = "http://" + server.url(path) + "\r\npage.html\r\n";
    QCOMPARE(ReadFile(QStringLiteral("KELPA.NOT")), savedAs.isEmpty() ? record : QByteArray());
    QCOMPARE(Log().contains(LanguageText[479].toUtf8()), savedAs.isEmpty());
    if (savedAs.isEmpty())
        return;
    if (link.startsWith(QLatin1String("../")))
        QVERIFY(!QFileInfo(host + link).isSymLink());
    const QFileInfo file(host + savedAs);
    QCOMPARE(ReadFile(file.filePath()), QByteArray("served"));
    QVERIFY(!file.isSymLink());
    QVERIFY2(file.canonicalFilePath().startsWith(QDir(QStringLiteral("site")).canonicalPath() +
                                                 QLatin1Char('/')),
             qPrintable(file.canonicalFilePath()));
}

// Linked twice from the start page and once from the next: the URL is not
// asked, the log says why once, and nothing is left for a completion or
// recorded as saved.
void TestHttpRunLinksOnDisk::aPathTooLongIsRefusedOnce()
{
    QByteArray deep;
    for (char folder = 'a'; folder < 'a' + 20; ++folder)
        deep += '/' + QByteArray(220, folder);
    deep += "/far.html";
    HttpTestServer server;
    const QByteArray link = "<a href=\"" + deep + "\">far</a>";
    server.setAnswer("/index.html",
                     HttpAnswer::page("<html>" + link + link + "<a href=\"b.html\">b</a></html>"));
    server.setAnswer("/b.html", HttpAnswer::page("<html>" + link + "</html>"));
    server.setAnswer(deep, HttpAnswer::page("far", "text/plain"));
    PrepareRun(QString::fromLatin1("http://" + server.url("/index.html")), 0);
    SubDirectories = LocalBrowsing = 1;
    Timeout = 10;

    QVERIFY(!StartRun());

    QVERIFY(!Targets(server).contains(deep));
    QCOMPARE(Log().count(LanguageText[448].toUtf8()), 1);
    QCOMPARE(ReadFile(QStringLiteral("KELPA.NOT")), QByteArray());
    QVERIFY(ReadFile(QStringLiteral("site/.kelpa-files")).contains("b.html"));
    QVERIFY(!ReadFile(QStringLiteral("site/.kelpa-files")).contains("far.html"));
}

KELPA_TEST_MAIN(TestHttpRunLinksOnDisk)
#include "test_http_run_links_on_disk.moc"
