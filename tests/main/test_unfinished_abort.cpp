// The abort of a transfer and the skip command: what is logged, which partial
// file goes, what the answers to the skip question leave for the driver.

#include "main/FormKelpa.h"
#include "main/Kelpa.h"
#include "platform/files/Files.h"
#include "tests/main/StartupFixture.h"
#include "tests/support/MsgBoxScript.h"
#include "tests/support/TestMain.h"
#include "texts/Sprache.h"
#include "transfer/FormHTTP.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace testsupport;
using namespace KELPA;

namespace {

// The English wording the skip command must show, compared in full.
const QString SkipQuestion = QStringLiteral(
    "Transfer/Link-search incomplete!\r\n\r\nDo you want to download (and/or Search for links "
    "in) this file later?");

// The whole log, so the expected text also pins the order and the CR LF of every line.
QString LogText()
{
    return QString::fromUtf8(ReadFile(QStringLiteral("KELPA.LOG")));
}

// A transfer of http://h/page.htm into site\page.htm that has received
// `bytes` bytes of its body; the page's link search runs when searching.
void TransferInProgress(int64_t bytes, bool searching)
{
    QDir().mkpath(QStringLiteral("site"));
    // The partial file on disk holds exactly `bytes` bytes, matching BytesReceived below.
    WriteFile(QStringLiteral("site/page.htm"), QByteArray(bytes, 'x'));
    // Directory uses backslashes and a closing separator, so LocalFileName is Directory plus
    // FileName.
    Directory = platform::CurDir() + QStringLiteral("\\site\\");
    FileName = QStringLiteral("page.htm");
    LocalFileName = Directory + FileName;
    SavedLink = QStringLiteral("http://h/page.htm");
    SavedFileName = FileName;
    BytesReceived = bytes;
    // EvaluationComplete of 0 stands for a link search still running over the page.
    EvaluationComplete = searching ? 0 : 1;
    Socket = -1;
    // Both abort flags start at 0 so the tests can see Abbruch set them to 1.
    AbortTransfer = 0;
    TransferAborted = 0;
    // The address field holds another URL than SavedLink, so a recorded record shows which of the
    // two the code took.
    FormHTTP::Instance().Text1->setText(QStringLiteral("http://h/image.gif"));
}

} // namespace

class TestUnfinishedAbort : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TexteLaden(QStringLiteral("english")); }

    void init()
    {
        EnterTestFolder();
        FormKelpa& form = FormKelpa::Instance();
        form.CheckStart->setChecked(false);
        form.CommandExit->setEnabled(true);
        // Every test starts as a running transfer, with both answers cleared and UrlsLeft at 3.
        Running = 1;
        CancelAnswer = CancelConfirmAnswer = 0;
        // A verdict the skip answers must replace, so an unchanged ReceiveError shows the answer
        // left it alone.
        TransferVerdict = Verdict::ReceiveError;
        SkipRecord = 0;
        NotLoadedPending = 1;
        UrlsLeft = 3;
    }

    void abortLogsHowFarTheFileCame_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("searching");
        QTest::addColumn<QString>("log");
        QTest::addColumn<bool>("fileKept");
        // Nothing received and no search: the log names 0 bytes, ends in "Break!", and the empty
        // file is removed.
        QTest::newRow("nothing received")
            << qint64(0) << false << "-> page.htm 0 bytes transferred\r\nBreak!\r\n"
            << false;
        // A part received is kept, and the log says the transfer was interrupted.
        QTest::newRow("part received")
            << qint64(5) << false
            << "-> page.htm 5 bytes transferred\r\nTransfer interrupted by Break\r\n"
            << true;
        // During a link search the page itself is complete, so it stays even at 0 bytes, and the
        // log names the search.
        QTest::newRow("link search")
            << qint64(0) << true << "-> Searching for Links in page.htm\r\nBreak!\r\n"
            << true;
    }

    void abortLogsHowFarTheFileCame()
    {
        QFETCH(qint64, bytes);
        QFETCH(bool, searching);
        QFETCH(QString, log);
        QFETCH(bool, fileKept);
        TransferInProgress(bytes, searching);
        FormKelpa::Instance().Abbruch();
        QCOMPARE(LogText(), log);
        QCOMPARE(QFile::exists(QStringLiteral("site/page.htm")), fileKept);
        QCOMPARE(AbortTransfer, int16_t(1));
        QCOMPARE(TransferAborted, int16_t(1));
        // Text 293 is shown only when bytes arrived outside a search; every other row shows text
        // 294.
        QCOMPARE(FormHTTP::Instance().Caption(),
                 bytes > 0 && !searching ? LanguageText[293] : LanguageText[294]);
    }

    void abortDeletesOnlyAnEmptyFileOfItsOwn_data()
    {
        QTest::addColumn<QByteArray>("onDisk");
        QTest::addColumn<bool>("delayedStart");
        QTest::addColumn<bool>("fileKept");
        // Only an empty file from a transfer that received nothing and was no delayed start is
        // deleted.
        QTest::newRow("empty file of a transfer that got nothing")
            << QByteArray() << false << false;
        QTest::newRow("earlier copy, re-fetch got nothing")
            << QByteArray("<html>first copy</html>\r\n12345") << false << true;
        // With a delayed start pending, the file on disk comes from the run before, so it stays
        // even when it is empty.
        QTest::newRow("last file of the run before, skip of a delayed start")
            << QByteArray("<html>first</html>") << true << true;
        QTest::newRow("empty last file, skip of a delayed start") << QByteArray() << true << true;
    }

    // What an earlier run saved survives an abort before any byte arrived.
    void abortDeletesOnlyAnEmptyFileOfItsOwn()
    {
        QFETCH(QByteArray, onDisk);
        QFETCH(bool, delayedStart);
        QFETCH(bool, fileKept);
        TransferInProgress(0, false);
        WriteFile(QStringLiteral("site/page.htm"), onDisk);
        FormKelpa& form = FormKelpa::Instance();
        form.CheckStart->setChecked(delayedStart);
        form.Abbruch();
        QCOMPARE(QFile::exists(QStringLiteral("site/page.htm")), fileKept);
        // A kept file must also keep its content byte for byte.
        if (fileKept)
            QCOMPARE(ReadFile(QStringLiteral("site/page.htm")), onDisk);
    }

    void anEmptyFileOutsideTheDownloadDirectoryStays()
    {
        TransferInProgress(0, false);
        WriteFile(QStringLiteral("KELPA.INI"), "");
        // The name climbs out of the download directory to the empty KELPA.INI one level up, which
        // must survive the abort.
        LocalFileName = Directory + QStringLiteral("..\\KELPA.INI");
        FormKelpa::Instance().Abbruch();
        QVERIFY(QFile::exists(QStringLiteral("KELPA.INI")));
    }

    void abortEndsAPendingDelayedStartOnly_data()
    {
        QTest::addColumn<bool>("delayedStart");
        QTest::newRow("delayed start pending") << true;
        QTest::newRow("ordinary transfer") << false;
    }

    void abortEndsAPendingDelayedStartOnly()
    {
        QFETCH(bool, delayedStart);
        FormKelpa& form = FormKelpa::Instance();
        FormHTTP& http = FormHTTP::Instance();
        form.CheckStart->setChecked(delayedStart);
        // The controls are put in a running state by hand so the test can see which of them the
        // abort restores.
        form.TimerStartIn.setEnabled(true);
        form.CommandStart->setEnabled(false);
        form.MenuEntry("MenuStart")->setEnabled(false);
        form.CommandSkip->setEnabled(true);
        form.MenuEntry("MenuCancel")->setEnabled(true);
        http.Text1->setEnabled(false);
        form.LabelMessage->show();
        // Setting up the transfer afterwards changes the address field's text, not its enabled
        // state.
        TransferInProgress(3, false);
        form.Abbruch();
        // The start timer stops, and the message label is hidden, in both rows.
        QVERIFY(!form.TimerStartIn.Enabled());
        QVERIFY(form.LabelMessage->isHidden());
        QVERIFY(!form.CheckStart->isChecked());
        // Only a pending delayed start ends the run: Running drops to 0, Start comes back, Skip
        // and Cancel go, and the address field is enabled again; an ordinary transfer leaves all
        // of them in their running state.
        QCOMPARE(Running, int16_t(delayedStart ? 0 : 1));
        QCOMPARE(form.CommandStart->isEnabled(), delayedStart);
        QCOMPARE(form.MenuEntry("MenuStart")->isEnabled(), delayedStart);
        QCOMPARE(form.CommandSkip->isEnabled(), !delayedStart);
        QCOMPARE(form.MenuEntry("MenuCancel")->isEnabled(), !delayedStart);
        QCOMPARE(http.Text1->isEnabled(), delayedStart);
    }

    void skipAnswers_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("searching");
        QTest::addColumn<Verdict>("verdict");
        QTest::addColumn<QByteArray>("notLoaded");
        // Yes records the address field's URL with the file name page.htm; No records nothing and
        // asks for the record to be skipped.
        QTest::newRow("keep for later") << int(platform::vbYes) << false << Verdict::None
                                        << QByteArray("http://h/image.gif\r\npage.htm\r\n");
        QTest::newRow("drop") << int(platform::vbNo) << false << Verdict::Record << QByteArray();
        QTest::newRow("drop the page being searched")
            << int(platform::vbNo) << true << Verdict::Record << QByteArray();
        // During a link search Yes records SavedLink, the page being searched, instead of the
        // address field's URL.
        QTest::newRow("keep the page being searched")
            << int(platform::vbYes) << true << Verdict::None
            << QByteArray("http://h/page.htm\r\npage.htm\r\n");
        // Cancel goes on with the transfer: no abort, the verdict stays ReceiveError, and nothing
        // is logged.
        QTest::newRow("go on") << int(platform::vbCancel) << false << Verdict::ReceiveError
                               << QByteArray();
    }

    // The driver records the file after an abort; a dropped file stays out.
    void skipAnswers()
    {
        QFETCH(int, answer);
        QFETCH(bool, searching);
        QFETCH(Verdict, verdict);
        QFETCH(QByteArray, notLoaded);
        TransferInProgress(4, searching);
        MsgBoxScript boxes;
        boxes.expect(SkipQuestion, answer).withStyle(35).withTitle(QStringLiteral("Kelpa"));
        FormKelpa& form = FormKelpa::Instance();
        // Triggering the menu action asks the same question as the skip command.
        form.MenuEntry("MenuCancel")->trigger();
        KELPA_VERIFY_MSGBOXES(boxes);
        QCOMPARE(CancelAnswer, int16_t(answer));
        QCOMPARE(TransferVerdict, verdict);
        // No sets SkipRecord and clears NotLoadedPending; Yes and Cancel leave a record pending.
        const bool dropped = answer == platform::vbNo;
        QCOMPARE(SkipRecord, int16_t(dropped ? 1 : 0));
        QCOMPARE(NotLoadedPending, int16_t(dropped ? 0 : 1));
        QCOMPARE(AbortTransfer, int16_t(answer == platform::vbCancel ? 0 : 1));
        if (dropped && searching)
            QCOMPARE(FormHTTP::Instance().Text1->text(), SavedLink);
        if (answer == platform::vbCancel) {
            QVERIFY(LogText().isEmpty());
            return;
        }
        // Nichtgeladen is what the driver calls after the abort; the KELPA.NOT file it writes
        // shows what each answer left for it.
        form.Nichtgeladen();
        QCOMPARE(ReadFile(QStringLiteral("KELPA.NOT")), notLoaded);
        // After a dropped record the stored answer is reset to 0; Yes stays stored.
        QCOMPARE(CancelAnswer, int16_t(dropped ? 0 : answer));
    }

    // While exiting is disabled the skip command only confirms the cancel of
    // the unfinished-work list; nothing is aborted, nothing more is recorded.
    void cancelWhileExitIsDisabled()
    {
        TransferInProgress(4, false);
        FormKelpa& form = FormKelpa::Instance();
        // With exit disabled, the skip command asks a confirmation instead of the skip question.
        form.CommandExit->setEnabled(false);
        MsgBoxScript boxes;
        boxes
            .expect(QStringLiteral("If you Cancel now"), platform::vbYes,
                    MsgBoxScript::Match::Contains)
            .withStyle(52)
            .withTitle(QStringLiteral("Kelpa"));
        form.MenuCancel_Click();
        KELPA_VERIFY_MSGBOXES(boxes);
        // The Yes answer lands in CancelConfirmAnswer while AbortTransfer stays 0.
        QCOMPARE(CancelConfirmAnswer, int16_t(6));
        QCOMPARE(AbortTransfer, int16_t(0));
        // Nichtgeladen then writes no KELPA.NOT and leaves UrlsLeft at the 3 that init set.
        form.Nichtgeladen();
        QVERIFY(!QFile::exists(QStringLiteral("KELPA.NOT")));
        QCOMPARE(UrlsLeft, 3);
    }
};

KELPA_TEST_MAIN(TestUnfinishedAbort)
#include "test_unfinished_abort.moc"
