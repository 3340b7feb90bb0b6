// The scheduler's controls and countdowns on the main window: scroll bars and
// labels, label clicks, the delayed start, a repeat that stops a run and
// starts the next, and the duration that ends the program. Ticks are fired
// directly; the clock is set.

#include "main/FormKelpa.h"
#include "main/Kelpa.h"
#include "main/Schedule.h"
#include "platform/files/Files.h"
#include "platform/shell/System.h"
#include "tests/main/RunFixture.h"
#include "tests/support/TestMain.h"

#include <QScrollBar>
#include <QTimer>

using namespace testsupport;
using namespace KELPA;

namespace {

// The fixed clock every test reads, set once in initTestCase. It is half past eleven at night, so
// an 8.0 h delay lands at 07:30 and a 1.0 h delay crosses midnight to 00:30. The log lines checked
// below carry this same time.
const QDateTime LateEvening(QDate(2024, 3, 7), QTime(23, 30, 0));

// The schedule's status texts land in the caption of the FormHTTP window, so the tests read them
// there.
QString Caption()
{
    return FormHTTP::Instance().Caption();
}

} // namespace

class TestScheduleRun : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The program is started once for the whole class. The clock is pinned before any test, so
    // every countdown and log line sees the same time.
    void initTestCase()
    {
        StartOnce();
        schedule::SetNow(LateEvening);
    }

    // Each test begins from the same state: boxes unticked, all three timers off, and the bars at
    // 60 min duration, 8.0 h delay and 20 min repeat. The label-click rows count their steps from
    // these values.
    void cleanup()
    {
        FormKelpa& form = FormKelpa::Instance();
        form.CheckStart->setChecked(false);
        form.CheckRepeat->setChecked(false);
        form.CheckDauer->setChecked(false);
        form.TimerStartIn.setEnabled(false);
        form.TimerRepeat.setEnabled(false);
        form.TimerDauer.setEnabled(false);
        form.VScroll1->setValue(-60);
        form.VScroll2->setValue(-80);
        form.VScroll3->setValue(-20);
    }

    // The scroll bars hold the negated setting; their labels and counts follow.
    void scrollBarsSetLabels_data()
    {
        QTest::addColumn<int>("bar");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("label");
        QTest::newRow("duration") << 1 << -45 << "45 min";
        QTest::newRow("delay whole hours") << 2 << -80 << "8.0 h";
        QTest::newRow("delay half an hour") << 2 << -5 << ".5 h";
        QTest::newRow("delay smallest") << 2 << -1 << ".1 h";
        QTest::newRow("repeat") << 3 << -20 << "20 min";
        QTest::newRow("repeat bound") << 3 << 0 << "0 min";
    }
    // Rows number the bars from 1: 1 is the duration, 2 the delay in tenths of an hour, 3 the
    // repeat. Worked: bar 2 at -5 shows ".5 h", with StartInText "5" and StartInLeft 30 ticks of a
    // minute.
    void scrollBarsSetLabels()
    {
        QFETCH(int, bar);
        QFETCH(int, value);
        FormKelpa& form = FormKelpa::Instance();
        // The two arrays pair each bar with its label by position, so their orders must stay
        // matched.
        QScrollBar* bars[] = {form.VScroll1, form.VScroll2, form.VScroll3};
        QLabel* labels[] = {form.Dauer, form.Zeit, form.Repeat};
        // For the -1 row the first value is -2, since -1 itself would be no change and so no
        // update.
        bars[bar - 1]->setValue(value == -1 ? -2 : -1); // make the next value a change
        bars[bar - 1]->setValue(value);
        QFETCH(QString, label);
        QCOMPARE(labels[bar - 1]->text(), label);
        if (bar == 1) {
            QCOMPARE(DurationLeft, int16_t(-value));
            // Only the duration row reaches this check, and the expected tail matches its -45.
            QVERIFY(form.CheckWindowsShutDown->toolTip().endsWith(QStringLiteral(" 45 min)")));
        }
        if (bar == 2) {
            QCOMPARE(StartInText, QString::number(-value));
            // One tenth of an hour is six one-minute ticks: -80 is 80 tenths, which gives 480
            // ticks.
            QCOMPARE(StartInLeft, int16_t(-value * 6));
        }
    }

    // A click steps the value, a double click sets the smallest; the mouse
    // reaches the label only while its box is ticked.
    void labelClicks_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<QString>("label");
        QTest::newRow("Dauer click") << 0 << 1 << false << "120 min";
        QTest::newRow("Dauer twelve clicks") << 0 << 12 << false << "1 min";
        QTest::newRow("Dauer double click") << 0 << 0 << true << "1 min";
        QTest::newRow("Repeat click") << 1 << 1 << false << "60 min";
        QTest::newRow("Repeat past 720") << 1 << 13 << false << "1440 min";
        QTest::newRow("Repeat double click") << 1 << 0 << true << "1 min";
        QTest::newRow("Zeit click") << 2 << 1 << false << "24.0 h";
        QTest::newRow("Zeit double click") << 2 << 0 << true << ".1 h";
    }
    // Here index 0 is the duration, 1 the repeat and 2 the delay, an order unlike the scroll-bar
    // test. From cleanup's values one click takes the duration from 60 to 120 min, the repeat from
    // 20 to 60 min and the delay from 8.0 to 24.0 h. Twelve duration clicks end at 1 min, and
    // thirteen repeat clicks reach 1440 min.
    void labelClicks()
    {
        QFETCH(int, which);
        QFETCH(int, clicks);
        FormKelpa& form = FormKelpa::Instance();
        QCheckBox* boxes[] = {form.CheckDauer, form.CheckRepeat, form.CheckStart};
        QLabel* labels[] = {form.Dauer, form.Repeat, form.Zeit};
        // Ticking the box first is what enables the label; a click on a disabled label would not
        // reach it.
        boxes[which]->setChecked(true);
        QVERIFY(labels[which]->isEnabled());
        for (int i = 0; i < clicks; ++i)
            QTest::mouseClick(labels[which], Qt::LeftButton);
        QFETCH(bool, doubleClick);
        if (doubleClick)
            QTest::mouseDClick(labels[which], Qt::LeftButton);
        QFETCH(QString, label);
        QCOMPARE(labels[which]->text(), label);
    }

    // Unticking a box undoes its row. The repeat's timer is turned off even though it was running,
    // and the caption goes blank. Unticking the duration also unticks and disables the shutdown
    // box and sets WindowsShutDown back to 0.
    void checkBoxesEnableTheirRow()
    {
        FormKelpa& form = FormKelpa::Instance();
        form.CheckRepeat->setChecked(true);
        QVERIFY(form.Repeat->isEnabled() && form.VScroll3->isEnabled());
        QCOMPARE(Caption(), QStringLiteral("Repeats automatically!"));
        form.TimerRepeat.setEnabled(true);
        form.CheckRepeat->setChecked(false);
        QVERIFY(!form.TimerRepeat.Enabled() && !form.Repeat->isEnabled());
        QCOMPARE(Caption(), QStringLiteral(" "));

        form.CheckDauer->setChecked(true);
        QCOMPARE(Caption(), QStringLiteral("Exits automatically!"));
        QVERIFY(form.CheckWindowsShutDown->isEnabled());
        form.CheckWindowsShutDown->setChecked(true);
        QCOMPARE(WindowsShutDown, int16_t(1));
        form.CheckDauer->setChecked(false);
        QVERIFY(!form.CheckWindowsShutDown->isChecked() && !form.CheckWindowsShutDown->isEnabled());
        QCOMPARE(WindowsShutDown, int16_t(0));
    }

    // Ticking the box reads the clock; the run then waits 480 ticks of a minute.
    void delayedStartAtClockTime()
    {
        // TransferDouble records each fetched URL, so the test can see exactly when the run
        // starts.
        PrepareRun(Url(QStringLiteral("index.html")), 0);
        FormKelpa& form = FormKelpa::Instance();
        TransferDouble transfer(LevelSite());
        form.CheckStart->setChecked(true);
        // The start clock is read when the box is ticked. The cleanup's 8.0 h gives 8 × 60 = 480
        // ticks.
        QCOMPARE(StartClock, QStringLiteral("23:30:00"));
        QCOMPARE(StartInLeft, int16_t(480));
        QCOMPARE(Caption(), QStringLiteral("Start: 23:30 + 8.0 h = 07:30"));
        // The caption follows the bar at once. The bar is put back to -80 so the countdown below
        // is again 480 ticks.
        form.VScroll2->setValue(-10);
        QCOMPARE(Caption(), QStringLiteral("Start: 23:30 + 1.0 h = 00:30"));
        form.VScroll2->setValue(-80);

        // StartRun returns whether the program ended. With the delay ticked it fetches nothing yet
        // and arms the delay timer.
        QVERIFY(!StartRun());
        QVERIFY(form.TimerStartIn.Enabled());
        // 479 ticks leave one minute to go, so nothing is fetched. The 480th starts the run,
        // unticks the box and stops the timer.
        for (int tick = 1; tick < 480; ++tick)
            form.TimerStartIn.fire();
        QVERIFY(transfer.fetched.isEmpty());
        form.TimerStartIn.fire();
        QCOMPARE(transfer.fetched.value(0), Url(QStringLiteral("index.html")));
        QVERIFY(!form.CheckStart->isChecked() && !form.TimerStartIn.Enabled());
        // The log names the clock time that was read when the box was ticked.
        QVERIFY(Log().contains("Delayed Start 2024-03-07 23:30:00\r\n"));
    }

    // The repeat falls due inside a transfer: the run stops, KELPA.GOT goes,
    // and the next run starts once the first has ended. Closing the open
    // files on the way keeps the lock file.
    void repeatStopsTheRunAndStartsAnother()
    {
        PrepareRun(Url(QStringLiteral("index.html")), 1);
        FormKelpa& form = FormKelpa::Instance();
        // A file number is held open on the lock file, to see whether the repeat's closing of open
        // files leaves it open.
        const int lock = platform::FreeFile();
        QCOMPARE(platform::OpenLockFile(QStringLiteral("KELPA.TMP"), lock), 0);
        form.CheckRepeat->setChecked(true);
        // The label is written directly. The first fetch sees RepeatLeft at the 3 taken from this
        // text.
        form.Repeat->setText(QStringLiteral("3 min"));
        TransferDouble transfer(LevelSite());
        int runs = 0;
        bool gotLeftBeforeSecondRun = false;
        bool lockKept = false;
        // This runs on every fetch, but only index.html counts, once per run. In the first run
        // three repeat ticks count 3 down: after two, the caption says one minute is left and
        // nothing has stopped yet. The third sets RepeatPending and asks both the run and the
        // transfer to stop. In the second run it notes whether KELPA.GOT still has content.
        transfer.during = [&](const QString& url) {
            if (url != Url(QStringLiteral("index.html")))
                return;
            if (++runs == 2) {
                gotLeftBeforeSecondRun = platform::FileLen(QStringLiteral("KELPA.GOT")) > 0;
                return;
            }
            QCOMPARE(RepeatLeft, int16_t(3));
            form.TimerRepeat.fire();
            form.TimerRepeat.fire();
            QCOMPARE(Caption(), QStringLiteral("  Repeats within 1'"));
            QCOMPARE(StopRun, int16_t(0));
            form.TimerRepeat.fire();
            QCOMPARE(RepeatPending, int16_t(1));
            QCOMPARE(StopRun, int16_t(1));
            QCOMPARE(AbortTransfer, int16_t(1));
            lockKept = platform::IsOpen(lock);
        };
        // StartRun returns only after both runs: the first was cut after index.html, and the
        // second fetched the whole site. The repeat then counts from 3 again and its timer stays
        // on.
        QVERIFY(!StartRun());
        platform::ReleaseLockFile();
        QVERIFY(lockKept);
        QCOMPARE(runs, 2);
        QVERIFY(!gotLeftBeforeSecondRun);
        QCOMPARE(transfer.fetched, Urls({"index.html", "index.html", "a.html", "b.html"}));
        QCOMPARE(RepeatPending, int16_t(0));
        QCOMPARE(RepeatLeft, int16_t(3));
        QVERIFY(form.TimerRepeat.Enabled());
        QVERIFY(Log().contains("******Automatic repeat! 2024-03-07 23:30:00******\r\n\r\n"));
    }

    // While a run lasts the duration shows what is under way; at the end it
    // ends the program, shutting down only when asked for. A repeat falling
    // due in the same minute, before the time is up or while the exit writes
    // the unfinished work, starts no further run.
    void durationEndsTheProgram_data()
    {
        // shutDown ticks the shutdown box. idle lets the duration run out with no transfer under
        // way.
        QTest::addColumn<bool>("shutDown");
        QTest::addColumn<bool>("idle");
        QTest::addColumn<int>("repeatDue"); // 0 none, 1 just before, 2 during the exit
        QTest::newRow("during a run") << false << false << 0;
        QTest::newRow("idle, shut down") << true << true << 0;
        QTest::newRow("during a run, shut down") << true << false << 0;
        QTest::newRow("repeat due just before") << false << false << 1;
        QTest::newRow("repeat due during the exit") << false << false << 2;
    }
    void durationEndsTheProgram()
    {
        QFETCH(bool, shutDown);
        QFETCH(bool, idle);
        PrepareRun(Url(QStringLiteral("index.html")), 1);
        FormKelpa& form = FormKelpa::Instance();
        QList<int> shutdowns;
        // The hook records each shutdown request and returns 1 in place of a real shutdown; the
        // comma expression appends first and then yields 1. The previous hook is put back after
        // the run.
        const auto previous =
            platform::SetExitWindowsHook([&](int flags) { return shutdowns.append(flags), 1; });
        form.CheckDauer->setChecked(true);
        form.CheckWindowsShutDown->setChecked(shutDown);
        // Two minutes, so the second duration tick is the end.
        form.VScroll1->setValue(-2);
        QCOMPARE(DurationLeft, int16_t(2));
        QFETCH(int, repeatDue);
        // With the repeat label at 1 min, a single repeat tick makes it fall due.
        form.CheckRepeat->setChecked(repeatDue != 0);
        form.Repeat->setText(QStringLiteral("1 min"));

        bool ended = false;
        QString captionDuringRun;
        // With no run, the first tick only counts down. The end of the program shows as a
        // ProgramEnded thrown from the second tick.
        if (idle) {
            form.TimerDauer.fire();
            try {
                form.TimerDauer.fire();
            } catch (const platform::ProgramEnded&) {
                ended = true;
            }
        } else {
            TransferDouble transfer(LevelSite());
            // The hook acts once, while a.html is fetched. One duration tick leaves a minute, and
            // the caption is taken then. The repeat either falls due directly, before the last
            // tick, or is queued on the event loop so that it fires only when events are next
            // processed, after the last tick has begun the exit.
            transfer.during = [&](const QString& url) {
                if (url != Url(QStringLiteral("a.html")))
                    return;
                form.TimerDauer.fire();
                captionDuringRun = Caption();
                if (repeatDue == 1)
                    form.TimerRepeat.fire();
                if (repeatDue == 2)
                    QTimer::singleShot(0, [&form] { form.TimerRepeat.fire(); });
                form.TimerDauer.fire();
            };
            // Here StartRun reports the end. Every row stops at a.html, so a repeat that falls due
            // never begins another run. The caption lists the pending repeat before the time-out.
            ended = StartRun();
            QCOMPARE(transfer.fetched, Urls({"index.html", "a.html"}));
            QCOMPARE(captionDuringRun, repeatDue == 0 ? QStringLiteral("Time out 1'")
                                                      : QStringLiteral("  Repeats within 1'"
                                                                       ", time out 1'"));
        }
        platform::SetExitWindowsHook(previous);
        QVERIFY(ended);
        QVERIFY(Log().contains("******Timed out 2024-03-07 23:30:00******\r\n\r\n"));
        // A shutdown is asked for exactly once, with EWX_SHUTDOWN, and only when the box was
        // ticked; otherwise the program just ends.
        QCOMPARE(shutdowns, shutDown ? QList<int>{platform::EWX_SHUTDOWN} : QList<int>{});
    }
};

KELPA_TEST_MAIN(TestScheduleRun)
#include "test_schedule_run.moc"
