// Task files through the main window: reading one, loading one (also one that
// cannot be read), the open and save commands, the comments window, and the
// scheduler labels and window place that the settings carry.

#include "main/FormComments.h"
#include "main/FormKelpa.h"
#include "main/Kelpa.h"
#include "platform/files/Files.h"
#include "platform/forms/Twips.h"
#include "tests/main/StartupFixture.h"
#include "tests/support/ChooseScript.h"
#include "tests/support/MsgBoxScript.h"
#include "tests/support/TestMain.h"
#include "texts/Sprache.h"
#include "transfer/FormHTTP.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

using namespace testsupport;
using platform::vbNo;
using platform::vbOK;
using platform::vbYes;

namespace {

// Reads a file and splits it on CR LF only, then drops the empty element a closing CR LF leaves,
// so "a\r\nb\r\n" gives {"a", "b"}; a file with LF-only endings comes back as one line.
QStringList Lines(const QString& name)
{
    QStringList lines = QString::fromUtf8(ReadFile(name)).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Gives an empty QString when Lines finds nothing, so a comparison against an expected log line
// fails instead of reading past the end.
QString LastLogLine()
{
    const QStringList lines = Lines(QStringLiteral("KELPA.LOG"));
    return lines.isEmpty() ? QString() : lines.last();
}

// A fresh folder named after the running test, with the task values cleared
// and the scheduler boxes unticked.
FormKelpa& FreshStart()
{
    // The folder name is the test function plus, for data rows, the row tag with blanks turned
    // into dashes, e.g. "unreadableTaskKeepsTheSettings-load-empty", so every row starts in its
    // own folder.
    QString name = QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        name += QLatin1Char('-') + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
    EnterFreshFolder(name);
    // Fill clears every slot, including index 6, which the tests treat as the joined text of all
    // comments.
    KELPA::Comment.fill(QString());
    KELPA::Repeat.clear();
    KELPA::Time.clear();
    KELPA::Start.clear();
    KELPA::UseList = 0;
    KELPA::WindowsShutDown = 0;
    KELPA::TaskURL.clear();
    KELPA::ChosenPath.clear();
    // The form is one shared instance, so a box a previous row ticked would otherwise carry into
    // the next row.
    FormKelpa& form = FormKelpa::Instance();
    for (QCheckBox* box : {form.CheckRepeat, form.CheckDauer, form.CheckStart, form.CheckListe,
                           form.CheckWindowsShutDown})
        box->setChecked(false);
    return form;
}

// With prefix "A" this yields "Comment1=A1\r\n" through "Comment6=A6\r\n", one CR LF terminated
// line per comment.
QByteArray SixComments(const char* prefix)
{
    QByteArray text;
    for (int i = 1; i <= 6; ++i)
        text += "Comment" + QByteArray::number(i) + '=' + prefix + QByteArray::number(i) + "\r\n";
    return text;
}

} // namespace

class TestTaskFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        TexteEnglisch();
        // Set once for the whole class, before any test function runs.
        platform::setTestEnding(true);
    }

    // Values are kept exactly as written, leading and trailing blanks included, while the joined
    // Comment[6] and the log carry the trimmed comments: the all-blank Comment2 gives an empty
    // line, and the absent Comment3 gives none.
    void taskReadsItsOwnKeys()
    {
        FormKelpa& form = FreshStart();
        // The box is enabled first, so whether it ends up ticked depends only on what reading the
        // task does with WindowsShutDown=1 and the Time key.
        form.CheckWindowsShutDown->setEnabled(true);
        WriteFile(QStringLiteral("a.tsk"), "Comment1=  first \r\n"
                                           "Comment2=   \r\n"
                                           "Comment4=fourth\r\n"
                                           "TaskURL= http://h/ \r\n"
                                           "Repeat= 45 min\r\n"
                                           "Time=30 min\r\n"
                                           "Start=2.0 h\r\n"
                                           "UseList=1\r\n"
                                           "WindowsShutDown=1\r\n"
                                           "Depth=3\r\n");
        // UseList=1 enters list mode, which shows the list's first record.
        WriteFile(QStringLiteral("KELPA.INP"), "http://list/\r\nl.htm\r\n");
        // TaskLesen takes the file named by KELPA::TaskFile, so it must be set before the call.
        KELPA::TaskFile = QStringLiteral("a.tsk");
        // No box is expected, so the verify afterwards fails if reading the task raised any
        // message box.
        MsgBoxScript boxes;
        form.TaskLesen();
        KELPA_VERIFY_MSGBOXES(boxes);

        QCOMPARE(KELPA::Depth, int16_t(3));
        QCOMPARE(KELPA::Comment[0], QStringLiteral("  first "));
        QCOMPARE(KELPA::Comment[1], QStringLiteral("   "));
        // Slot 6 ends every joined line with CR LF, including the last one.
        QCOMPARE(KELPA::Comment[6], QStringLiteral("first\r\n\r\nfourth\r\n"));
        QCOMPARE(Lines(QStringLiteral("KELPA.LOG")), (QStringList{"first", "", "fourth"}));
        QCOMPARE(KELPA::TaskURL, QStringLiteral(" http://h/ "));
        // The first line of KELPA.INP, the list's first record URL, appears in the transfer
        // window's address field once list mode is on.
        QCOMPARE(FormHTTP::Instance().Text1->text(), QStringLiteral("http://list/"));
        QVERIFY(form.CheckListe->isChecked());
        // Each present scheduler key both sets the label text and ticks its box.
        QCOMPARE(form.Repeat->text(), QStringLiteral("45 min"));
        QVERIFY(form.CheckRepeat->isChecked());
        QCOMPARE(form.Dauer->text(), QStringLiteral("30 min"));
        QVERIFY(form.CheckDauer->isChecked());
        QCOMPARE(form.Zeit->text(), QStringLiteral("2.0 h"));
        QVERIFY(form.CheckStart->isChecked());
        QVERIFY(form.CheckWindowsShutDown->isChecked());
    }

    // The delay and duration a task gives are the ones the timers count,
    // whatever the settings' scroll bars held before.
    void schedulerTextsOfTheTaskAreUsed_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("label");
        // Only the key the row gives is checked: Start rows check StartInLeft, the Time row checks
        // DurationLeft.
        QTest::addColumn<int>("minutes"); // StartInLeft or DurationLeft
        // A tenth of an hour is 0.1 × 60 = 6 minutes; the label shows it without the leading zero,
        // as ".1 h".
        QTest::newRow("a tenth of an hour") << QByteArray("Start=0.1 h") << ".1 h" << 6;
        // 24 × 60 = 1440 minutes; the label is rewritten with one decimal place, "24.0 h".
        QTest::newRow("a day") << QByteArray("Start=24 h") << "24.0 h" << 1440;
        QTest::newRow("a duration") << QByteArray("Time=90 min") << "90 min" << 90;
    }
    void schedulerTextsOfTheTaskAreUsed()
    {
        QFETCH(QByteArray, line);
        FormKelpa& form = FreshStart();
        // The bars are moved to values that match neither the task nor TimeProcs, so the expected
        // minutes can only come from the task's own line.
        form.VScroll1->setValue(-60);
        form.VScroll2->setValue(-80);
        // TimeProcs names 60 min for the duration and 8.0 h for the delay, so a result of 90 or 6
        // minutes shows the task's Start or Time key won over it.
        WriteFile(QStringLiteral("t.tsk"), line + "\r\nTimeProcs=20 min,60 min,8.0 h\r\n");
        KELPA::TaskFile = QStringLiteral("t.tsk");
        MsgBoxScript boxes;
        form.TaskLesen();
        const bool start = line.startsWith("Start");
        QFETCH(QString, label);
        QCOMPARE((start ? form.Zeit : form.Dauer)->text(), label);
        QFETCH(int, minutes);
        QCOMPARE(int(start ? KELPA::StartInLeft : KELPA::DurationLeft), minutes);
        // Both boxes are unticked again so the timers armed by this row do not stay armed.
        form.CheckStart->setChecked(false);
        form.CheckDauer->setChecked(false);
    }

    // With no Repeat, Time or Start key, the Repeat label still takes the first TimeProcs entry,
    // "5 min", but its box stays unticked, and with no comments the joined slot stays empty.
    void taskWithoutSchedulerKeysKeepsTheBoxes()
    {
        FormKelpa& form = FreshStart();
        WriteFile(QStringLiteral("b.tsk"), "TimeProcs=5 min,90 min,.5 h\r\n");
        KELPA::TaskFile = QStringLiteral("b.tsk");
        MsgBoxScript boxes;
        form.TaskLesen();
        QCOMPARE(form.Repeat->text(), QStringLiteral("5 min"));
        QVERIFY(!form.CheckRepeat->isChecked());
        QVERIFY(!form.CheckWindowsShutDown->isChecked());
        QCOMPARE(KELPA::Comment[6], QString());
    }

    void shutdownBoxShowsWhatWillHappen_data()
    {
        QTest::addColumn<QByteArray>("task");
        QTest::addColumn<bool>("ticked");
        // Both 1 and 2 in the task end up as a ticked box and KELPA::WindowsShutDown of 1, but
        // only when a Time key is present too.
        QTest::newRow("asked with a time")
            << QByteArray("Time=30 min\r\nWindowsShutDown=1\r\n") << true;
        QTest::newRow("run state 2 with a time")
            << QByteArray("Time=30 min\r\nWindowsShutDown=2\r\n") << true;
        // Without a Time key the request is dropped: the box stays unticked and the value is 0.
        QTest::newRow("run state 2 without a time") << QByteArray("WindowsShutDown=2\r\n") << false;
        QTest::newRow("asked without a time") << QByteArray("WindowsShutDown=1\r\n") << false;
    }

    // A task can only ask for a shutdown; it happens exactly when the box says so.
    void shutdownBoxShowsWhatWillHappen()
    {
        QFETCH(QByteArray, task);
        QFETCH(bool, ticked);
        FormKelpa& form = FreshStart();
        WriteFile(QStringLiteral("s.tsk"), task);
        KELPA::TaskFile = QStringLiteral("s.tsk");
        MsgBoxScript boxes;
        form.TaskLesen();
        QCOMPARE(form.CheckWindowsShutDown->isChecked(), ticked);
        // The stored value follows the box, 1 when ticked and 0 otherwise, whatever number the
        // task gave.
        QCOMPARE(KELPA::WindowsShutDown, int16_t(ticked ? 1 : 0));
        // Ticking the duration later does not arm a shutdown the box hides.
        form.CheckDauer->setChecked(true);
        // Ticking the duration afterwards must not revive a request that was dropped, so the value
        // stays zero exactly while the box is unticked.
        QCOMPARE(KELPA::WindowsShutDown == 0, !form.CheckWindowsShutDown->isChecked());
    }

    void positionWiderThanTheScreen()
    {
        FormKelpa& form = FreshStart();
        // The second number, 99999, is wider than any screen; the expectations show it cut to the
        // screen width, while the third and fourth numbers land unchanged as Top 300 and Height
        // 3000.
        WriteFile(QStringLiteral("w.tsk"), "Position=0,99999,300,3000\r\n");
        KELPA::TaskFile = QStringLiteral("w.tsk");
        MsgBoxScript boxes;
        form.TaskLesen();
        QCOMPARE(form.Width(), platform::ScreenWidth());
        QCOMPARE(form.Height(), 3000.0);
        QCOMPARE(form.Top(), 300.0);
    }

    void commentsOfAnEarlierTaskStay()
    {
        FormKelpa& form = FreshStart();
        WriteFile(QStringLiteral("a.tsk"), SixComments("A"));
        WriteFile(QStringLiteral("b.tsk"), "Comment1=B1\r\nComment2=B2\r\n");
        // A caption without a task name, to show that loading appends " [name]" to it.
        form.SetCaption(QStringLiteral("Kelpa - C:\\k\\"));
        // Continue is ticked before loading to show that a loaded task switches the search back to
        // New.
        form.OptionContinue->setChecked(true);
        MsgBoxScript boxes;
        // Loading shows each line of the joined comments in a box whose title carries the task's
        // file name.
        boxes.expect(QStringLiteral("A1\r\nA2\r\nA3\r\nA4\r\nA5\r\nA6\r\n"), vbOK)
            .withStyle(64)
            .withTitle(QStringLiteral("Kelpa [a.tsk]"));
        // b.tsk sets only Comment1 and Comment2, so slots 3 to 6 still hold A3 to A6 from the
        // earlier task.
        boxes.expect(QStringLiteral("B1\r\nB2\r\nA3\r\nA4\r\nA5\r\nA6\r\n"), vbOK)
            .withStyle(64)
            .withTitle(QStringLiteral("Kelpa [b.tsk]"));
        KELPA::TaskFile = QStringLiteral("a.tsk");
        form.TaskLaden();
        KELPA::TaskFile = QStringLiteral("b.tsk");
        form.TaskLaden();
        KELPA_VERIFY_MSGBOXES(boxes);
        QCOMPARE(form.Caption(), QStringLiteral("Kelpa - C:\\k\\ [b.tsk]"));
        QVERIFY(form.OptionNew->isChecked());
        QCOMPARE(LastLogLine(), QStringLiteral("b.tsk loaded."));
        // A successful load writes KELPA.INI, which the failing loads below must not do.
        QVERIFY(QFile::exists(QStringLiteral("KELPA.INI")));
    }

    void unreadableTaskKeepsTheSettings_data()
    {
        // "load" rows call TaskLaden, the rest call TaskLesen; the empty-file case is only run
        // through TaskLaden.
        QTest::addColumn<bool>("load"); // TaskLaden, else TaskLesen
        QTest::addColumn<QString>("kind");
        QTest::newRow("load empty") << true << "empty";
        QTest::newRow("load vanished") << true << "vanished";
        QTest::newRow("load folder") << true << "folder";
        QTest::newRow("read vanished") << false << "vanished";
        QTest::newRow("read folder") << false << "folder";
    }
    void unreadableTaskKeepsTheSettings()
    {
        QFETCH(bool, load);
        QFETCH(QString, kind);
        FormKelpa& form = FreshStart();
        // "vanished" writes nothing, so x.tsk never exists; "folder" puts a directory where the
        // file is expected.
        if (kind == QLatin1String("empty"))
            WriteFile(QStringLiteral("x.tsk"), QByteArray());
        else if (kind == QLatin1String("folder"))
            QDir().mkdir(QStringLiteral("x.tsk"));
        KELPA::TaskFile = QStringLiteral("x.tsk");
        // These values are set before the call so that finding them unchanged afterwards proves
        // nothing was read from the bad file.
        KELPA::Depth = 7;
        KELPA::Directory = QStringLiteral("mine");
        KELPA::Comment[6] = QStringLiteral("old comment\r\n");
        // Cleared so that a ProgramEnded raised by this call can only come from this call.
        platform::clearProgramEnded();
        MsgBoxScript boxes;
        // Ending the program is a failure here: an unreadable task has to be reported and
        // survived.
        try {
            load ? form.TaskLaden() : form.TaskLesen();
        } catch (const platform::ProgramEnded&) {
            QFAIL("the program ended");
        }
        KELPA_VERIFY_MSGBOXES(boxes);
        // The failure is logged as "Error x.tsk!" and no settings file is written.
        QCOMPARE(LastLogLine(), QStringLiteral("Error x.tsk!"));
        QCOMPARE(KELPA::Depth, int16_t(7));
        QCOMPARE(KELPA::Directory, QStringLiteral("mine"));
        QVERIFY(!QFile::exists(QStringLiteral("KELPA.INI")));
    }

    void saveTaskWritesTaskKeysFirst()
    {
        FormKelpa& form = FreshStart();
        // Leading blanks are set on purpose; the saved file has to keep them.
        KELPA::Comment[0] = QStringLiteral("  lead");
        KELPA::Page[1] = QStringLiteral("C:\\a.html");
        form.CheckRepeat->setChecked(true);
        form.Repeat->setText(QStringLiteral("20 min"));
        FormHTTP::Instance().Text1->setText(QStringLiteral(" http://h/ "));
        form.SetCaption(QStringLiteral("Kelpa - C:\\k\\ [old.tsk]"));
        // The save opens the comments window; this zero-delay timer runs once control is back in
        // the event loop, types into the second field and presses the button that stores the
        // comments, letting the save go on.
        QTimer::singleShot(0, [] {
            FormComments& comments = FormComments::Instance();
            comments.Text[1]->setText(QStringLiteral(" second"));
            comments.Command1->click();
        });
        MsgBoxScript boxes;
        ChooseScript choosers;
        // The save rule adds the extension.
        choosers.expectPath(QStringLiteral(" saved "))
            .withTitle(KELPA::LanguageText[57])
            .withFilter(QStringLiteral("*.tsk"));
        form.MenuSaveTask_Click();
        KELPA_VERIFY_MSGBOXES(boxes);
        KELPA_VERIFY_CHOOSERS(choosers);

        const QStringList lines = Lines(QStringLiteral("saved.tsk"));
        // Task keys come first in this order: the six comments verbatim, only the scheduler key
        // whose box is ticked (Repeat here), UseList, then TaskURL trimmed of the blanks the
        // address field held.
        const QStringList head = {
            "Comment1=  lead", "Comment2= second", "Comment3=", "Comment4=",        "Comment5=",
            "Comment6=",       "Repeat=20 min",    "UseList=0", "TaskURL=http://h/"};
        QCOMPARE(lines.mid(0, head.size()), head);
        // The general settings follow the task keys, starting with Accept=.
        QVERIFY(lines.value(head.size()).startsWith(QLatin1String("Accept=")));
        // Page entries such as Page[1] are never written into a task file.
        QVERIFY(lines.filter(QStringLiteral("Page")).isEmpty());
        QCOMPARE(KELPA::TaskFile, QStringLiteral("saved.tsk"));
        // The chosen path is cleared once the save has used it.
        QVERIFY(KELPA::ChosenPath.isEmpty());
        QCOMPARE(form.Caption(), QStringLiteral("Kelpa - C:\\k\\ [saved.tsk]"));
        // The caption's old " [old.tsk]" is replaced by the new name, and the save is logged.
        QCOMPARE(LastLogLine(), QStringLiteral("Saved to saved.tsk"));
    }

    void cancelledChooserChangesNothing()
    {
        FormKelpa& form = FreshStart();
        KELPA::TaskFile = QStringLiteral("kept.tsk");
        MsgBoxScript boxes;
        ChooseScript choosers;
        // Both choosers are cancelled, first the save one and then the open one, in the order the
        // menu handlers are called below.
        choosers.expectCancel().withTitle(KELPA::LanguageText[57]);
        choosers.expectCancel().withTitle(KELPA::LanguageText[67]);
        form.MenuSaveTask_Click();
        form.MenuOpenTask_Click();
        KELPA_VERIFY_CHOOSERS(choosers);
        QCOMPARE(KELPA::TaskFile, QStringLiteral("kept.tsk"));
        // A cancel neither changes the task file name nor writes a log line.
        QVERIFY(!QFile::exists(QStringLiteral("KELPA.LOG")));
    }

    void openTask_data()
    {
        QTest::addColumn<bool>("continuing");
        // 0 marks a row in which no question is asked; otherwise it is the answer the script
        // gives.
        QTest::addColumn<int>("answer"); // 0: no question
        QTest::addColumn<bool>("loaded");
        QTest::newRow("new search, no question") << false << 0 << true;
        QTest::newRow("continuing, Yes") << true << int(vbYes) << true;
        QTest::newRow("continuing, No") << true << int(vbNo) << false;
    }
    void openTask()
    {
        QFETCH(bool, continuing);
        QFETCH(int, answer);
        QFETCH(bool, loaded);
        FormKelpa& form = FreshStart();
        (continuing ? form.OptionContinue : form.OptionNew)->setChecked(true);
        WriteFile(QStringLiteral("o.tsk"), "Depth=4\r\n");
        KELPA::Depth = 1;
        KELPA::TaskFile.clear();
        MsgBoxScript boxes;
        ChooseScript choosers;
        // With No the chooser is never shown, so it is only scripted for rows that load.
        if (loaded)
            choosers.expectPath(QStringLiteral("o.tsk"))
                .withTitle(KELPA::LanguageText[67])
                .withFilter(QStringLiteral("*.tsk"));
        if (answer != 0) {
            const auto& text = KELPA::LanguageText;
            // The question joins texts 276 and 277 with a blank line between them, and its title
            // puts text 67 in brackets after "Kelpa".
            boxes.expect(text[276] + QStringLiteral("\r\n\r\n") + text[277], answer)
                .withStyle(68)
                .withTitle(QStringLiteral("Kelpa [") + text[67] + QLatin1Char(']'));
        }
        form.MenuOpenTask_Click();
        KELPA_VERIFY_MSGBOXES(boxes);
        KELPA_VERIFY_CHOOSERS(choosers);
        // Depth 4 comes from o.tsk; the 1 set above survives only when the question is answered
        // No.
        QCOMPARE(KELPA::Depth, int16_t(loaded ? 4 : 1));
        QCOMPARE(KELPA::TaskFile, loaded ? QStringLiteral("o.tsk") : QString());
        QVERIFY(KELPA::ChosenPath.isEmpty());
    }

    void schedulerLabelsFromTheSettings_data()
    {
        QTest::addColumn<QString>("timeProcs");
        // Labels and bars are listed in TimeProcs order: Repeat, Dauer, Zeit.
        QTest::addColumn<QStringList>("labels"); // Repeat, Dauer, Zeit
        QTest::addColumn<QList<int>>("bars");    // VScroll3, VScroll1, VScroll2
        // A label in range also moves its bar to the negated value: 5 min gives -5, 90 min gives
        // -90, and .5 h gives -5, counted in tenths of an hour.
        QTest::newRow("in range") << "5 min,90 min,.5 h" << QStringList{"5 min", "90 min", ".5 h"}
                                  << QList<int>{-5, -90, -5};
        // Values outside a bar's range still set the label text, but each bar keeps the value set
        // below.
        QTest::newRow("bars outside their range keep their value")
            << "5000 min,0 min,400.0 h" << QStringList{"5000 min", "0 min", "400.0 h"}
            << QList<int>{-20, -60, -80};
    }
    void schedulerLabelsFromTheSettings()
    {
        QFETCH(QString, timeProcs);
        QFETCH(QStringList, labels);
        QFETCH(QList<int>, bars);
        FormKelpa& form = FreshStart();
        // The bars are moved first so that an unchanged bar can be told apart from one that was
        // set.
        form.VScroll3->setValue(-20);
        form.VScroll1->setValue(-60);
        form.VScroll2->setValue(-80);
        WriteFile(QStringLiteral("KELPA.INI"), "TimeProcs=" + timeProcs.toUtf8() + "\r\n");
        form.inilesen(QStringLiteral("KELPA.INI"));
        QCOMPARE((QStringList{form.Repeat->text(), form.Dauer->text(), form.Zeit->text()}), labels);
        QCOMPARE(
            (QList<int>{form.VScroll3->value(), form.VScroll1->value(), form.VScroll2->value()}),
            bars);
        // The global keeps the third entry, the Zeit label.
        QCOMPARE(KELPA::TimeProcs, labels.last());
        // Writing the settings back must give the same TimeProcs line, character for character,
        // even for values the bars could not take.
        form.inischreiben(QStringLiteral("KELPA.INI"));
        QVERIFY(
            Lines(QStringLiteral("KELPA.INI")).contains(QStringLiteral("TimeProcs=") + timeProcs));
    }

    void failedWriteIsLogged()
    {
        FormKelpa& form = FreshStart();
        // The folder "nowhere" does not exist, so the write cannot open the file.
        const QString file = QStringLiteral("nowhere\\x.tsk");
        form.inischreiben(file);
        const QString line = LastLogLine();
        // The log line starts with the file name followed by text 110 and closes with a
        // parenthesis.
        QVERIFY2(line.startsWith(file + KELPA::LanguageText[110]), qPrintable(line));
        QVERIFY2(line.endsWith(QLatin1Char(')')), qPrintable(line));
    }

    void commentsWindow()
    {
        FreshStart();
        KELPA::TaskFile = QStringLiteral("c.tsk");
        // Seven slots: the first six feed the six text fields, and the seventh, the joined text,
        // is not shown.
        KELPA::Comment = {"one", "  two", "", "", "", "six", "joined"};
        FormComments& window = FormComments::Instance();
        window.Load();
        // The caption names the current task file in brackets.
        QCOMPARE(window.Caption(), QStringLiteral("Kelpa [c.tsk]"));
        QCOMPARE(window.Label1->text(), KELPA::LanguageText[61]);
        QCOMPARE(window.Command1->text(), KELPA::LanguageText[60]);
        // The fields are named in the indexed "Text(n)" form.
        QCOMPARE(window.Text[1]->objectName(), QStringLiteral("Text(1)"));
        QCOMPARE(window.Text[1]->text(), QStringLiteral("  two"));
        QCOMPARE(window.Text[5]->text(), QStringLiteral("six"));

        // Closed any other way than by its button, it stores nothing.
        window.Text[0]->setText(QStringLiteral("changed"));
        // Closing the window without its button keeps the stored comments unchanged.
        window.Unload();
        QCOMPARE(KELPA::Comment[0], QStringLiteral("one"));

        // Reloading shows the stored text again, not what was typed before the close.
        window.Load();
        QCOMPARE(window.Text[0]->text(), QStringLiteral("one"));
        window.Text[0]->setText(QStringLiteral("  leading "));
        // The button both stores the fields verbatim, blanks included, and closes the window, and
        // it leaves the joined seventh slot as it was.
        window.Command1->click();
        QVERIFY(!window.Loaded());
        QCOMPARE(KELPA::Comment[0], QStringLiteral("  leading "));
        QCOMPARE(KELPA::Comment[1], QStringLiteral("  two"));
        QCOMPARE(KELPA::Comment[6], QStringLiteral("joined"));
    }
};

KELPA_TEST_MAIN(TestTaskFiles)
#include "test_task_files.moc"
