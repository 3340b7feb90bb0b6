// The main window's commands: which entries a run disables, files dropped on
// the window, the toggles, the clear commands, the recent pages, the chooser
// and the assistant questions, the pop-up window and its clipboard copy.

#include "main/FormInfo.h"
#include "main/FormKelpa.h"
#include "main/FormKontext.h"
#include "main/Kelpa.h"
#include "platform/files/Files.h"
#include "platform/forms/Twips.h"
#include "platform/shell/Desktop.h"
#include "preview/FormPreview.h"
#include "tests/main/RunFixture.h"
#include "tests/support/CaptionFit.h"
#include "tests/support/ChooseScript.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/MsgBoxScript.h"
#include "tests/support/TestMain.h"
#include "texts/Sprache.h"
#include "tools/FormAssistant.h"
#include "transfer/FormHTTP.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

using namespace testsupport;
using namespace KELPA;

namespace {

// Drops the file name of the current folder onto the main window.
void Drop(const QString& name)
{
    // A drag-enter is sent before the drop, with the same data and point, as a real drag does it.
    // QCoreApplication::sendEvent delivers both at once, so the window has handled the file by the
    // time Drop returns.
    QMimeData data;
    // The dropped URL is the absolute path of the name in the current folder; a file that a test
    // writes with WriteFile is therefore found under the same name.
    data.setUrls({QUrl::fromLocalFile(QDir::current().absoluteFilePath(name))});
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&FormKelpa::Instance(), &enter);
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&FormKelpa::Instance(), &drop);
}

// Builds the backslash-separated path that the program keeps for a file in the current folder, so
// tests can compare TaskFile, InputFile, Page and chooser paths against it; Here("job.tsk") is
// platform::CurDir() followed by "\job.tsk".
QString Here(const QString& name)
{
    return platform::CurDir() + QStringLiteral("\\") + name;
}

// Looks up a main-window menu action by its object name through MenuEntry; every caller
// dereferences the result at once, so the name must be one the window has.
QAction* Entry(const QString& name)
{
    return FormKelpa::Instance().MenuEntry(name.toLatin1().constData());
}

} // namespace

// Qt Test runs each private slot in the order declared, and runs a slot once per row of its _data
// companion. The program's windows and globals are singletons shared by every slot, so several
// tests put back what they changed (checked boxes, enabled entries, language, hooks) before they
// end.
class TestCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the first test, so every slot starts with the program already started.
    void initTestCase() { StartOnce(); }

    // In no menu do two entries share an access key, in either language.
    void menuAccessKeysDiffer_data() { LanguageRows(); }
    // Runs once per language row from LanguageRows; each row starts the program afresh in its own
    // folder, so the menus carry that language's captions.
    void menuAccessKeysDiffer()
    {
        QFETCH(QString, language);
        // Each language gets its own folder, so one row's KELPA.INI and lock file cannot affect
        // the other.
        EnterFreshFolder(QStringLiteral("menus-") + language);
        WriteFile(QStringLiteral("KELPA.INI"),
                  "Language=" + language.toLatin1() + "\r\nDepth=1\r\n");
        // The test expects StartProgram to return false here, with the freshly written settings.
        QVERIFY(!StartProgram());
        // Gives up the lock that this start took, so the StartOnce below can start again.
        platform::ReleaseLockFile();
        QStringList shared;
        // Checks each QMenu child separately, because access keys only have to differ within one
        // menu.
        for (const QMenu* menu : FormKelpa::Instance().findChildren<QMenu*>()) {
            QStringList captions;
            // Hidden entries are left out, as they cannot be chosen by their key.
            for (const QAction* entry : menu->actions())
                if (entry->isVisible())
                    captions << entry->text();
            shared << SharedAccessKeys(captions);
        }
        // Restarts the shared program before the check, so later tests run on a started program
        // even when this one fails and returns early.
        StartOnce();
        QVERIFY2(shared.isEmpty(), qPrintable(shared.join(QLatin1Char('\n'))));
    }

    // Ctrl+X is the Exit entry's key: it goes to the menu while the entry is
    // enabled, and to the text box (cut) while it is not.
    void menuKeysComeBeforeEditingKeys()
    {
        // The form is shown and made active so that Ctrl+X is resolved as a window shortcut, as it
        // would be for a user.
        EnterTestFolder();
        FormKelpa& form = FormKelpa::Instance();
        FormHTTP& http = FormHTTP::Instance();
        form.show();
        QApplication::setActiveWindow(&form);
        // The address box gets the focus with all of its text selected, so a cut would empty it;
        // an unchanged text therefore proves the key went to the menu.
        http.Text1->setEnabled(true);
        http.Text1->setText(QStringLiteral("http://site/"));
        http.Text1->setFocus();
        http.Text1->selectAll();
        // Set to 0 before the Exit entry is reached, as the test needs it for this check.
        IdleExit = 0;
        Entry(QStringLiteral("MenuExit"))->setEnabled(true);
        form.CommandExit->setEnabled(true);
        {
            // With the entry enabled, Ctrl+X must open the exit question. Answering No keeps the
            // program running for the rest of the tests.
            MsgBoxScript boxes;
            boxes.expect(QStringLiteral("Exit the program?"), platform::vbNo,
                         MsgBoxScript::Match::Contains);
            QTest::keyClick(http.Text1, Qt::Key_X, Qt::ControlModifier);
            KELPA_VERIFY_MSGBOXES(boxes);
        }
        QCOMPARE(http.Text1->text(), QStringLiteral("http://site/"));
        // With the entry disabled, the same key falls through to the line edit, and its standard
        // cut empties the selection.
        Entry(QStringLiteral("MenuExit"))->setEnabled(false);
        http.Text1->selectAll();
        QTest::keyClick(http.Text1, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(http.Text1->text(), QString());
        // Re-enabled, because the entry's enabled state is shared with later tests.
        Entry(QStringLiteral("MenuExit"))->setEnabled(true);
    }

    // File > Open... and its key Ctrl+O take the chosen local page as the
    // start URL of a new search.
    void openTakesAChosenPage_data()
    {
        // Runs the same check twice: once through the menu action and once through its Ctrl+O
        // shortcut.
        QTest::addColumn<bool>("byKey");
        QTest::newRow("menu entry") << false;
        QTest::newRow("Ctrl+O") << true;
    }
    void openTakesAChosenPage()
    {
        QFETCH(bool, byKey);
        EnterTestFolder();
        FormKelpa& form = FormKelpa::Instance();
        FormHTTP& http = FormHTTP::Instance();
        form.show();
        QApplication::setActiveWindow(&form);
        Entry(QStringLiteral("MenuOpen"))->setEnabled(true);
        // OptionContinue is checked and Text2 is given a value beforehand, so the test can see
        // that a chosen page switches to a new search and clears the second field.
        form.OptionContinue->setChecked(true);
        http.Text1->setText(QStringLiteral("http://site/"));
        http.Text2->setText(QStringLiteral("index.html"));
        // The chooser must be opened with this title and filter; the script answers with the path
        // of page.html in the current folder.
        ChooseScript choosers;
        choosers.expectPath(Here(QStringLiteral("page.html")))
            .withTitle(LanguageText[33])
            .withFilter(QStringLiteral("*.htm;*.html;*.shtml;*.map"));
        if (byKey)
            QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
        else
            Entry(QStringLiteral("MenuOpen"))->trigger();
        KELPA_VERIFY_CHOOSERS(choosers);
        QCOMPARE(http.Text1->text(), Here(QStringLiteral("page.html")));
        QCOMPARE(http.Text2->text(), QString());
        QVERIFY(form.OptionNew->isChecked());
        // ChosenPath must be empty afterwards, so the chosen path is not left behind for a later
        // chooser.
        QVERIFY(ChosenPath.isEmpty());
    }

    // Help > Info shows the about window and returns at once.
    void infoShowsTheAboutWindow()
    {
        FormInfo& info = FormInfo::Instance();
        // Unloads first, so that Visible() can only be true because of this trigger.
        info.Unload();
        Entry(QStringLiteral("MenuInfo"))->trigger();
        QVERIFY(info.Visible());
        // Unloaded again, so the about window is not left open for later tests.
        info.Unload();
    }

    // One row per entry: whether it must be enabled while idle, and whether it must be enabled
    // during a run. MenuExit, for example, stays enabled in both, while MenuCancel is enabled only
    // during a run.
    void enabledWhileIdleAndRunning_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("idle");
        QTest::addColumn<bool>("running");
        const std::tuple<const char*, bool, bool> rows[] = {
            {"MenuNew", true, false},       {"MenuOpen", true, false},
            {"MenuStart", true, false},     {"MenuCancel", false, true},
            {"MenuStop", false, true},      {"MenuChooseInputfile", true, false},
            {"MenuOpenTask", true, false},  {"MenuSaveTask", true, false},
            {"MenuAssistant", true, false}, {"MenuClearGenerated", true, false},
            {"MenuExit", true, true},       {"MenuSaveSettings", true, true},
            {"MenuHTTP", true, true},       {"MenuOptions", true, true},
            {"MenuEdit", true, true},       {"MenuPreview", true, true},
            {"MenuAlign", true, true},      {"MenuHide", true, true},
            {"MenuMemo", true, true},       {"MenuLicense", true, true},
            {"MenuWebPage", true, true},    {"MenuInfo", true, true},
        };
        for (const auto& [entry, idle, running] : rows)
            QTest::newRow(entry) << QString::fromLatin1(entry) << idle << running;
    }
    void enabledWhileIdleAndRunning()
    {
        QFETCH(QString, entry);
        QFETCH(bool, idle);
        QFETCH(bool, running);
        // Depth 0 with the site from LevelSite gives a run that hands over at least one URL to the
        // transfer, so the during hook runs.
        PrepareRun(Url(QStringLiteral("index.html")), 0);
        TransferDouble transfer(LevelSite());
        // Starts at -1, so a run that never reached the transfer matches neither 0 nor 1 and the
        // comparison fails.
        int duringRun = -1;
        // The hook runs inside the transfer, while the run is in progress, so it reads the entry's
        // state as it is during the run.
        transfer.during = [&](const QString&) { duringRun = Entry(entry)->isEnabled() ? 1 : 0; };
        QVERIFY(!StartRun());
        QCOMPARE(duringRun, running ? 1 : 0);
        // After StartRun returns the run is over, so the entry must be back in its idle state.
        QCOMPARE(Entry(entry)->isEnabled(), idle);
    }

    // Only .TSK and .INP files count, compared case-blind; a drop during a run
    // is ignored, as the entries that load them are disabled then.
    void dropOnWindow_data()
    {
        // Expected TaskFile and InputFile after the drop. An empty task means TaskFile stays
        // empty; KELPA.INP means InputFile stays at its plain default name.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("duringRun");
        QTest::addColumn<QString>("task");  // TaskFile afterwards
        QTest::addColumn<QString>("input"); // InputFile afterwards
        QTest::newRow("task, lower case") << "job.tsk" << false << "job.tsk"
                                          << "KELPA.INP";
        QTest::newRow("input list") << "list.INP" << false << ""
                                    << "list.INP";
        QTest::newRow("text file ignored") << "notes.txt" << false << ""
                                           << "KELPA.INP";
        QTest::newRow("task during a run") << "job.tsk" << true << ""
                                           << "KELPA.INP";
        QTest::newRow("list during a run") << "list.INP" << true << ""
                                           << "KELPA.INP";
    }
    void dropOnWindow()
    {
        QFETCH(QString, name);
        QFETCH(bool, duringRun);
        QFETCH(QString, task);
        QFETCH(QString, input);
        PrepareRun(Url(QStringLiteral("index.html")), 0);
        // Cleared so that a value left over from an earlier row cannot satisfy the comparison.
        TaskFile.clear();
        // INP names get a list of two records; any other name gets a one-line setting. A Depth of
        // 3 afterwards then proves that a dropped task was actually read.
        WriteFile(name, name.endsWith(QStringLiteral("INP")) ? Records({"a.html", "b.html"})
                                                             : QByteArray("Depth=3\r\n"));
        if (duringRun) {
            // The transfer double lives only inside this block; the drop happens from within the
            // transfer, while the entries that load files are disabled.
            TransferDouble transfer(LevelSite());
            transfer.during = [&](const QString&) { Drop(name); };
            QVERIFY(!StartRun());
        } else {
            Drop(name);
        }
        // An expected full path is built with Here, because the program stores the dropped file
        // with its folder. "job.tsk" is expected as platform::CurDir() followed by "\job.tsk".
        QCOMPARE(TaskFile, task.isEmpty() ? task : Here(task));
        QCOMPARE(InputFile, input == QStringLiteral("KELPA.INP") ? input : Here(input));
        if (!task.isEmpty())
            QCOMPARE(Depth, int16_t(3));
        // The list option is expected to be checked only when an INP file was taken outside a run,
        // as in the "input list" row.
        QCOMPARE(FormKelpa::Instance().CheckListe->isChecked(), !duringRun && name.endsWith("INP"));
        // Unchecked again, so the next row starts from the same state.
        FormKelpa::Instance().CheckListe->setChecked(false);
    }

    // Each toggle flips once, whether called from code or clicked in the menu.
    void toggles_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("fromMenu");
        // Two rows per toggle, one calling its _Click handler directly and one triggering the menu
        // action, so both paths are checked to flip exactly once.
        for (const char* entry : {"MenuToolbar", "MenuProtocol", "MenuSaveSettingsAutomatically"}) {
            QTest::addRow("%s called", entry) << QString::fromLatin1(entry) << false;
            QTest::addRow("%s clicked", entry) << QString::fromLatin1(entry) << true;
        }
    }
    void toggles()
    {
        QFETCH(QString, entry);
        QFETCH(bool, fromMenu);
        FormKelpa& form = FormKelpa::Instance();
        // Pairs each toggle with the panel it shows, if any, and a reference to its global flag.
        // SaveSettingsAutomatically has no panel, so the panel check is skipped for it.
        const auto state = [&]() -> std::pair<QWidget*, int16_t&> {
            if (entry == QStringLiteral("MenuToolbar"))
                return {form.PictureButtons, ShowToolbar};
            if (entry == QStringLiteral("MenuProtocol"))
                return {form.PictureList, ShowProtocol};
            return {nullptr, SaveSettingsAutomatically};
        };
        QAction* action = Entry(entry);
        // Both the action and the flag start as on, so the first flip must give off and the second
        // must give on again. Each row therefore ends with the toggle shown, as later tests
        // expect.
        action->setChecked(true);
        state().second = 1;
        for (const bool expected : {false, true}) {
            if (fromMenu)
                action->trigger();
            else if (entry == QStringLiteral("MenuToolbar"))
                form.MenuToolbar_Click();
            else if (entry == QStringLiteral("MenuProtocol"))
                form.MenuProtocol_Click();
            else
                form.MenuSaveSettingsAutomatically_Click();
            QCOMPARE(action->isChecked(), expected);
            QCOMPARE(state().second, int16_t(expected ? 1 : 0));
            // A toggle with a panel must hide it exactly when its flag is 0.
            if (QWidget* panel = state().first)
                QCOMPARE(panel->isHidden(), !expected);
        }
    }

    void clearStatus()
    {
        PrepareRun(QString(), 0);
        FormKelpa& form = FormKelpa::Instance();
        // Non-zero counters, with the entry enabled, so that the reset and the disabling of the
        // entry can both be seen.
        FilesLoaded = 4;
        FilesKept = 2;
        BytesLoaded = 5000;
        BytesKept = 100;
        Entry(QStringLiteral("MenuClearStatus"))->setEnabled(true);
        form.MenuClearStatus_Click();
        QCOMPARE(FilesLoaded + FilesKept, 0);
        QCOMPARE(BytesLoaded + BytesKept, int64_t(0));
        QVERIFY(!Entry(QStringLiteral("MenuClearStatus"))->isEnabled());
        // The reset is written to KELPA.LOG as a marker line followed by a blank line.
        QVERIFY(Log().endsWith("*** Status reset ***\r\n\r\n"));
    }

    // The list empties, KELPA.LOG stays, the clear button moves back.
    void clearProtocol()
    {
        PrepareRun(QString(), 0);
        FormKelpa& form = FormKelpa::Instance();
        // Twelve lines, so the list is not empty before the clear.
        for (int i = 0; i < 12; ++i)
            form.logging(QStringLiteral("line %1").arg(i));
        // A snapshot of KELPA.LOG, so the test can show that clearing the list leaves the file
        // byte for byte unchanged.
        const QByteArray log = Log();
        Entry(QStringLiteral("MenuClearProtocol"))->setEnabled(true);
        form.CommandClearProtocol->click();
        QCOMPARE(form.ListLogging->count(), 0);
        QCOMPARE(LogLineCount, int16_t(0));
        QVERIFY(!Entry(QStringLiteral("MenuClearProtocol"))->isEnabled());
        // The expected left edge is Width() - 430, passed through ToPixels and back through
        // ToTwips before the comparison.
        QCOMPARE(platform::Place(form.CommandClearProtocol).Left,
                 platform::ToTwips(platform::ToPixels(form.Width() - 430)));
        QCOMPARE(Log(), log);
    }

    void clearRecentPages_data()
    {
        // An answer of 0 means no question is expected. Kept lists the expected file for recent
        // slots 1 to 3, where empty means the slot is cleared.
        QTest::addColumn<bool>("all");
        QTest::addColumn<int>("answer"); // 0: no question
        QTest::addColumn<QStringList>("kept");
        // The rebuilt menu moves the remaining pages up.
        QTest::newRow("inactive") << false << 0 << QStringList{"p1.htm", "p3.htm", ""};
        QTest::newRow("all, yes") << true << int(platform::vbYes) << QStringList{"", "", ""};
        // Answering No to the remove-all question leaves all three slots untouched, the missing
        // page included.
        QTest::newRow("all, no") << true << int(platform::vbNo)
                                 << QStringList{"p1.htm", "gone.htm", "p3.htm"};
    }
    void clearRecentPages()
    {
        QFETCH(bool, all);
        QFETCH(int, answer);
        QFETCH(QStringList, kept);
        EnterTestFolder();
        FormKelpa& form = FormKelpa::Instance();
        WriteFile(QStringLiteral("p1.htm"), "<html>1</html>");
        WriteFile(QStringLiteral("p3.htm"), "<html>3</html>");
        // Every slot is emptied first, so slots beyond 3 left by earlier tests cannot enter the
        // rebuilt menu.
        Page.fill(QString());
        Page[1] = Here(QStringLiteral("p1.htm"));
        Page[2] = Here(QStringLiteral("gone.htm"));
        Page[3] = Here(QStringLiteral("p3.htm"));
        // Rebuilds the recent-pages menu from Page before the clear command runs.
        form.URLListe(1);
        MsgBoxScript boxes;
        // The question is scripted only for the remove-all rows; the inactive row must ask
        // nothing.
        if (answer != 0)
            boxes.expect(QStringLiteral("Remove all Entries?"), answer)
                .withStyle(292)
                .withTitle(QStringLiteral("Kelpa"));
        if (all)
            form.MenuClearAll_Click();
        else
            form.MenuClearInactive_Click();
        KELPA_VERIFY_MSGBOXES(boxes);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(Page[i + 1], kept[i].isEmpty() ? QString() : Here(kept[i]));
    }

    // A recent page, the web page or the licence the desktop cannot open is
    // told in a box.
    void openPages_data()
    {
        // An empty command opens recent page 2 through MenuURLListe_Click(2). The result is what
        // the shell hook returns. The style of the box is checked only when a box is expected.
        QTest::addColumn<QString>("command"); // empty: recent page 2
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("told"); // the box's text; empty: none
        QTest::addColumn<int>("style");
        const QString noBrowser = QStringLiteral("Could not start Internet Browser.");
        const QString web = QStringLiteral("MenuWebPage");
        const QString licence = QStringLiteral("MenuLicense");
        QTest::newRow("recent page opened")
            << QString() << int(platform::SE_STARTED) << QString() << 0;
        QTest::newRow("recent page, no program")
            << QString() << int(platform::SE_ERR_NOASSOC) << noBrowser << 48;
        // A recent page that reports file-not-found is expected to show no box at all, unlike the
        // web page and the licence.
        QTest::newRow("recent page, missing")
            << QString() << int(platform::SE_ERR_FNF) << QString() << 0;
        QTest::newRow("web page opened") << web << int(platform::SE_STARTED) << QString() << 0;
        QTest::newRow("web page, missing") << web << int(platform::SE_ERR_FNF) << noBrowser << 48;
        QTest::newRow("licence opened") << licence << int(platform::SE_STARTED) << QString() << 0;
        QTest::newRow("licence, no program")
            << licence << int(platform::SE_ERR_NOASSOC) << noBrowser << 48;
        // Only the licence has its own message for a missing file, with a different style from the
        // browser message.
        QTest::newRow("licence, missing") << licence << int(platform::SE_ERR_FNF)
                                          << QStringLiteral("LICENSE.HTM: File not found!") << 16;
    }
    void openPages()
    {
        QFETCH(QString, command);
        QFETCH(int, result);
        QFETCH(QString, told);
        QFETCH(int, style);
        // Gives slot 2 a known path, so the recent-page rows can check which file went to the
        // shell.
        Page[2] = QStringLiteral("C:\\site\\index.htm");
        QString opened;
        // The hook records the file it was asked to open and returns the row's scripted result
        // instead of opening anything; the previous hook is kept so it can be put back.
        const auto previous =
            platform::SetShellExecuteHook([&](const QString& file, const QString&) {
                opened = file;
                return result;
            });
        MsgBoxScript boxes;
        if (!told.isEmpty())
            boxes.expect(told, platform::vbOK).withStyle(style);
        if (command.isEmpty())
            FormKelpa::Instance().MenuURLListe_Click(2);
        else
            Entry(command)->trigger();
        // The previous hook is restored before any check, so a failing check, which returns early,
        // cannot leave the test hook installed for later tests.
        platform::SetShellExecuteHook(previous);
        KELPA_VERIFY_MSGBOXES(boxes);
        if (command.isEmpty())
            QCOMPARE(opened, Page[2]);
        else if (command == QLatin1String("MenuWebPage"))
            QCOMPARE(opened, QStringLiteral("http://www.kelpa.example/"));
        // ApiResult must hold the shell result in every row, whether or not a box was shown.
        QCOMPARE(ApiResult, result);
    }

    // Every document a help command opens from the program's folder lies
    // beside the built program, in both languages.
    void helpPagesLieBesideTheProgram_data() { testsupport::LanguageRows(); }
    void helpPagesLieBesideTheProgram()
    {
        QFETCH(QString, language);
        // Loads the row's language texts first, since the documents opened can depend on the
        // language.
        TexteLaden(language);
        QStringList opened;
        const auto previous =
            platform::SetShellExecuteHook([&](const QString& file, const QString&) {
                opened << file;
                return int(platform::SE_STARTED);
            });
        // Both commands are triggered with a hook that reports success, so no box interrupts them
        // and every path they open is collected.
        for (const char* command : {"MenuLicense", "MenuWebPage"})
            Entry(QString::fromLatin1(command))->trigger();
        platform::SetShellExecuteHook(previous);
        // English is loaded again, because the texts are global and the other tests compare
        // English wording.
        TexteLaden(QStringLiteral("english"));
        // The program folder in backslash form, which is the form in which the commands pass a
        // local document.
        const QString here = platform::FromLinuxPath(QCoreApplication::applicationDirPath());
        QStringList missing;
        for (const QString& document : opened) {
            // Anything not under the program folder is skipped. A document at the program folder
            // followed by "\x.htm" is looked up as x.htm in KELPA_PROGRAM_FOLDER.
            if (!document.startsWith(here + QLatin1Char('\\')))
                continue; // a web address
            const QString name = document.mid(here.size() + 1);
            if (!QFileInfo(QStringLiteral(KELPA_PROGRAM_FOLDER "/") + name).isFile())
                missing << name;
        }
        // At least one document must have been opened, so that an empty loop cannot pass.
        QVERIFY(!opened.isEmpty());
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }

    // A prepared completion is given up only on Yes; the chooser's path is
    // taken as the input file and cleared.
    void questionsBeforeCompletionIsLost_data()
    {
        QTest::addColumn<bool>("assistant");
        QTest::addColumn<int>("answer");
        QTest::newRow("assistant, yes") << true << int(platform::vbYes);
        QTest::newRow("assistant, no") << true << int(platform::vbNo);
        QTest::newRow("input file, yes") << false << int(platform::vbYes);
        QTest::newRow("input file, no") << false << int(platform::vbNo);
    }
    void questionsBeforeCompletionIsLost()
    {
        QFETCH(bool, assistant);
        QFETCH(int, answer);
        // A start URL with OptionContinue checked sets up a completion that both commands must ask
        // about before they discard it.
        PrepareRun(QStringLiteral("http://site/index.html"), 0);
        FormKelpa& form = FormKelpa::Instance();
        WriteFile(QStringLiteral("other.inp"), Records({"a.html"}));
        form.OptionContinue->setChecked(true);
        MsgBoxScript boxes;
        ChooseScript choosers;
        // The assistant, once shown, is cancelled at its first step.
        ModalAnswer cancelled("FormAssistant", [](platform::Form&) {
            FormAssistant::Instance().CommandBack_Click();
        });
        // The chooser is expected only when the input-file command is answered Yes; after No it
        // must not open.
        if (!assistant && answer == platform::vbYes)
            choosers.expectPath(Here(QStringLiteral("other.inp"))).withTitle(LanguageText[68]);
        boxes
            .expect(QStringLiteral("Do you want to Continue?"), answer,
                    MsgBoxScript::Match::Contains)
            .withStyle(68)
            .withTitle(assistant ? QStringLiteral("Kelpa Assistant")
                                 : QStringLiteral("Kelpa [Choose Input File...]"));
        if (assistant)
            form.MenuAssistant_Click();
        else
            form.MenuChooseInputFile_Click();
        KELPA_VERIFY_MSGBOXES(boxes);
        KELPA_VERIFY_CHOOSERS(choosers);
        const bool yes = answer == platform::vbYes;
        // The assistant must appear only after Yes to its question, and must not be left open
        // either way.
        QCOMPARE(cancelled.shown(), assistant && yes ? 1 : 0);
        QVERIFY(!cancelled.leftOpen());
        // Only the assistant's Yes clears the continue option and the address. The input-file
        // command keeps OptionContinue checked even after Yes.
        QCOMPARE(form.OptionContinue->isChecked(), !yes || !assistant);
        if (assistant)
            QCOMPARE(FormHTTP::Instance().Text1->text().isEmpty(), yes);
        else
            QCOMPARE(InputFile,
                     yes ? Here(QStringLiteral("other.inp")) : QStringLiteral("KELPA.INP"));
        QVERIFY(ChosenPath.isEmpty());
        // Unchecked, so the list option taken with a new input file does not reach the next test.
        form.CheckListe->setChecked(false);
    }

    // The work files go (KELPA.GOT only when pages are not refreshed); the
    // start modes are closed. The exit is kept disabled so the test goes on.
    void clearGenerated_data()
    {
        QTest::addColumn<int>("refresh");
        QTest::newRow("got removed") << 0;
        QTest::newRow("got kept when refreshing") << 1;
    }
    void clearGenerated()
    {
        QFETCH(int, refresh);
        PrepareRun(QString(), 0);
        FormKelpa& form = FormKelpa::Instance();
        RefreshHTML = int16_t(refresh);
        // Gives each work file some content, so that its removal, and not an absence, is what the
        // checks see.
        for (const char* name : {"KELPA.NOT", "KELPA.BAK", "KELPA.GOT", "KELPA.LOG", "KELPA.INP"})
            WriteFile(QLatin1String(name), "x\r\n");
        form.CommandExit->setEnabled(false);
        form.MenuClearGenerated_Click();
        form.CommandExit->setEnabled(true);
        // KELPA.GOT is kept only when RefreshHTML is 1. KELPA.INP is always kept, and the other
        // three work files always go.
        QCOMPARE(platform::FileExists(QStringLiteral("KELPA.GOT")), refresh == 1);
        for (const char* name : {"KELPA.NOT", "KELPA.BAK", "KELPA.LOG"})
            QVERIFY(!platform::FileExists(QLatin1String(name)));
        QVERIFY(platform::FileExists(QStringLiteral("KELPA.INP")));
        QVERIFY(form.OptionNew->isChecked());
        QVERIFY(!form.OptionNew->isEnabled() && !form.OptionContinue->isEnabled());
        QVERIFY(!Entry(QStringLiteral("MenuClearGenerated"))->isEnabled());
        // The clear must also set TotalsSuppressed to 1.
        QCOMPARE(TotalsSuppressed, int16_t(1));
        // The start options and the entry are enabled again, because the clear left them disabled
        // for later tests.
        form.OptionNew->setEnabled(true);
        form.OptionContinue->setEnabled(true);
        Entry(QStringLiteral("MenuClearGenerated"))->setEnabled(true);
    }

    // Only one preview is open: switching the kind replaces the open one.
    void previewKindSwitch()
    {
        FormKelpa& form = FormKelpa::Instance();
        QAction* top = Entry(QStringLiteral("MenuPreviewTop"));
        // Both the check mark and PreviewTop are set to off, so MenuPreview_Click opens the normal
        // preview.
        top->setChecked(false);
        PreviewTop = 0;
        form.MenuPreview_Click();
        QCOMPARE(PreviewOpen, int16_t(1));
        // Switching to the top kind closes the open normal preview and opens the top one; the
        // second trigger switches back the same way.
        top->trigger();
        QVERIFY(top->isChecked());
        QCOMPARE(PreviewTop, int16_t(1));
        QCOMPARE(PreviewOpen, int16_t(0));
        QCOMPARE(PreviewTopOpen, int16_t(1));
        top->trigger();
        QCOMPARE(PreviewTop, int16_t(0));
        QCOMPARE(PreviewOpen, int16_t(1));
        QCOMPARE(PreviewTopOpen, int16_t(0));
        // The preview is unloaded, so no preview is left open for the tests that follow.
        FormPreview::Instance().Unload();
    }

    // After a first start the assistant timer runs the assistant command.
    void assistantTimerAsksFirst()
    {
        PrepareRun(QStringLiteral("http://site/index.html"), 0);
        FormKelpa& form = FormKelpa::Instance();
        form.OptionContinue->setChecked(true);
        MsgBoxScript boxes;
        boxes
            .expect(QStringLiteral("Do you want to Continue?"), platform::vbNo,
                    MsgBoxScript::Match::Contains)
            .withStyle(68);
        // Firing the enabled timer runs the assistant command as if it had elapsed. It must then
        // disable itself, so it fires only once.
        form.TimerAssistant.setEnabled(true);
        form.TimerAssistant.fire();
        KELPA_VERIFY_MSGBOXES(boxes);
        QVERIFY(!form.TimerAssistant.Enabled());
        // KELPA.INI must hold exactly this one line, so the timer records that the assistant was
        // offered and writes no other setting.
        QCOMPARE(ReadFile(QStringLiteral("KELPA.INI")), QByteArray("AssistantOffered=1\r\n"));
        // Answering No to the question keeps the prepared continuation, so OptionContinue stays
        // checked.
        QVERIFY(form.OptionContinue->isChecked());
    }

    void newSearch()
    {
        PrepareRun(QStringLiteral("http://site/old.html"), 0);
        FormKelpa& form = FormKelpa::Instance();
        form.OptionContinue->setChecked(true);
        Entry(QStringLiteral("MenuNew"))->trigger();
        QVERIFY(form.OptionNew->isChecked());
        QCOMPARE(FormHTTP::Instance().Text1->text(), QStringLiteral("http://"));
        QCOMPARE(FormHTTP::Instance().Text1->cursorPosition(), 7);
    }

    void saveSettings()
    {
        PrepareRun(QString(), 0);
        Depth = 4;
        Entry(QStringLiteral("MenuSaveSettings"))->trigger();
        // The saved file must contain the Depth that was just set.
        QVERIFY(ReadFile(QStringLiteral("KELPA.INI")).contains("Depth=4"));
        // The log line with two spaces before the file name must be the last line of the log.
        QVERIFY(Log().endsWith("Saved to  KELPA.INI\r\n"));
    }

    // Enter on the functions panel starts a run only while CommandStart is enabled.
    void enterKeyStarts_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("start enabled") << true;
        QTest::newRow("start disabled") << false;
    }
    void enterKeyStarts()
    {
        QFETCH(bool, enabled);
        PrepareRun(Url(QStringLiteral("index.html")), 0);
        FormKelpa& form = FormKelpa::Instance();
        TransferDouble transfer(LevelSite());
        // Return pressed on the functions panel must reach the transfer only while CommandStart is
        // enabled; with it disabled nothing is fetched.
        form.CommandStart->setEnabled(enabled);
        QTest::keyClick(form.PictureFunctions, Qt::Key_Return);
        QCOMPARE(transfer.fetched.isEmpty(), !enabled);
        // CommandStart is enabled again for the tests that follow.
        form.CommandStart->setEnabled(true);
    }

    void logShownInEditorWhenNotEmpty()
    {
        PrepareRun(QString(), 0);
        int shown = 0;
        // Counts the editor calls and reports success only for KELPA.LOG, so a call with any other
        // path would give a different result.
        platform::SetTextEditorHook([&](const QString& path) {
            ++shown;
            return path == QStringLiteral("KELPA.LOG");
        });
        FormKelpa& form = FormKelpa::Instance();
        // With nothing logged since PrepareRun, a double click must not open the editor.
        form.ListLogging_DblClick();
        QCOMPARE(shown, 0);
        form.logging(QStringLiteral("something"));
        form.ListLogging_DblClick();
        // An empty hook removes the test editor before the checks, so a failing check cannot leave
        // it installed.
        platform::SetTextEditorHook({});
        QCOMPARE(shown, 1);
        // A successful editor call is expected to be stored as SE_STARTED in ApiResult.
        QCOMPARE(ApiResult, int32_t(platform::SE_STARTED));
    }

    // A right press on the tool bar at (100, 50) twips: 10 twips right of the
    // window's left edge, 550 below its top; the functions panel adds its top.
    void popUpPlace_data()
    {
        QTest::addColumn<bool>("functions");
        QTest::addColumn<int>("button");
        QTest::newRow("tool bar, right") << false << int(Qt::RightButton);
        QTest::newRow("functions, right") << true << int(Qt::RightButton);
        QTest::newRow("tool bar, left") << false << int(Qt::LeftButton);
    }
    void popUpPlace()
    {
        QFETCH(bool, functions);
        QFETCH(int, button);
        FormKelpa& form = FormKelpa::Instance();
        FormKontext& popUp = FormKontext::Instance();
        popUp.Unload();
        // Both places are set to -1 first, so values left from an earlier pop-up cannot pass the
        // comparisons.
        PopupLeft = PopupTop = -1;
        const auto pressed = Qt::MouseButton(button);
        if (functions)
            form.PictureFunctions_MouseDown(pressed, 100, 50);
        else
            form.PictureButtons_MouseDown(pressed, 100, 50);
        // A left press must not load the pop-up, and then there is no place to check.
        if (pressed != Qt::RightButton) {
            QVERIFY(!popUp.Loaded());
            return;
        }
        // For the functions panel, the panel's own top is added to the expected top.
        const double below = functions ? platform::Place(form.PictureFunctions).Top : 0;
        // The expected place goes through float, so it is compared with the precision in which
        // PopupLeft and PopupTop are held.
        QCOMPARE(PopupLeft, double(float(form.Left() + 10)));
        QCOMPARE(PopupTop, double(float(form.Top() + 550 + below)));
        QVERIFY(popUp.Loaded());
        // The pop-up must open with a height of 975.
        QCOMPARE(popUp.Height(), 975.0);
        popUp.Unload();
    }

    // The pop-up shows the tool bar's state; its press shows it and closes.
    void popUpTogglesToolbar()
    {
        FormKelpa& form = FormKelpa::Instance();
        // Hides the tool bar first if it is shown, so the pop-up's box starts unchecked.
        if (ShowToolbar == 1)
            form.MenuToolbar_Click();
        FormKontext& popUp = FormKontext::Instance();
        popUp.Show();
        QVERIFY(!popUp.Check1->isChecked());
        // A press, not a full click, must be enough to show the tool bar and close the pop-up.
        QTest::mousePress(popUp.Check1, Qt::LeftButton);
        QCOMPARE(ShowToolbar, int16_t(1));
        QVERIFY(!form.PictureButtons->isHidden());
        QVERIFY(!popUp.Loaded());
    }

    // A real right press on the tool bar opens the pop-up; activating the main
    // window closes it again.
    void popUpFromPressAndClosedByActivation()
    {
        FormKelpa& form = FormKelpa::Instance();
        FormKontext& popUp = FormKontext::Instance();
        // A real press in pixels on the tool bar, sent through QTest, so the event reaches the
        // handler along the window's own path.
        QTest::mousePress(form.PictureButtons, Qt::RightButton, {}, QPoint(15, 10));
        QVERIFY(popUp.Loaded());
        QCOMPARE(PopupLeft, double(float(form.Left() + 225 - 90)));
        QCOMPARE(PopupTop, double(float(form.Top() + 150 + 500)));
        // Activation is sent to the main window directly and synchronously, and it must unload the
        // pop-up.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&form, &activate);
        QVERIFY(!popUp.Loaded());
    }

    // Escape closes the pop-up, whichever of its items has the focus.
    void popUpClosedByEscape_data()
    {
        QTest::addColumn<bool>("onItem");
        QTest::newRow("the pop-up") << false;
        QTest::newRow("an item") << true;
    }
    void popUpClosedByEscape()
    {
        QFETCH(bool, onItem);
        FormKontext& popUp = FormKontext::Instance();
        // Opens the pop-up by a right press, so each row starts with it loaded.
        FormKelpa::Instance().PictureButtons_MouseDown(Qt::RightButton, 100, 50);
        QVERIFY(popUp.Loaded());
        // Escape is sent either to the pop-up itself or to its Check2 item.
        QTest::keyClick(onItem ? static_cast<QWidget*>(popUp.Check2) : &popUp, Qt::Key_Escape);
        QVERIFY(!popUp.Loaded());
    }

    void popUpCopiesLogLine_data()
    {
        // A selected line is copied as it stands, spaces included. A line of spaces only, or no
        // selection at all, leaves the clipboard at "before".
        QTest::addColumn<QString>("line"); // empty: none selected
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("line selected") << " copied line "
                                       << " copied line ";
        QTest::newRow("blank line") << "   "
                                    << "before";
        QTest::newRow("nothing selected") << ""
                                          << "before";
    }
    void popUpCopiesLogLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, clipboard);
        FormKelpa& form = FormKelpa::Instance();
        // The log is cleared first, so that only this row's line can be selected.
        form.ClearLog();
        if (!line.isEmpty()) {
            form.ListLogging->addItem(line);
            form.ListLogging->setCurrentRow(0);
        }
        // A known clipboard text, so a copy that did not happen is seen as "before" still being
        // there.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        FormKontext& popUp = FormKontext::Instance();
        popUp.Show();
        // A double click on the pop-up copies the current log line to the clipboard.
        QTest::mouseDClick(&popUp, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
        // The pop-up is unloaded, so it does not stay open for later tests.
        popUp.Unload();
    }
};

KELPA_TEST_MAIN(TestCommands)
#include "test_commands.moc"
