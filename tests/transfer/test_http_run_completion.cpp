// A run stopped in the middle of a transfer, then completed: the completion
// fetches exactly what the stopped run left in KELPA.NOT, into the folder
// that run saved into.

#include "main/RunNames.h"
#include "main/UnfinishedFolder.h"
#include "settings/FormOptions.h"
#include "tests/support/MsgBoxScript.h"
#include "tests/support/TestMain.h"
#include "tests/transfer/HttpRunFixture.h"

#include <QTimer>

using namespace testsupport;
using namespace KELPA;

namespace {

// The start page links to four pages; each of them links back to the start
// page and to the first page, which the completion finds loaded already.
const SitePages Pages{
    {"/index.html", "<html><a href=\"/a.html\">a</a><a href=\"/b.html\">b</a>"
                    "<a href=\"/c.html\">c</a><a href=\"/d.html\">d</a></html>"},
    {"/a.html", "<html><a href=\"/index.html\">i</a></html>"},
    {"/b.html", "<html><a href=\"/index.html\">i</a><a href=\"/a.html\">a</a></html>"},
    {"/c.html", "<html><a href=\"/a.html\">a</a></html>"},
    {"/d.html", "<html><a href=\"/index.html\">i</a></html>"},
};

// The length 24 is passed explicitly because the bytes hold zeros, at which the plain C-string
// constructor would stop. It counts 8 + 4 + 4 + 8 bytes up to the end of " picture".
const QByteArray Png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR picture", 24);

// Reads KELPA.NOT as pairs of lines, a URL and then its file name, and keeps each URL trimmed of
// its '\r'. The condition i + 1 < size drops the empty piece after the final '\n' and any URL
// missing its name line. For example, "u1\r\nn1\r\nu2\r\nn2\r\n" splits into 5 pieces; i = 0 and 2
// pass, and i = 4 fails, giving {u1, u2}.
QByteArrayList NotLoadedUrls()
{
    QByteArrayList urls;
    const QByteArrayList lines = ReadFile(QStringLiteral("KELPA.NOT")).split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2)
        urls.append(lines[i].trimmed());
    return urls;
}

} // namespace

class TestHttpRunCompletion : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // StartOnce runs once for the whole class, before the first test function.
    void initTestCase() { StartOnce(); }
    void cleanup()
    {
        // A row can leave the options window loaded, for example when a QCOMPARE returns before
        // completionSavesWhereTheRunSaved reaches its own Unload. This closes it, so the next row
        // starts without it.
        if (OptionsOpen == 1)
            FormOptions::Instance().Unload();
    }
    void completeAfterStop();
    void completionKeepsTheRunsNames_data();
    void completionKeepsTheRunsNames();
    void completionSavesWhereTheRunSaved_data();
    void completionSavesWhereTheRunSaved();
    void pngSubstituteFails_data();
    void pngSubstituteFails();
    void failedOnce_data();
    void failedOnce();
    void exitStatusOfATask_data();
    void exitStatusOfATask();
};

void TestHttpRunCompletion::completeAfterStop()
{
    FormKelpa& form = FormKelpa::Instance();
    HttpTestServer server;
    ServeSite(server, Pages);
    // Pages[2] is b.html's content. It is served with a 3000 ms delay, so the stop can land while
    // that request is still open.
    HttpAnswer held = HttpAnswer::page(Pages[2].second);
    held.delayMs = 3000;
    server.setAnswer("/b.html", held);
    PrepareRun(QString::fromLatin1("http://" + server.url("/index.html")), 2);
    LocalBrowsing = 1;
    Timeout = 10;

    // The user stops the run while b.html is on its way.
    MsgBoxScript boxes;
    // One box is expected during the stopped run: LanguageText[319], answered Yes, with the given
    // style and title.
    boxes.expect(LanguageText[319], platform::vbYes)
        .withStyle(292)
        .withTitle(QStringLiteral("Kelpa"));
    QTimer stopper;
    // The timer polls every 10 ms until the server has seen b.html. It stops itself before
    // clicking Stop, so the click happens only once.
    stopper.setInterval(10);
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        if (!Targets(server).contains("/b.html"))
            return;
        stopper.stop();
        platform::runGuarded([&] { form.CommandStop_Click(); });
    });
    stopper.start();
    // StartRun keeps running until the run ends, and the timer fires from within it.
    QVERIFY(!StartRun());
    KELPA_VERIFY_MSGBOXES(boxes);
    // c.html and d.html were never asked for, because the stop came while b.html was pending.
    QCOMPARE(Targets(server), (QByteArrayList{"/index.html", "/a.html", "/b.html"}));
    QVERIFY(QFile::exists(QStringLiteral("site/a.html")));
    QVERIFY(!QFile::exists(QStringLiteral("site/b.html")));
    const QByteArray base = "http://" + server.url("/");
    const QByteArrayList left = NotLoadedUrls();
    // The interrupted b.html comes first, then the two links not yet asked, in the order the start
    // page lists them.
    QCOMPARE(left, (QByteArrayList{base + "b.html", base + "c.html", base + "d.html"}));

    // The completion: only what KELPA.NOT held is fetched.
    ServeSite(server, Pages);
    // Counting the requests made so far lets mid(before) keep only the completion's own requests.
    const qsizetype before = server.requests().size();
    if (!form.OptionContinue->isChecked())
        form.OptionContinue->setChecked(true);
    // Once the continue option is selected, COMPLETE.ENP holds the same bytes as KELPA.NOT.
    QCOMPARE(ReadFile(QStringLiteral("COMPLETE.ENP")), ReadFile(QStringLiteral("KELPA.NOT")));
    QVERIFY(!StartRun());

    // index.html and a.html are not fetched again, although d.html links the start page and b.html
    // links a.html.
    QCOMPARE(Targets(server).mid(before), (QByteArrayList{"/b.html", "/c.html", "/d.html"}));
    QCOMPARE(SavedNames().join(QLatin1Char(' ')),
             QStringLiteral("a.html b.html c.html d.html index.html"));
    // Five records, one for each page saved across the stopped run and its completion.
    QCOMPARE(GotRecords(), 5);
    QVERIFY(ReadFile(QStringLiteral("KELPA.NOT")).isEmpty());
    // After a completion that finished, KELPA.NOT is empty and the option is back on a new search.
    QVERIFY(form.OptionNew->isChecked());
    int rewritten = 0;
    // BrokenLinks lists the saved links that lead to no file; the rewritten count is not checked
    // here.
    const QStringList broken = BrokenLinks(rewritten);
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QLatin1String(", "))));
}

void TestHttpRunCompletion::completionKeepsTheRunsNames_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the run's own second pass") << QStringLiteral("second pass");
    QTest::newRow("a completion after a restart") << QStringLiteral("restart");
    // In this row only P.html fails at first. The completion then gets a pending /about record
    // whose name, about.html, is the one the saved files' list holds for /about.html.
    QTest::newRow("a pending name the saved files' list gives another URL")
        << QStringLiteral("recorded");
}

// The first requests of P.html and about.html are reset; P.html links
// "about", which is named about.html too. Whatever completes the run, each URL
// ends in a file of its own, and P.html's link opens the page of "about".
void TestHttpRunCompletion::completionKeepsTheRunsNames()
{
    QFETCH(QString, how);
    HttpTestServer server;
    const SitePages pages{
        {"/index.html", "<html><a href=\"/P.html\">P</a><a href=\"/about.html\">a</a></html>"},
        {"/P.html", "<html><a href=\"about\">about</a></html>"},
        {"/about.html", "<html>the page about.html</html>"},
        {"/about", "<html>the page about</html>"}};
    ServeSite(server, pages);
    HttpAnswer reset;
    reset.reset = true;
    // The first request of P.html is reset and the second one serves the page.
    server.setAnswers("/P.html", {reset, HttpAnswer::page(pages[1].second)});
    if (how != QLatin1String("recorded"))
        server.setAnswers("/about.html", {reset, HttpAnswer::page(pages[2].second)});
    PrepareRun(QString::fromLatin1("http://" + server.url("/index.html")), 2);
    SubDirectories = 1;
    LocalBrowsing = 1;
    Timeout = 10;
    // Answering Yes to the box naming P.html lets the run make its own second pass. Answering No
    // ends the run, leaving the work for a later completion.
    const bool ownPass = how == QLatin1String("second pass");
    MsgBoxScript boxes;
    boxes.expect(QStringLiteral("http://") + QLatin1String(server.url("/P.html")),
                 ownPass ? platform::vbYes : platform::vbNo, MsgBoxScript::Match::Contains);
    QVERIFY(!StartRun());
    if (!ownPass) {
        // Another process completes the run: the names given are not known.
        runnames::Forget();
        if (how == QLatin1String("recorded"))
            WriteFile(QStringLiteral("KELPA.NOT"), ReadFile(QStringLiteral("KELPA.NOT")) +
                                                       "http://" + server.url("/about") +
                                                       "\r\nabout.html\r\n");
        FormKelpa::Instance().OptionContinue->setChecked(true);
        QVERIFY(!StartRun());
    }
    KELPA_VERIFY_MSGBOXES(boxes);

    QStringList about;
    QStringList aboutHtml;
    for (const QString& file : SavedTree()) {
        const QByteArray bytes = ReadFile(QStringLiteral("site/") + file);
        if (bytes.contains("the page about<"))
            about.append(file);
        if (bytes.contains("the page about.html<"))
            aboutHtml.append(file);
    }
    // Each page's text is found in exactly one saved file, so neither file overwrote the other.
    QCOMPARE(about.size(), 1);
    QCOMPARE(aboutHtml.size(), 1);
    int rewritten = 0;
    const QStringList broken = BrokenLinks(rewritten);
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QLatin1String(", "))));
    // With SubDirectories set, the first path segment is the host's folder. If about[0] were
    // "h/x.html", the link sought in P.html would be href="..\h\x.html".
    const QString host = about[0].section(QLatin1Char('/'), 0, 0);
    const QString link = QStringLiteral("href=\"..\\") + host + QLatin1Char('\\') +
                         about[0].section(QLatin1Char('/'), 1) + QLatin1Char('"');
    QVERIFY(ReadFile(QStringLiteral("site/") + host + QStringLiteral("/P.html"))
                .contains(link.toUtf8()));
}

void TestHttpRunCompletion::completionSavesWhereTheRunSaved_data()
{
    QTest::addColumn<QString>("start"); // what starts the completion
    QTest::addColumn<int>("autoSave");  // SaveSettingsAutomatically
    QTest::newRow("the window, the directory changed before") << QStringLiteral("window") << 0;
    QTest::newRow("the same, settings saved automatically") << QStringLiteral("window") << 1;
    QTest::newRow("the offer of a new start") << QStringLiteral("new start") << 0;
    QTest::newRow("the offer after an abrupt end") << QStringLiteral("abrupt end") << 0;
    QTest::newRow("a record of the folder only, as older versions wrote")
        << QStringLiteral("older record") << 0;
}

// A run into "mirror" without subdirectories leaves b.html unfinished while
// the settings name "cache" and subdirectories: the completion saves into
// "mirror" as the run did, shown in the options window, the settings file
// keeps "cache" and subdirectories, and afterwards a new search would save
// where and as the settings say, from the run's start URL, also after a
// restart.
void TestHttpRunCompletion::completionSavesWhereTheRunSaved()
{
    QFETCH(QString, start);
    QFETCH(int, autoSave);
    FormKelpa& form = FormKelpa::Instance();
    FormOptions& options = FormOptions::Instance();
    HttpTestServer server;
    const SitePages pages{{"/index.html", "<html><a href=\"/b.html\">b</a></html>"},
                          {"/b.html", "<html>b whole</html>"}};
    ServeSite(server, pages);
    HttpAnswer reset;
    reset.reset = true;
    // Every request of b.html is reset, so the first run cannot save it.
    server.setAnswer("/b.html", reset);
    PrepareRun(QString::fromLatin1("http://" + server.url("/index.html")), 2);
    Directory = QStringLiteral("mirror");
    Timeout = 10;
    SaveSettingsAutomatically = int16_t(autoSave);
    const QByteArray settings = "Language=english\r\nDirectory=cache\r\nSubDirectories=1\r\n"
                                "SaveSettingsAutomatically=0\r\nTimeout=10\r\n";
    // The settings file names "cache" with subdirectories, while the run itself saves into
    // "mirror".
    WriteFile(QStringLiteral("KELPA.INI"), settings);
    const QString question =
        QStringLiteral("(1 link: http://") + QLatin1String(server.url("/b.html"));
    MsgBoxScript boxes;
    // No ends the run with b.html left in KELPA.NOT.
    boxes.expect(question, platform::vbNo, MsgBoxScript::Match::Contains);
    QVERIFY(!StartRun());
    QVERIFY(ReadFile(QStringLiteral("KELPA.NOT")).contains("/b.html"));
    ServeSite(server, pages);
    // Kept so the end of the test can check that the start URL shown comes back unchanged.
    const QString startUrl = FormHTTP::Instance().Text1->text();
    // Subdirectories are switched on in memory after the run, matching the settings file.
    SubDirectories = 1;

    const bool olderRecord = start == QLatin1String("older record");
    if (olderRecord)
        WriteFile(unfinishedfolder::Record,
                  ReadFile(unfinishedfolder::Record).split('\n').first() + '\n');
    if (start == QLatin1String("window") || olderRecord) {
        options.Load();
        options.TextDirectory->setText(QStringLiteral("cache"));
        form.OptionContinue->setChecked(true);
        // Selecting the continue option shows the run's folder, as an absolute path ending in a
        // backslash, in place of the "cache" just typed.
        QCOMPARE(options.TextDirectory->text(), platform::CurDir() + QStringLiteral("\\mirror\\"));
        QCOMPARE(options.CheckSubDirectories->isChecked(), olderRecord);
        QVERIFY(!StartRun());
        // After the completion, the window again shows "cache" with subdirectories.
        QCOMPARE(options.TextDirectory->text(), QStringLiteral("cache"));
        QVERIFY(options.CheckSubDirectories->isChecked());
        options.Unload();
    } else {
        // With the start URL cleared, program start offers the unfinished run.
        FormHTTP::Instance().Text1->clear();
        if (start == QLatin1String("abrupt end")) {
            // An empty KELPA.TMP makes program start first report an abrupt end, which is answered
            // OK.
            WriteFile(QStringLiteral("KELPA.TMP"), "");
            boxes.expect(QStringLiteral("Last time the program was abruptly terminated."),
                         platform::vbOK, MsgBoxScript::Match::Contains);
        }
        // This time the offer is answered Yes, and the completion starts from StartProgram.
        boxes.expect(question, platform::vbYes, MsgBoxScript::Match::Contains);
        options.OptionsFirstShown = 0;
        QVERIFY(!StartProgram());
        // Releases the lock file StartProgram took, so later runs can start.
        platform::ReleaseLockFile();
    }
    KELPA_VERIFY_MSGBOXES(boxes);
    const QString host =
        olderRecord ? QStringLiteral("127.0.0.1_%1/").arg(server.port()) : QString();
    QVERIFY(ReadFile(QStringLiteral("mirror/") + host + QStringLiteral("b.html"))
                .contains("<html>b whole</html>"));
    // "cache" is never created, and the settings in memory and in KELPA.INI keep "cache" with
    // subdirectories.
    QVERIFY(!QFileInfo::exists(QStringLiteral("cache")));
    QVERIFY(ReadFile(QStringLiteral("KELPA.NOT")).isEmpty());
    QCOMPARE(Directory, QStringLiteral("cache"));
    QCOMPARE(SubDirectories, int16_t(1));
    QVERIFY(ReadFile(QStringLiteral("KELPA.INI")).contains("\r\nDirectory=cache\r\n"));
    QVERIFY(ReadFile(QStringLiteral("KELPA.INI")).contains("\r\nSubDirectories=1\r\n"));
    QCOMPARE(FormHTTP::Instance().Text1->text(), startUrl);
}

void TestHttpRunCompletion::pngSubstituteFails_data()
{
    QTest::addColumn<QList<HttpAnswer>>("png");
    QTest::addColumn<HttpAnswer>("gif");
    QTest::addColumn<bool>("saved"); // by the run, else by its completion
    const HttpAnswer png = HttpAnswer::page(Png, "image/png");
    const HttpAnswer gif = HttpAnswer::page("GIF89a substitute", "image/gif");
    HttpAnswer reset;
    reset.reset = true;
    HttpAnswer silent;
    silent.silent = true;
    // In these rows the PNG's second request succeeds, so the run saves it itself and shows no
    // box.
    QTest::newRow("substitute reset") << QList{png} << reset << true;
    QTest::newRow("substitute cut short") << QList{png} << gif.cutShort(4) << true;
    QTest::newRow("substitute times out") << QList{png} << silent << true;
    // From here on the PNG's second request fails too, so it is left in KELPA.NOT and saved by a
    // completion.
    QTest::newRow("substitute missing, the PNG again reset")
        << QList{png, reset} << HttpAnswer::notFound() << false;
    QTest::newRow("substitute refused, the PNG again cut short")
        << QList{png, png.cutShort(4)}
        << HttpAnswer::error("HTTP/1.0 503 Service Unavailable", "busy") << false;
    HttpAnswer noContent;
    noContent.statusLine = "HTTP/1.0 204 No Content";
    QTest::newRow("substitute without content, the PNG again reset")
        << QList{png, reset} << noContent << false;
    QTest::newRow("substitute reset, the PNG again reset") << QList{png, reset} << reset << false;
}

// Whatever request of a PNG's substitution fails, the PNG is asked for again
// and kept as it is; what the run leaves in KELPA.NOT is the PNG itself, once
// and under its own name, and a completion saves it, its substitute failing
// alike.
void TestHttpRunCompletion::pngSubstituteFails()
{
    QFETCH(QList<HttpAnswer>, png);
    QFETCH(HttpAnswer, gif);
    QFETCH(bool, saved);
    FormKelpa& form = FormKelpa::Instance();
    HttpTestServer server;
    server.setAnswers("/x.png", png);
    server.setAnswer("/x.png.gif", gif);
    const QByteArray url = "http://" + server.url("/x.png");
    PrepareRun(QString::fromLatin1(url), 1);
    LocalBrowsing = 1;
    // One second is enough for the silent substitute to time out quickly.
    Timeout = 1;
    // The PNG, then its substitute, then the PNG again, in both the run and the completion.
    const QByteArrayList asked{"/x.png", "/x.png.gif", "/x.png"};

    MsgBoxScript boxes;
    // A box is expected only when work is left over; it is answered No, with style 547.
    if (!saved)
        boxes
            .expect(QStringLiteral("(1 link: ") + QString::fromLatin1(url) + QStringLiteral(")"),
                    platform::vbNo, MsgBoxScript::Match::Contains)
            .withStyle(547);
    QVERIFY(!StartRun());
    KELPA_VERIFY_MSGBOXES(boxes);
    QCOMPARE(Targets(server), asked);
    if (!saved) {
        QCOMPARE(ReadFile(QStringLiteral("KELPA.NOT")), url + "\r\nx.png\r\n");
        // The completion's PNG requests succeed, while the substitute keeps its failing answer.
        server.setAnswer("/x.png", HttpAnswer::page(Png, "image/png"));
        const qsizetype before = server.requests().size();
        form.OptionContinue->setChecked(true);
        QVERIFY(!StartRun());
        QCOMPARE(Targets(server).mid(before), asked);
    }
    QCOMPARE(ReadFile(QStringLiteral("site/x.png")), Png);
    // The saved record is appended at the end of KELPA.GOT, under the PNG's own name.
    QVERIFY(ReadFile(QStringLiteral("KELPA.GOT")).endsWith(url + "\r\nx.png\r\n"));
    QVERIFY(ReadFile(QStringLiteral("KELPA.NOT")).isEmpty());
}

void TestHttpRunCompletion::failedOnce_data()
{
    QTest::addColumn<QByteArray>("inputList"); // empty: a run from /p.html
    QTest::addColumn<QByteArray>("failing");   // the path that fails
    QTest::addColumn<HttpAnswer>("answer");
    QTest::addColumn<QByteArray>("recorded"); // KELPA.NOT, "@" for the server
    // A 300-byte page that is cut after 259 bytes.
    const HttpAnswer cut = HttpAnswer::page(QByteArray(300, 'c')).cutShort(259);
    const HttpAnswer busy = HttpAnswer::error("HTTP/1.0 503 Service Unavailable", "busy");
    // p.html links c.html, which the list names too, so c.html is reached both from the list and
    // through the link.
    QTest::newRow("listed, linked from the page listed before it")
        << QByteArray("@/p.html\r\np.html\r\n@/c.html\r\nc.html\r\n") << QByteArray("/c.html")
        << cut << QByteArray("@/c.html\r\nc.html\r\n");
    QTest::newRow("listed first, linked from the page after it")
        << QByteArray("@/c.html\r\nc.html\r\n@/p.html\r\np.html\r\n") << QByteArray("/c.html")
        << cut << QByteArray("@/c.html\r\nc.html\r\n");
    // No input list: r.bin redirects to t.bin, which the start page also links. Both are recorded
    // once, in that order.
    QTest::newRow("a relocation to a cut file beside it")
        << QByteArray() << QByteArray("/t.bin") << cut
        << QByteArray("@/r.bin\r\nr.bin\r\n@/t.bin\r\nt.bin\r\n");
    QTest::newRow("a relocation to a busy page beside it")
        << QByteArray() << QByteArray("/t.bin") << busy
        << QByteArray("@/r.bin\r\nr.bin\r\n@/t.bin\r\nt.bin\r\n");
}

// A URL that failed is asked for once in the run and recorded once in
// KELPA.NOT, whatever list it came from and however often it is linked.
void TestHttpRunCompletion::failedOnce()
{
    QFETCH(QByteArray, inputList);
    QFETCH(QByteArray, failing);
    QFETCH(HttpAnswer, answer);
    QFETCH(QByteArray, recorded);
    HttpTestServer server;
    const QByteArray links = "<a href=\"/c.html\">c</a><a href=\"/r.bin\">r</a>"
                             "<a href=\"/t.bin\">t</a>";
    ServeSite(server, {{"/p.html", "<html>" + links + "</html>"}, {"/c.html", "<html>c</html>"}});
    server.setAnswer("/r.bin", HttpAnswer::redirect("/t.bin"));
    server.setAnswer("/t.bin", HttpAnswer::page("t", "application/octet-stream"));
    server.setAnswer(failing, answer);
    // "@" in the rows is replaced by this base, which has no trailing slash.
    const QByteArray base = "http://" + server.url("");
    PrepareRun(QString::fromLatin1(base + "/p.html"), 3);
    LocalBrowsing = 1;
    Timeout = 10;
    if (!inputList.isEmpty()) {
        WriteFile(QStringLiteral("KELPA.INP"), QByteArray(inputList).replace("@", base));
        FormKelpa::Instance().CheckListe->setChecked(true);
    }
    MsgBoxScript boxes;
    // No declines the offer to complete, so the failed URL is not asked for again.
    boxes.expect(QStringLiteral("Complete/Continue the Kelpa Search"), platform::vbNo,
                 MsgBoxScript::Match::Contains);

    QVERIFY(!StartRun());

    QCOMPARE(ReadFile(QStringLiteral("KELPA.NOT")), QByteArray(recorded).replace("@", base));
    // The failing path is requested exactly once, however many routes lead to it.
    QCOMPARE(Targets(server).count(failing), 1);
}

void TestHttpRunCompletion::exitStatusOfATask_data()
{
    QTest::addColumn<QByteArray>("failing"); // the path that fails, if any
    QTest::addColumn<HttpAnswer>("answer");
    QTest::addColumn<int>("status");
    HttpAnswer reset;
    reset.reset = true;
    const HttpAnswer gif = HttpAnswer::page("GIF89a" + QByteArray(300, 'g'), "image/gif");
    // No path fails, so the default answer in this row is never used.
    QTest::newRow("everything saved") << QByteArray() << HttpAnswer() << 0;
    QTest::newRow("a picture cut short") << QByteArray("/x.gif") << gif.cutShort(10) << 2;
    QTest::newRow("the start page reset") << QByteArray("/p.html") << reset << 2;
    QTest::newRow("the start page not found")
        << QByteArray("/p.html") << HttpAnswer::notFound() << 2;
}

// A timed task tells by its exit status whether everything asked for was
// saved (0), or work is left in KELPA.NOT or the start page was not saved (2).
void TestHttpRunCompletion::exitStatusOfATask()
{
    QFETCH(QByteArray, failing);
    QFETCH(HttpAnswer, answer);
    QFETCH(int, status);
    FormKelpa& form = FormKelpa::Instance();
    HttpTestServer server;
    ServeSite(server,
              {{"/p.html", "<html><img src=\"/x.gif\"></html>"}, {"/x.gif", "GIF89a picture"}});
    if (!failing.isEmpty())
        server.setAnswer(failing, answer);
    PrepareRun(QString::fromLatin1("http://" + server.url("/p.html")), 2);
    Timeout = 10;
    // The Dauer check with a task file on the command line makes the run end the program. That end
    // arrives as a ProgramEnded exception carrying the exit code.
    form.CheckDauer->setChecked(true);
    CommandLine = QStringLiteral("night.tsk");

    // Stays -1 if the program does not end, so the comparison below fails.
    int exitStatus = -1;
    // Clears any end left from before, so this run's end is the one caught.
    platform::clearProgramEnded();
    try {
        form.CommandStart_Click();
    } catch (const platform::ProgramEnded& ended) {
        exitStatus = ended.exitCode;
    }
    // Undoes the task state before comparing, so later tests start from a normal form even when
    // this comparison fails.
    CommandLine.clear();
    form.CheckDauer->setChecked(false);
    platform::ReleaseLockFile();
    form.ShowRunState(false);
    Running = 0;
    QCOMPARE(exitStatus, status);
}

KELPA_TEST_MAIN(TestHttpRunCompletion)
#include "test_http_run_completion.moc"
