// Start-up as a user meets it: with and without a settings file, a second
// copy in the same directory, a copy that ended abruptly, a task argument.

#include "main/FormKelpa.h"
#include "main/Kelpa.h"
#include "platform/files/Files.h"
#include "platform/forms/Twips.h"
#include "platform/msgbox/MsgBox.h"
#include "tests/main/StartupFixture.h"
#include "tests/setup/InstallerScript.h"
#include "tests/support/ChooseScript.h"
#include "tests/support/MsgBoxScript.h"
#include "tests/support/ObeyPermissions.h"
#include "tests/support/StandardErrorCapture.h"
#include "tests/support/TestMain.h"
#include "transfer/FormHTTP.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QProcess>

#include <sys/stat.h>

using namespace testsupport;
using platform::vbOK;

// Each test enters its own folder, writes the settings and other files the start should meet,
// scripts the message boxes it expects, and starts the program; StartProgram returns true when the
// program ended. Tests whose start goes on release the lock file the start took.
class TestStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // With no KELPA.INI the start ends after an error box of style 16, and writes no settings file
    // in its place.
    void withoutSettingsFileEndsWithItsMessage()
    {
        EnterFreshFolder(QStringLiteral("no-ini"));
        MsgBoxScript boxes;
        boxes
            .expect(QStringLiteral("Error! Unpack or download the program anew"), vbOK,
                    MsgBoxScript::Match::Contains)
            .withStyle(16);
        QVERIFY(StartProgram());
        KELPA_VERIFY_MSGBOXES(boxes);
        QVERIFY(!QFile::exists(QStringLiteral("KELPA.INI")));
    }

    void withShippedFilesTheInstallerTakesOver()
    {
        // A TOLVEX.EX_ in a fresh folder makes the start hand over to the installer, which
        // proposes its default folder.
        EnterFreshFolder(QStringLiteral("installer"));
        WriteFile(QStringLiteral("TOLVEX.EX_"), "x");
        setuptest::InstallerScript installer(
            {setuptest::InstallerPlan::Language::English, {}, false});
        MsgBoxScript boxes; // the installer runs instead of any message
        QVERIFY(StartProgram());
        KELPA_VERIFY_MSGBOXES(boxes);
        QCOMPARE(installer.Proposal, QStringLiteral("C:\\Program Files\\Kelpa\\"));
        setuptest::CloseInstaller();
    }

    // In a folder it may not write to, the program says so, naming the
    // folder, and ends without touching a file.
    void aFolderWithoutRightsIsNamed()
    {
        EnterFreshFolder(QStringLiteral("read-only"));
        WriteFile(QStringLiteral("KELPA.INI"), "Language=english\r\n");
        const QString folder = QDir::currentPath();
        // The owner may read and enter the folder but not write to it.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        MsgBoxScript boxes;
        boxes
            .expect(QStringLiteral("Kelpa may not write to this folder, so it cannot make its "
                                   "lock file KELPA.TMP there:\r\n") +
                        platform::CurDir(),
                    vbOK)
            .withStyle(16)
            .withTitle(QStringLiteral("Kelpa"));
        {
            // Permissions are obeyed only for the start inside this block.
            const ObeyPermissions asAUser;
            QVERIFY(StartProgram());
        }
        // Write is given back straight after the start, before any check can fail and return
        // early, so a failure does not leave an unwritable folder behind.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        KELPA_VERIFY_MSGBOXES(boxes);
        // The settings file is the only file left: no KELPA.TMP and no log.
        QCOMPARE(QDir().entryList(QDir::Files), QStringList{QStringLiteral("KELPA.INI")});
    }

    void aSecondCopyIsRefusedAndTouchesNothing()
    {
        EnterFreshFolder(QStringLiteral("second"));
        WriteFile(QStringLiteral("KELPA.INI"), "Language=english\r\n");
        QProcess holder; // the first copy, holding the lock
        // A separate process creates and locks KELPA.TMP, then sleeps thirty seconds while it
        // holds the lock.
        holder.start(QStringLiteral("flock"),
                     {QStringLiteral("KELPA.TMP"), QStringLiteral("sleep"), QStringLiteral("30")});
        QVERIFY(holder.waitForStarted());
        // flock creates the file a moment before it takes the lock, so the test waits for the file
        // and then a little longer.
        QTRY_VERIFY(QFile::exists(QStringLiteral("KELPA.TMP")));
        QTest::qWait(100);
        MsgBoxScript boxes;
        boxes
            .expect(
                QStringLiteral("Kelpa cannot be executed more than once in the same directory!"),
                vbOK)
            .withStyle(16)
            .withTitle(QStringLiteral("Kelpa"));
        QVERIFY(StartProgram());
        KELPA_VERIFY_MSGBOXES(boxes);
        // The refused copy leaves the settings unchanged byte for byte and writes no log.
        QCOMPARE(ReadFile(QStringLiteral("KELPA.INI")), QByteArray("Language=english\r\n"));
        QVERIFY(!QFile::exists(QStringLiteral("KELPA.LOG")));
        holder.kill();
        holder.waitForFinished();
    }

    void aLeftOverLockFileRestoresTheLists()
    {
        EnterFreshFolder(QStringLiteral("crashed"));
        WriteFile(QStringLiteral("KELPA.INI"), "Language=english\r\nDepth=2\r\n");
        // A KELPA.TMP left behind with no process locking it stands for the lock file of the copy
        // that ended abruptly.
        WriteFile(QStringLiteral("KELPA.TMP"), "");
        WriteFile(QStringLiteral("KELPA.NOT"), "http://a/\r\na.htm\r\n");
        WriteFile(QStringLiteral("COMPLETE.ENP"), "");
        WriteFile(QStringLiteral("LINKS0.INP"), "http://b/\r\nb.htm\r\n");
        // This list has bare LF endings; the merged KELPA.NOT checked below has CRLF throughout.
        WriteFile(QStringLiteral("LINKS1.INP"), "http://c/\nc.htm\n");
        MsgBoxScript boxes;
        boxes
            .expect(QStringLiteral("Last time the program was abruptly terminated."), vbOK,
                    MsgBoxScript::Match::Contains)
            .withStyle(48);
        // The options window's first showing offers to complete the lists.
        boxes
            .expect(QStringLiteral("(3 links, first link: http://a/)"), platform::vbNo,
                    MsgBoxScript::Match::Contains)
            .withStyle(547);
        // Even after the decline, the lists are merged, no ~.TMP remains, the log notes the abrupt
        // end and the Depth setting of 2 is in force.
        QVERIFY(!StartProgram());
        KELPA_VERIFY_MSGBOXES(boxes);
        QCOMPARE(ReadFile(QStringLiteral("KELPA.NOT")),
                 QByteArray("http://a/\r\na.htm\r\nhttp://b/\r\nb.htm\r\nhttp://c/\r\nc.htm\r\n"));
        QVERIFY(!QFile::exists(QStringLiteral("~.TMP")));
        QVERIFY(ReadFile(QStringLiteral("KELPA.LOG")).contains("abruptly terminated"));
        QCOMPARE(KELPA::Depth, int16_t(2));
        platform::ReleaseLockFile();
    }

    // Started with a task, maybe by a scheduler with nobody there: the
    // recovery message is logged and shown in a box that does not wait.
    void aLeftOverLockFileDoesNotHoldUpATaskRun()
    {
        EnterFreshFolder(QStringLiteral("crashed-task"));
        WriteFile(QStringLiteral("KELPA.INI"), "Language=english\r\nDepth=1\r\n");
        WriteFile(QStringLiteral("KELPA.TMP"), "");
        WriteFile(QStringLiteral("KELPA.NOT"), "http://a/\r\na.htm\r\n");
        WriteFile(QStringLiteral("night.tsk"), "Depth=1\r\n");
        QStringList notices;
        // The handler stands in for the box that waits for no click, recording its prompt, style
        // and title. The old handler is restored after the start.
        const auto before = platform::SetNoticeHandler(
            [&notices](const QString& prompt, int style, const QString& title) {
                notices << QStringLiteral("%1|%2|%3").arg(prompt).arg(style).arg(title);
            });
        // No box is expected, so the recovery message must not come as a box that waits.
        MsgBoxScript boxes;
        const bool ended = StartProgram(QStringLiteral("night.tsk"));
        platform::SetNoticeHandler(before);
        KELPA_VERIFY_MSGBOXES(boxes);
        QVERIFY(!ended);
        QCOMPARE(notices.size(), 1);
        QVERIFY(notices[0].startsWith(QStringLiteral("Last time the program was abruptly")));
        // Style 48 under the title Kelpa, the same style the recovery box has without a task.
        QVERIFY(notices[0].endsWith(QStringLiteral("|48|Kelpa")));
        QVERIFY(ReadFile(QStringLiteral("KELPA.LOG")).contains("abruptly terminated"));
        // The task path and command line are globals that outlive this start, so they are cleared
        // for the next test.
        KELPA::TaskFile.clear();
        KELPA::CommandLine.clear();
        platform::ReleaseLockFile();
    }

    // A task whose input list cannot be used is not run, and nobody need be
    // at the screen: the cause is logged, told in a notice that waits for no
    // click and on standard error, and no chooser opens. A work list is
    // refused, as its run would empty the very file it named. A task with a
    // duration then ends the program with status 1.
    void aTaskWithAnUnusableInputListIsNotRun_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QByteArray>("records");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<bool>("timed");
        const QByteArray records = "http://127.0.0.1:9/a.html\r\na.html\r\n";
        // A refused work list's cause is its name followed by LanguageText[470]. A missing list's
        // cause is built the same way from entry 234.
        const QString refused = QStringLiteral("links0.inp") + KELPA::LanguageText[470];
        QTest::newRow("a work list") << "links0.inp" << records << refused << false;
        QTest::newRow("a work list, timed") << "links0.inp" << records << refused << true;
        // An empty file and a file whose first line is blank both give the same error naming
        // KELPA.INP.
        QTest::newRow("an empty list, timed")
            << "KELPA.INP" << QByteArray() << "Error KELPA.INP!" << true;
        QTest::newRow("a blank first line, timed")
            << "KELPA.INP"
            << "\r\n" + records << "Error KELPA.INP!" << true;
        QTest::newRow("a missing list, timed")
            << "gone.inp" << QByteArray() << "gone.inp" + KELPA::LanguageText[234] << true;
    }
    void aTaskWithAnUnusableInputListIsNotRun()
    {
        QFETCH(QString, list);
        QFETCH(QByteArray, records);
        QFETCH(QString, cause);
        QFETCH(bool, timed);
        EnterFreshFolder(QStringLiteral("task-list-") +
                         QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
        WriteFile(QStringLiteral("KELPA.INI"), "Language=english\r\nDepth=2\r\n");
        if (list != QLatin1String("gone.inp"))
            WriteFile(list, records);
        // The task names the list, a start URL on local port 9 and depth 2, and adds a 30 min time
        // only for timed rows.
        WriteFile(QStringLiteral("list.tsk"), "UseList=1\r\nInputFile=" + list.toUtf8() +
                                                  "\r\nTaskURL=http://127.0.0.1:9/\r\nDepth=2\r\n" +
                                                  (timed ? "Time=30 min\r\n" : ""));
        QStringList notices;
        const auto before = platform::SetNoticeHandler(
            [&notices](const QString& prompt, int style, const QString&) {
                notices << QStringLiteral("%1|%2").arg(prompt).arg(style);
            });
        MsgBoxScript boxes;
        ChooseScript choosers;
        int status = -1;
        QByteArray told;
        {
            // Standard error is captured only within this block.
            StandardErrorCapture standardError;
            platform::setTestEnding(true);
            platform::clearProgramEnded();
            // The program's end comes back as a thrown ProgramEnded with its exit code. An untimed
            // row never ends, so status stays at -1.
            try {
                // The form is loaded directly with the task, so a thrown end and its exit code
                // reach this catch.
                FormKelpa::Instance().MDIForm_Load(QStringLiteral("list.tsk"));
            } catch (const platform::ProgramEnded& ended) {
                status = ended.exitCode;
            }
            told = standardError.Text();
        }
        platform::SetNoticeHandler(before);
        KELPA_VERIFY_MSGBOXES(boxes);
        KELPA_VERIFY_CHOOSERS(choosers);
        // Only timed rows end, and then with status 1.
        QCOMPARE(status, timed ? 1 : -1);
        // Standard error gets exactly one line: the cause, a space, LanguageText[444] and a
        // newline.
        QCOMPARE(QString::fromUtf8(told),
                 cause + QLatin1Char(' ') + KELPA::LanguageText[444] + QLatin1Char('\n'));
        // Only the work-list rows check the notice, which comes with style 16.
        if (list == QLatin1String("links0.inp"))
            QCOMPARE(notices, QStringList{cause + "|16"});
        QVERIFY(ReadFile(QStringLiteral("KELPA.LOG")).contains(cause.toUtf8()));
        // No run began: the list box is unticked, Running is 0, the list file is as written, and
        // no LINKS1.INP appeared.
        QVERIFY(!FormKelpa::Instance().CheckListe->isChecked());
        QCOMPARE(KELPA::Running, int16_t(0));
        QCOMPARE(ReadFile(list), records);
        QVERIFY(!QFile::exists(QStringLiteral("LINKS1.INP")));
        // The task set these globals and form fields. They go back to their defaults so later
        // tests start as if no task had been given.
        KELPA::TaskFile.clear();
        KELPA::CommandLine.clear();
        KELPA::InputFile = QStringLiteral("KELPA.INP");
        KELPA::UseList = 0;
        KELPA::Time.clear();
        FormHTTP::Instance().Text1->clear();
        FormKelpa::Instance().CheckDauer->setChecked(false);
        FormKelpa::Instance().CheckListe->setEnabled(false);
        platform::ReleaseLockFile();
    }

    void aLeftOverPartFileIsRemoved_data()
    {
        QTest::addColumn<QString>("named");
        QTest::addColumn<bool>("removed");
        // A name ending in .kelpa-part is removed when bare, or with -number, or with
        // -number-number. A number with no dash before it, a trailing dash, or any other file
        // stays.
        QTest::newRow("the part file") << QStringLiteral("site\\sub\\.kelpa-part-4711") << true;
        QTest::newRow("with a count") << QStringLiteral("site\\sub\\.kelpa-part-4711-2") << true;
        QTest::newRow("without numbers") << QStringLiteral("site\\sub\\.kelpa-part") << true;
        QTest::newRow("a number without its dash")
            << QStringLiteral("site\\sub\\.kelpa-part4711") << false;
        QTest::newRow("a dash without a number")
            << QStringLiteral("site\\sub\\.kelpa-part-4711-") << false;
        QTest::newRow("any other file") << QStringLiteral("site\\sub\\page.html") << false;
    }

    // A transfer cut short by an abrupt end left its part file: the next
    // start removes the file its record names, and nothing but a part file.
    void aLeftOverPartFileIsRemoved()
    {
        QFETCH(QString, named);
        QFETCH(bool, removed);
        EnterFreshFolder(QStringLiteral("part-file"));
        WriteFile(QStringLiteral("KELPA.INI"), "Language=english\r\nDepth=1\r\n");
        QDir().mkpath(QStringLiteral("site/sub"));
        // The record uses backslashes; the file itself is written with slashes under the current
        // folder.
        const QString file = QString(named).replace(QLatin1Char('\\'), QLatin1Char('/'));
        WriteFile(file, "half");
        // The record is the full path in the program's backslash form, FromLinuxPath of the
        // current folder plus the name, ending in CRLF.
        WriteFile(QStringLiteral("KELPA.PRT"),
                  (platform::FromLinuxPath(QDir::currentPath()) + '\\' + named + "\r\n").toUtf8());
        MsgBoxScript boxes;
        QVERIFY(!StartProgram());
        KELPA_VERIFY_MSGBOXES(boxes);
        // Only part-file names are removed, and KELPA.PRT itself is gone after every start.
        QCOMPARE(QFile::exists(file), !removed);
        QVERIFY(!QFile::exists(QStringLiteral("KELPA.PRT")));
        platform::ReleaseLockFile();
    }

    void aNormalStartInGerman()
    {
        EnterFreshFolder(QStringLiteral("german"));
        // HideMin shows in the hide entry as "(60 min)". The second and fourth Position fields,
        // compared below with the screen width and height, are 20000.
        WriteFile(QStringLiteral("KELPA.INI"),
                  "Language=Deutsch\r\nHideMin=60\r\nPosition=0,20000,0,20000\r\n");
        MsgBoxScript boxes;
        QVERIFY(!StartProgram());
        KELPA_VERIFY_MSGBOXES(boxes);
        FormKelpa& form = FormKelpa::Instance();
        // The German menu texts come from language table entries 200 and 221.
        QCOMPARE(form.MenuEntry("MenuStart")->text(), KELPA::LanguageText[200]);
        QCOMPARE(form.MenuEntry("MenuHide")->text(), KELPA::LanguageText[221] + " (60 min)");
        // The title names the program's folder in backslash form, ending with this folder's name.
        QVERIFY(form.windowTitle().startsWith(QStringLiteral("Kelpa - C:\\")));
        QVERIFY(form.windowTitle().endsWith(QStringLiteral("german\\")));
        // Qt's words in the boxes are German too.
        QCOMPARE(StandardButtonText(QMessageBox::Yes), QStringLiteral("&Ja"));
        QCOMPARE(StandardButtonText(QMessageBox::Cancel), QStringLiteral("Abbrechen"));
        // A normal start leaves each of these files in the folder.
        for (const char* name : {"KELPA.TMP", "KELPA.LOG", "KELPA.GOT", "COMPLETE.ENP"})
            QVERIFY2(QFile::exists(QLatin1String(name)), name);
        // A saved place larger than the screen is cut to the screen.
        const QStringList position = KELPA::Position.split(QLatin1Char(','));
        QCOMPARE(position.size(), 4);
        QCOMPARE(position[0], QStringLiteral("0"));
        QVERIFY(position[1].toDouble() <= platform::ScreenWidth());
        QVERIFY(position[3].toDouble() <= platform::ScreenHeight());
        QVERIFY(FormHTTP::Instance().Loaded());
        QVERIFY(form.TimerAssistant.Enabled() == false); // not a first start
        platform::ReleaseLockFile();
    }

    // The background and the user's icon load from regular files only: a
    // FIFO named in the settings neither holds start-up nor shows anything.
    void picturesLoadFromRegularFilesOnly_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("shown");
        // Only the png row shows a picture; a missing file, a FIFO and a folder show nothing.
        QTest::newRow("png") << "png" << true;
        QTest::newRow("missing file") << "missing" << false;
        QTest::newRow("fifo") << "fifo" << false;
        QTest::newRow("folder") << "folder" << false;
    }
    void picturesLoadFromRegularFilesOnly()
    {
        QFETCH(QString, kind);
        QFETCH(bool, shown);
        EnterTestFolder();
        const QString name = QStringLiteral("picture.png");
        if (kind == QLatin1String("png")) {
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(Qt::blue);
            QVERIFY(image.save(name));
        } else if (kind == QLatin1String("fifo")) {
            // Opening a FIFO for reading blocks until a writer opens it, so a start that opened it
            // would hang.
            QVERIFY(::mkfifo(qPrintable(name), 0600) == 0);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(name));
        }
        // Both settings name the same file, so each row tests both pictures at once.
        WriteFile(QStringLiteral("KELPA.INI"),
                  "Language=english\r\nBackground=picture.png\r\nUserIcon=picture.png\r\n");
        MsgBoxScript boxes;
        QVERIFY(!StartProgram());
        KELPA_VERIFY_MSGBOXES(boxes);
        FormKelpa& form = FormKelpa::Instance();
        QCOMPARE(!form.ImageUserIcon.isNull(), shown);
        QCOMPARE(!form.MdiArea()->background().texture().isNull(), shown);
        // The form is one instance for all tests, so its background is cleared here and the
        // picture does not carry into later tests.
        form.MdiArea()->setBackground(QBrush());
        platform::ReleaseLockFile();
    }

    void aFirstStartArmsTheAssistant()
    {
        EnterFreshFolder(QStringLiteral("first"));
        WriteFile(QStringLiteral("KELPA.INI"), "Language=english\r\n");
        MsgBoxScript boxes;
        QVERIFY(!StartProgram());
        // The timer is turned off again so that later tests do not see it armed.
        QVERIFY(FormKelpa::Instance().TimerAssistant.Enabled());
        FormKelpa::Instance().TimerAssistant.setEnabled(false);
        platform::ReleaseLockFile();
    }

    void aMissingTaskArgumentIsReportedAndStartUpGoesOn()
    {
        EnterFreshFolder(QStringLiteral("task-missing"));
        WriteFile(QStringLiteral("KELPA.INI"), "Language=english\r\n");
        MsgBoxScript boxes;
        // The missing task is named in a style 16 box, yet StartProgram reports that the program
        // goes on.
        boxes.expect(QStringLiteral("Invalid parameter: C:\\nowhere\\x.tsk"), vbOK).withStyle(16);
        QVERIFY(!StartProgram(QStringLiteral("C:\\nowhere\\x.tsk")));
        KELPA_VERIFY_MSGBOXES(boxes);
        // The path is kept as the task and shown in square brackets at the end of the title.
        QCOMPARE(KELPA::TaskFile, QStringLiteral("C:\\nowhere\\x.tsk"));
        QVERIFY(
            FormKelpa::Instance().windowTitle().endsWith(QStringLiteral(" [C:\\nowhere\\x.tsk]")));
        KELPA::TaskFile.clear();
        platform::ReleaseLockFile();
    }

    // An empty input list leaves its box disabled. One record enables it, with the tooltip
    // LanguageText[226] followed by the list name. Each start releases its lock before the next
    // folder.
    void theInputListIsOfferedOnlyWhenItHoldsSomething()
    {
        EnterFreshFolder(QStringLiteral("input-list"));
        WriteFile(QStringLiteral("KELPA.INI"), "Language=english\r\nInputFile=LIST.INP\r\n");
        WriteFile(QStringLiteral("LIST.INP"), "");
        MsgBoxScript boxes;
        QVERIFY(!StartProgram());
        QVERIFY(!FormKelpa::Instance().CheckListe->isEnabled());
        platform::ReleaseLockFile();

        EnterFreshFolder(QStringLiteral("input-list-full"));
        WriteFile(QStringLiteral("KELPA.INI"), "Language=english\r\nInputFile=LIST.INP\r\n");
        WriteFile(QStringLiteral("LIST.INP"), "http://a/\r\na.htm\r\n");
        QVERIFY(!StartProgram());
        QVERIFY(FormKelpa::Instance().CheckListe->isEnabled());
        QCOMPARE(FormKelpa::Instance().CheckListe->toolTip(),
                 KELPA::LanguageText[226] + QStringLiteral("LIST.INP"));
        platform::ReleaseLockFile();
    }
};

KELPA_TEST_MAIN(TestStartup)
#include "test_startup.moc"
