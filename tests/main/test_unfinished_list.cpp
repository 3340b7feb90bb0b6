// The list of unfinished work KELPA.NOT: one record at a time, the completion
// at the end of a run, the partial files it removes, and the recovery after
// an abrupt end.

#include "main/FormKelpa.h"
#include "main/Kelpa.h"
#include "main/StatusLine.h"
#include "platform/files/Files.h"
#include "tests/main/StartupFixture.h"
#include "tests/support/MsgBoxScript.h"
#include "tests/support/TestMain.h"
#include "texts/Sprache.h"
#include "transfer/FormHTTP.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>

using namespace testsupport;
using namespace KELPA;

namespace {

// Each record is two CR LF terminated lines: the URL, then the local file name.
const QByteArray Done = "http://h/done.htm\r\ndone.htm\r\n";
const QByteArray A = "http://h/a.htm\r\na.htm\r\n";
const QByteArray B = "http://h/b.htm\r\nb.htm\r\n";
const QByteArray StartRecord = "http://h/\r\nindex.htm\r\n";
const QByteArray X = "http://h/x.gif\r\nx.gif\r\n";
const QByteArray Y = "http://h/y.gif\r\ny.gif\r\n";
// A record with an empty URL line, which the completion must not write.
const QByteArray BlankUrl = "\r\nblank.htm\r\n";
const QByteArray Current = "http://h/cur.htm\r\ncur.htm\r\n";
const QByteArray Searched = "http://h/page.htm\r\npage.htm\r\n";

// Marks a list that does not exist at all.
const QByteArray Missing = "<missing>";

// Writes nothing for Missing, so that list file stays absent instead of being created empty.
void WriteList(const char* name, const QByteArray& bytes)
{
    if (bytes != Missing)
        WriteFile(QLatin1String(name), bytes);
}

// The run's state at its end: reading LINKS0.INP (its first record already
// read), collecting into LINKS1.INP, the last transfer finished normally.
void RunAtItsEnd(const QByteArray& currentList, const QByteArray& nextList)
{
    ResetRunDefaults();
    QDir().mkpath(QStringLiteral("site"));
    Directory = platform::CurDir() + QStringLiteral("\\site\\");
    WriteFile(QStringLiteral("LINKS0.INP"), currentList);
    WriteFile(QStringLiteral("LINKS1.INP"), nextList);
    ListFile = QStringLiteral("LINKS0.INP");
    NextListFile = QStringLiteral("LINKS1.INP");
    // The current list is opened on a free file number and its first record, URL and name, is
    // read, as the run had already done with it.
    ListFileNumber = static_cast<int16_t>(platform::FreeFile());
    QCOMPARE(platform::Open(ListFile, platform::OpenMode::Input, ListFileNumber), 0);
    QString line;
    platform::LineInput(ListFileNumber, line);
    platform::LineInput(ListFileNumber, line);
    // Depth 2 and a start record to skip are defaults that single tests override.
    Depth = 2;
    SkipFirstRecord = 1;
    CancelConfirmAnswer = CancelAnswer = 0;
    AnalyseOnStop = 0;
    NoSite.clear();
    OnlySiteRun.clear();
    HomeHostsRun.clear();
    Exclude.clear();
    Unrestricted = 0;
    LogAllMessages = 0;
    ContinueSearch = 0;
    CompletionDone = 0;
    // FileComplete of 1 means the last transfer ended normally; tests clear it to model a run cut
    // off in the middle of a file.
    FileComplete = 1;
    AbortTransfer = 0;
    Running = 0;
    SaveHTML = 1;
    HasStatusLine = 0;
    Protocol = QStringLiteral("http://");
    SubDirectories = 0;
    FileDirectory.clear();
    // The file being transferred is cur.htm, while the page last searched is page.htm; 12 received
    // bytes show up in the incomplete-transfer log line.
    FileName = QStringLiteral("cur.htm");
    LocalFileName.clear();
    SavedLink = QStringLiteral("http://h/page.htm");
    SavedFileName = QStringLiteral("page.htm");
    BytesReceived = 12;
    UrlsLeft = 10;
    FormHTTP& http = FormHTTP::Instance();
    // A caption of one blank stands for a transfer that was not aborted.
    http.SetCaption(QStringLiteral(" "));
    http.Text1->setText(QStringLiteral("http://h/cur.htm"));
}

} // namespace

class TestUnfinishedList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TexteLaden(QStringLiteral("english")); }

    void init() { EnterTestFolder(); }

    // The list file opened for the run stays open when a test fails early, so every handle is
    // closed after each test.
    void cleanup() { platform::CloseAllFiles(); }

    void completionWritesWhatIsLeft_data()
    {
        QTest::addColumn<QByteArray>("currentList");
        QTest::addColumn<QByteArray>("nextList");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("skipFirst");
        QTest::addColumn<QByteArray>("notLoaded");
        QTest::addColumn<int>("completionDone");

        // Done was already read, so A and B follow, then the next level's list without its first
        // record: A+B+X+Y.
        QTest::newRow("rest of the list, then the next level without its start record")
            << Done + A + B << StartRecord + X + Y << 2 << 1 << A + B + X + Y << 1;
        // At depth 1 only the current list's rest is written and LINKS1.INP is never read.
        QTest::newRow("depth 1 does not read the next level")
            << Done + A << StartRecord + X << 1 << 1 << A << 1;
        // With nothing to skip, the whole next list, X+Y, follows.
        QTest::newRow("no start record to skip") << Done << X + Y << 0 << 0 << X + Y << 1;
        // The BlankUrl records are left out of both lists.
        QTest::newRow("a record without URL is not written")
            << Done + BlankUrl + A << StartRecord + BlankUrl << 2 << 1 << A << 1;
        // When both lists are worked through, KELPA.NOT is empty and the completion still counts
        // as done.
        QTest::newRow("lists worked through write nothing")
            << QByteArray() << QByteArray() << 2 << 1 << QByteArray() << 1;
    }

    void completionWritesWhatIsLeft()
    {
        QFETCH(QByteArray, currentList);
        QFETCH(QByteArray, nextList);
        QFETCH(int, depth);
        QFETCH(int, skipFirst);
        QFETCH(QByteArray, notLoaded);
        QFETCH(int, completionDone);
        RunAtItsEnd(currentList, nextList);
        Depth = static_cast<int16_t>(depth);
        SkipFirstRecord = static_cast<int16_t>(skipFirst);
        FormKelpa::Instance().Vervollstaendigen();
        QCOMPARE(ReadFile(QStringLiteral("KELPA.NOT")), notLoaded);
        QCOMPARE(CompletionDone, int16_t(completionDone));
        // The completion ends with text 295 in the transfer window caption and the current list
        // closed.
        QCOMPARE(FormHTTP::Instance().Caption(), LanguageText[295]);
        QVERIFY(!platform::IsOpen(ListFileNumber));
    }

    void theInterruptedFileComesFirst_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("evaluationComplete");
        QTest::addColumn<QByteArray>("notLoaded");
        QTest::addColumn<QString>("loggedName");

        // A cut-off transfer puts its own record, address field URL plus FileName, before the
        // list's rest, and logs the file with Directory and its 12 bytes.
        QTest::newRow("file cut off") << QStringLiteral(" ") << 1 << Current + A << "cur.htm";
        // A cut-off link search records the page being searched, SavedLink and SavedFileName,
        // instead.
        QTest::newRow("link search cut off")
            << QStringLiteral(" ") << 0 << Searched + A << "page.htm";
        // An abort caption means the driver already handled the file, so only the list's rest A is
        // written and nothing is logged.
        QTest::newRow("aborted and kept by the driver")
            << QStringLiteral("Transfer interrupted by Break") << 1 << A << QString();
        QTest::newRow("link search aborted and dropped")
            << QStringLiteral("Break!") << 0 << A << QString();
    }

    // An aborted file is the driver's to record; the completion records the
    // file only when the run ended in the middle of it.
    void theInterruptedFileComesFirst()
    {
        QFETCH(QString, caption);
        QFETCH(int, evaluationComplete);
        QFETCH(QByteArray, notLoaded);
        QFETCH(QString, loggedName);
        RunAtItsEnd(Done + A, QByteArray());
        // FileComplete of 0 and no pending signal model a run that ended in the middle of a file.
        FileComplete = 0;
        AsyncSignal.clear();
        EvaluationComplete = static_cast<int16_t>(evaluationComplete);
        FormHTTP::Instance().SetCaption(caption);
        FormKelpa::Instance().Vervollstaendigen();
        QCOMPARE(ReadFile(QStringLiteral("KELPA.NOT")), notLoaded);
        const QString log = loggedName.isEmpty()
                                ? QString()
                                : QStringLiteral("-> ") + Directory + loggedName +
                                      QStringLiteral(" 12 bytes transferred, transfer "
                                                     "incomplete!\r\n");
        QCOMPARE(QString::fromUtf8(ReadFile(QStringLiteral("KELPA.LOG"))), log);
    }

    void stoppedRunsAndCancelledCompletions_data()
    {
        QTest::addColumn<int>("analyseOnStop");
        QTest::addColumn<int>("stopRun");
        QTest::addColumn<int>("cancel");
        QTest::addColumn<QString>("noSite");
        QTest::addColumn<QByteArray>("notLoaded");
        QTest::addColumn<int>("completionDone");
        QTest::addColumn<QString>("log");

        // Asking for restrictions without a stopped run drops the rest of the current list,
        // leaving only X from the next level.
        QTest::newRow("restrictions asked, run not stopped: rest of the list left out")
            << 1 << 0 << 0 << QString() << X << 1 << QString();
        // After a stop the rest of the list is checked against the restrictions instead, and A and
        // B pass.
        QTest::newRow("restrictions asked after a stop: records pass them")
            << 1 << 1 << 0 << QString() << A + B + X << 1 << QString();
        // NoSite "h/a" excludes a.htm, which is logged with the word Exclusion.
        QTest::newRow("restrictions asked after a stop: excluded records left out")
            << 1 << 1 << 0 << QStringLiteral("h/a") << B + X << 1
            << QStringLiteral("AnalyseOnStop: http://h/a.htm Exclusion!\r\n");
        // A cancel confirmed with 6 writes no KELPA.NOT and leaves CompletionDone at 0.
        QTest::newRow("completion cancelled")
            << 0 << 0 << 6 << QString() << QByteArray() << 0 << QString();
    }

    void stoppedRunsAndCancelledCompletions()
    {
        QFETCH(int, analyseOnStop);
        QFETCH(int, stopRun);
        QFETCH(int, cancel);
        QFETCH(QString, noSite);
        QFETCH(QByteArray, notLoaded);
        QFETCH(int, completionDone);
        QFETCH(QString, log);
        RunAtItsEnd(Done + A + B, StartRecord + X);
        AnalyseOnStop = static_cast<int16_t>(analyseOnStop);
        StopRun = static_cast<int16_t>(stopRun);
        CancelConfirmAnswer = static_cast<int16_t>(cancel);
        NoSite = noSite;
        // Every message is logged, so an excluded record shows up in KELPA.LOG.
        LogAllMessages = 1;
        FormKelpa& form = FormKelpa::Instance();
        form.Vervollstaendigen();
        QCOMPARE(ReadFile(QStringLiteral("KELPA.NOT")), notLoaded);
        QCOMPARE(CompletionDone, int16_t(completionDone));
        // The wait cursor must not be left behind, in neither the written nor the cancelled row.
        QVERIFY(form.cursor().shape() != Qt::WaitCursor);
        const QString written = QString::fromUtf8(ReadFile(QStringLiteral("KELPA.LOG")));
        // Exactly one AnalyseOnStop line where one is expected, and none otherwise.
        QCOMPARE(written.count(QStringLiteral("AnalyseOnStop: ")), log.isEmpty() ? 0 : 1);
        QVERIFY2(written.contains(log), qPrintable(written));
    }

    void partialFiles_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("saveHtml");
        QTest::addColumn<int>("hasStatusLine");
        QTest::addColumn<bool>("deleted");

        // An empty file is always deleted, even where pages are kept.
        QTest::newRow("empty file") << "local" << QByteArray() << 1 << 0 << true;
        // A page, known by "<html>" after leading blank lines and spaces, is deleted only when
        // pages are not kept and no status line is shown.
        QTest::newRow("page, pages not kept")
            << "local" << QByteArray("\r\n  <html>") << 0 << 0 << true;
        QTest::newRow("page, pages kept") << "local" << QByteArray("<html>") << 1 << 0 << false;
        QTest::newRow("page with status line")
            << "local" << QByteArray("<html>") << 0 << 1 << false;
        // "abc<b>", with the tag at the fourth character, is deleted like a page, while "hello
        // <b>", with it further in, counts as text and stays.
        QTest::newRow("tag at the fourth place")
            << "local" << QByteArray("abc<b>") << 0 << 0 << true;
        QTest::newRow("text") << "local" << QByteArray("hello <b>") << 0 << 0 << false;
        // For the page being searched the rows show a tag at the second character as a page to
        // delete and one at the third as a file to keep.
        QTest::newRow("searched page, tag second")
            << "saved" << QByteArray("a<html>") << 0 << 0 << true;
        QTest::newRow("searched page, tag third")
            << "saved" << QByteArray("ab<html>") << 0 << 0 << false;
        QTest::newRow("searched page, empty") << "saved" << QByteArray() << 1 << 0 << true;
    }

    void partialFiles()
    {
        QFETCH(QString, which);
        QFETCH(QByteArray, content);
        QFETCH(int, saveHtml);
        QFETCH(int, hasStatusLine);
        QFETCH(bool, deleted);
        RunAtItsEnd(QByteArray(), QByteArray());
        WriteFile(QStringLiteral("site/part.htm"), content);
        SaveHTML = static_cast<int16_t>(saveHtml);
        HasStatusLine = static_cast<int16_t>(hasStatusLine);
        // "local" names the file through LocalFileName, a full path; "saved" through
        // SavedFileName, a name relative to Directory.
        if (which == QLatin1String("local"))
            LocalFileName = Directory + QStringLiteral("part.htm");
        else
            SavedFileName = QStringLiteral("part.htm");
        FormKelpa::Instance().Vervollstaendigen();
        QCOMPARE(!QFile::exists(QStringLiteral("site/part.htm")), deleted);
    }

    void anEarlierCopyIsNoPartialFile_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<int>("subDirectories");
        QTest::newRow("file of the last transfer") << "local" << 0;
        QTest::newRow("same file named as the page searched") << "saved" << 0;
        QTest::newRow("file of the last transfer in its folder") << "local" << 1;
    }

    // A re-fetch that received nothing leaves the copy an earlier run saved,
    // even where pages are not kept.
    void anEarlierCopyIsNoPartialFile()
    {
        QFETCH(QString, which);
        QFETCH(int, subDirectories);
        RunAtItsEnd(QByteArray(), QByteArray());
        const QByteArray earlier = "<html>saved by the run before</html>\r\n";
        // With subdirectories on, the file sits in the h_80 folder under the download directory.
        const QString folder = subDirectories == 1 ? QStringLiteral("h_80\\") : QString();
        QDir().mkpath(QStringLiteral("site/h_80"));
        WriteFile(subDirectories == 1 ? QStringLiteral("site/h_80/d.html")
                                      : QStringLiteral("site/d.html"),
                  earlier);
        SaveHTML = 0;
        SubDirectories = static_cast<int16_t>(subDirectories);
        // Nothing arrived, pages are not kept, and yet the earlier content has to be there
        // afterwards.
        BytesReceived = 0;
        LocalFileName = Directory + folder + QStringLiteral("d.html");
        if (which == QLatin1String("saved"))
            SavedFileName = QStringLiteral("d.html");
        FormKelpa::Instance().Vervollstaendigen();
        // LocalFileName uses backslashes, so it is converted before the file is read back.
        QCOMPARE(ReadFile(platform::ToLinuxPath(LocalFileName)), earlier);
    }

    // Names that lead out of the download directory never lose a file.
    void partialFilesOutsideTheDownloadDirectoryStay()
    {
        RunAtItsEnd(QByteArray(), QByteArray());
        WriteFile(QStringLiteral("outside.htm"), "");
        WriteFile(QStringLiteral("other.htm"), "");
        // Both names lead out of site: one is a full path in the current folder, the other climbs
        // up with "..".
        LocalFileName = platform::CurDir() + QStringLiteral("\\outside.htm");
        SavedFileName = QStringLiteral("..\\other.htm");
        FormKelpa::Instance().Vervollstaendigen();
        QVERIFY(QFile::exists(QStringLiteral("outside.htm")));
        QVERIFY(QFile::exists(QStringLiteral("other.htm")));
    }

    void eachRecordCountsOffTheStatusLine_data()
    {
        QTest::addColumn<QString>("shown");
        // The shown text is either a full status line, nothing, or a text with no count, and each
        // one has to end up with the new count.
        QTest::newRow("status line shown") << ComposeStatusLine({QString(), 5, 1, 1, 10, 10});
        QTest::newRow("nothing shown") << QString();
        QTest::newRow("no count in it") << QStringLiteral("Links without a bar");
    }

    void eachRecordCountsOffTheStatusLine()
    {
        QFETCH(QString, shown);
        RunAtItsEnd(QByteArray(), QByteArray());
        UrlsLeft = 5;
        FormKelpa& form = FormKelpa::Instance();
        form.SetStatusText(shown);
        form.Nichtgeladen();
        // Writing a record counts UrlsLeft down from 5 to 4 and writes that count into the status
        // text.
        QCOMPARE(UrlsLeft, 4);
        QVERIFY2(form.StatusText().contains(QStringLiteral(" Links  4     ||")),
                 qPrintable(form.StatusText()));
        // The record written is the address field's URL with FileName cur.htm.
        QCOMPARE(ReadFile(QStringLiteral("KELPA.NOT")), Current);
    }

    void recoveryMergesEveryPendingList_data()
    {
        QTest::addColumn<QByteArray>("notLoaded");
        QTest::addColumn<QByteArray>("complete");
        QTest::addColumn<QByteArray>("links0");
        QTest::addColumn<QByteArray>("links1");
        QTest::addColumn<QByteArray>("merged");

        // Lists are merged in the order KELPA.NOT, COMPLETE.ENP, LINKS0.INP, LINKS1.INP.
        QTest::newRow("all four, in this order") << A << B << X << Y << A + B + X + Y;
        QTest::newRow("empty and missing lists add nothing")
            << Missing << QByteArray() << X << Missing << X;
        QTest::newRow("old list kept when nothing else is pending")
            << A << Missing << QByteArray() << Missing << A;
        QTest::newRow("nothing pending")
            << Missing << Missing << Missing << Missing << QByteArray();
        // Records read with LF endings are written back with CR LF.
        QTest::newRow("LF lines come back with CR LF")
            << QByteArray("http://h/a.htm\na.htm\n") << Missing << Missing << Missing << A;
        // The states an abrupt end can leave the lists in: each record once,
        // the first time the merge comes to it.
        QTest::newRow("idle after choosing Continue")
            << A + B + X << A + B + X << QByteArray() << Missing << A + B + X;
        QTest::newRow("completion run cut short: failed records, the whole list, links")
            << B << A + B + X << Y + A << Missing << B + A + X + Y;
        // X comes first from KELPA.NOT; its later copies in both link lists are dropped, and each
        // other record keeps its first place.
        QTest::newRow("new search cut short: failed records, two levels")
            << X << QByteArray() << StartRecord + X + Y << A + X << X + StartRecord + Y + A;
        QTest::newRow("run ended by Cancel: the rest of its lists written and kept")
            << Y + A << Missing << X + Y << A << Y + A + X;
        QTest::newRow("a record twice in one list") << A + A << Missing << Missing << A << A;
        // A URL differing only in letter case, or with blanks around its lines, counts as the same
        // record and is dropped.
        QTest::newRow("URL case and blanks around lines make no other record")
            << A << QByteArray("HTTP://H/A.HTM\r\na.htm\r\n http://h/a.htm \r\na.htm \r\n")
            << Missing << Missing << A;
        // A name differing in letter case, a different name, an extra query or an empty name makes
        // a new record, so all four stay.
        QTest::newRow("records that differ in a name or a URL are all kept")
            << A
            << QByteArray("http://h/a.htm\r\nA.htm\r\nhttp://h/a.htm\r\na(1).htm\r\n"
                          "http://h/a.htm?b\r\na.htm\r\nhttp://h/a.htm\r\n\r\n")
            << Missing << Missing
            << A + "http://h/a.htm\r\nA.htm\r\nhttp://h/a.htm\r\na(1).htm\r\n"
                   "http://h/a.htm?b\r\na.htm\r\nhttp://h/a.htm\r\n\r\n";
        // A URL with no name line after it, whether the file ends after its CR LF or without one,
        // gets an empty name line added.
        QTest::newRow("a record cut off after its URL gets an empty name")
            << A + "http://h/cut.htm\r\n"
            << B << Missing << QByteArray("http://h/late.htm")
            << A + "http://h/cut.htm\r\n\r\n" + B + "http://h/late.htm\r\n\r\n";
    }

    void recoveryMergesEveryPendingList()
    {
        QFETCH(QByteArray, notLoaded);
        QFETCH(QByteArray, complete);
        QFETCH(QByteArray, links0);
        QFETCH(QByteArray, links1);
        QFETCH(QByteArray, merged);
        WriteList("KELPA.NOT", notLoaded);
        WriteList("COMPLETE.ENP", complete);
        WriteList("LINKS0.INP", links0);
        WriteList("LINKS1.INP", links1);
        MsgBoxScript boxes;
        // Every recovery reports with text 292 in one box.
        boxes.expect(LanguageText[292], platform::vbOK)
            .withStyle(48)
            .withTitle(QStringLiteral("Kelpa"));
        FormKelpa::Instance().Wiederherstellen();
        KELPA_VERIFY_MSGBOXES(boxes);
        QVERIFY(QFile::exists(QStringLiteral("KELPA.NOT")));
        QCOMPARE(ReadFile(QStringLiteral("KELPA.NOT")), merged);
        // The merge goes through ~.TMP, which must be gone once KELPA.NOT is in place.
        QVERIFY(!QFile::exists(QStringLiteral("~.TMP")));
    }

    // A merge that cannot be written restores nothing and says so.
    void failedRecoveryKeepsTheListAndSaysSo()
    {
        WriteList("KELPA.NOT", A);
        WriteList("LINKS0.INP", X);
        // A folder named ~.TMP keeps the merge from being written.
        QDir().mkdir(QStringLiteral("~.TMP"));
        const QString failure = QStringLiteral("KELPA.NOT") + LanguageText[110];
        MsgBoxScript boxes;
        // The box and the log both hold the file name followed by text 110.
        boxes.expect(failure, platform::vbOK, MsgBoxScript::Match::Contains)
            .withStyle(48)
            .withTitle(QStringLiteral("Kelpa"));
        FormKelpa::Instance().Wiederherstellen();
        KELPA_VERIFY_MSGBOXES(boxes);
        // KELPA.NOT keeps its old record A, LINKS0.INP's X is not added, and no "restored" line is
        // logged.
        QCOMPARE(ReadFile(QStringLiteral("KELPA.NOT")), A);
        const QByteArray log = ReadFile(QStringLiteral("KELPA.LOG"));
        QVERIFY(log.contains(failure.toUtf8()));
        QVERIFY(!log.contains("restored"));
        // The folder that blocked the merge is left in place.
        QVERIFY(QFileInfo(QStringLiteral("~.TMP")).isDir());
    }
};

KELPA_TEST_MAIN(TestUnfinishedList)
#include "test_unfinished_list.moc"
