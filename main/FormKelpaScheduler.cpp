// The scheduler: delayed start, repeat and duration. Its captions go to the
// transfer window; it starts runs through CommandStart_Click, stops them
// through the run flags and ends the program through CommandExit_Click.

#include "main/FormKelpa.h"
#include "main/Kelpa.h"
#include "main/Schedule.h"
#include "platform/convert/Convert.h"
#include "platform/files/Files.h"
#include "platform/forms/Clicks.h"
#include "platform/pump/Pump.h"
#include "platform/winsock/Winsock.h"
#include "transfer/FormHTTP.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

using KELPA::LanguageText;

namespace {

// Shows caption in the transfer window; logs it when every message is logged.
void ShowCaption(FormKelpa& form, const QString& caption)
{
    FormHTTP::Instance().SetCaption(caption);
    if (KELPA::LogAllMessages == 1)
        form.logging(caption);
}

// The date and time of the scheduler's clock, as its log lines write them.
QString Moment()
{
    return platform::Trim(schedule::DateText()) + QLatin1Char(' ') +
           platform::Trim(schedule::ClockText());
}

} // namespace

// Wires each scheduler label so that a single click advances its scroll bar by the schedule step,
// and a double click puts the bar back to -1, the smallest setting.
void FormKelpa::WatchSchedulerLabels()
{
    platform::OnClicks(Dauer, this, &FormKelpa::Dauer_Click, &FormKelpa::Dauer_DblClick);
    platform::OnClicks(Repeat, this, &FormKelpa::Repeat_Click, &FormKelpa::Repeat_DblClick);
    platform::OnClicks(Zeit, this, &FormKelpa::Zeit_Click, &FormKelpa::Zeit_DblClick);
}

void FormKelpa::CheckStart_Click()
{
    if (!CheckStart->isChecked()) {
        Zeit->setEnabled(false);
        VScroll2->setEnabled(false);
        FormHTTP::Instance().SetCaption(QStringLiteral(" "));
        return;
    }
    // The task assistant armed the start itself.
    if (KELPA::AssistantStartSet == 1)
        return;
    Zeit->setEnabled(true);
    VScroll2->setEnabled(true);
    // Each scroll bar holds the negated setting. A bar value of -5 therefore gives StartInLeft 30,
    // the number of TimerStartIn ticks before the run starts; VScroll2_Change computes it the same
    // way.
    KELPA::StartInLeft = static_cast<int16_t>(-VScroll2->value() * 6);
    KELPA::StartClock = schedule::ClockText();
    delayanzeige();
}

void FormKelpa::CheckRepeat_Click()
{
    // Turning repeat off stops a countdown already under way. Turning it on does not start the
    // timer here.
    const bool on = CheckRepeat->isChecked();
    if (!on)
        TimerRepeat.setEnabled(false);
    Repeat->setEnabled(on);
    VScroll3->setEnabled(on);
    if (on)
        ShowCaption(*this, LanguageText[237]);
    else
        FormHTTP::Instance().SetCaption(QStringLiteral(" "));
}

void FormKelpa::CheckDauer_Click()
{
    const bool on = CheckDauer->isChecked();
    Dauer->setEnabled(on);
    VScroll1->setEnabled(on);
    if (on) {
        ShowCaption(*this, LanguageText[290]);
    } else {
        TimerDauer.setEnabled(false);
        FormHTTP::Instance().SetCaption(QStringLiteral(" "));
        // A shutdown is only offered together with a duration, so clearing the duration also
        // clears the shutdown request.
        CheckWindowsShutDown->setChecked(false);
    }
    CheckWindowsShutDown->setEnabled(on);
}

void FormKelpa::CheckWindowsShutDown_Click()
{
    // TimerDauer_Timer raises 1 to 2 just before it ends the program.
    KELPA::WindowsShutDown = CheckWindowsShutDown->isChecked() ? 1 : 0;
}

void FormKelpa::VScroll1_Change()
{
    Dauer->setText(schedule::MinutesLabel(-VScroll1->value()));
    // Called explicitly so that DurationLeft and the shutdown tooltip follow the new label text.
    Dauer_Change();
}

void FormKelpa::VScroll2_Change()
{
    using namespace KELPA;
    StartInText = platform::Trim(platform::Str(-VScroll2->value()));
    StartInLeft = platform::CInt(platform::Val(StartInText) * 6);
    Zeit->setText(schedule::TenthsLabel(-VScroll2->value()));
    // Only an armed delayed start owns the caption; otherwise the caption is left alone.
    if (CheckStart->isChecked())
        delayanzeige();
}

void FormKelpa::VScroll3_Change()
{
    Repeat->setText(schedule::MinutesLabel(-VScroll3->value()));
}

void FormKelpa::Dauer_Change()
{
    // DurationLeft is read back from the label, so what the label shows is what the duration timer
    // counts down.
    KELPA::DurationLeft = schedule::LabelNumber(Dauer->text());
    CheckWindowsShutDown->setToolTip(LanguageText[181] + CheckDauer->text() + QLatin1Char(' ') +
                                     platform::Trim(platform::Str(KELPA::DurationLeft)) +
                                     QStringLiteral(" min)"));
}

void FormKelpa::Dauer_Click()
{
    // The step functions work on the positive setting, and the result is negated again for the
    // bar.
    VScroll1->setValue(-schedule::DauerStep(-VScroll1->value()));
}

void FormKelpa::Repeat_Click()
{
    VScroll3->setValue(-schedule::RepeatStep(-VScroll3->value()));
}

void FormKelpa::Zeit_Click()
{
    VScroll2->setValue(-schedule::ZeitStep(-VScroll2->value()));
}

void FormKelpa::Dauer_DblClick()
{
    VScroll1->setValue(-1);
}

void FormKelpa::Repeat_DblClick()
{
    VScroll3->setValue(-1);
}

void FormKelpa::Zeit_DblClick()
{
    VScroll2->setValue(-1);
}

void FormKelpa::delayanzeige()
{
    ShowCaption(*this, schedule::StartDisplay(KELPA::StartClock, -VScroll2->value(), Zeit->text()));
}

void FormKelpa::TimerStartIn_Timer()
{
    using namespace KELPA;
    // The run starts only when the count reaches exactly zero.
    --StartInLeft;
    if (StartInLeft != 0)
        return;
    logging(LanguageText[308] + schedule::DateText() + QLatin1Char(' ') + schedule::ClockText());
    // CheckStart is cleared before the run starts, because Abbruch treats a checked CheckStart as
    // a pending start with no transfer.
    CheckStart->setChecked(false);
    TimerStartIn.setEnabled(false);
    CommandStart_Click();
}

bool FormKelpa::TimeIsUp() const
{
    // The duration is counting and has run out, so its exit is under way.
    return TimerDauer.Enabled() && KELPA::DurationLeft < 1;
}

void FormKelpa::TimerRepeat_Timer()
{
    using namespace KELPA;
    // The exit the duration began may be writing the run's unfinished work.
    if (TimeIsUp())
        return;
    FormHTTP& http = FormHTTP::Instance();
    // Each tick counts one unit off. The caption shows the repeat time left and, when a duration
    // also counts, that time as well.
    --RepeatLeft;
    ShowCaption(*this, LanguageText[304] + schedule::MinutesLeft(RepeatLeft));
    if (TimerDauer.Enabled())
        http.SetCaption(http.Caption() + LanguageText[147] + schedule::MinutesLeft(DurationLeft));
    if (RepeatLeft >= 1)
        return;
    // A run in progress cannot simply be restarted, so it is told to abort and stop. RepeatPending
    // makes its end come back here.
    if (Running == 1) {
        // The run stops and, at its end, calls this again to start the next.
        platform::CloseAllFiles();
        AbortTransfer = 1;
        StopRun = 1;
        RepeatPending = 1;
        return;
    }
    winsock::WSACancelBlockingCall();
    winsock::closesocket(Socket);
    // Deleting KELPA.GOT drops the record of URLs already loaded, so the repeated run fetches them
    // again.
    platform::Kill(QStringLiteral("KELPA.GOT"));
    logging(LanguageText[307] + Moment() + QStringLiteral("******"));
    logging(QString());
    if (RepeatSubject != QLatin1String("Liste")) {
        http.Text1->setText(RepeatSubject);
    } else {
        // Clearing the box first makes the re-check a real change of state, so its toggle is seen
        // again.
        CheckListe->setChecked(false);
        CheckListe->setChecked(true);
    }
    http.Text2->clear();
    // The run is only started if nothing began one meanwhile.
    if (Running == 0)
        CommandStart_Click();
}

void FormKelpa::TimerDauer_Timer()
{
    using namespace KELPA;
    FormHTTP& http = FormHTTP::Instance();
    // The duration counts down on every tick, but the caption is rewritten only while a run is
    // going.
    --DurationLeft;
    if (Running == 1) {
        const schedule::DurationDisplay shown = schedule::DurationCaption(
            BytesReceived, ContentLength, CheckRepeat->isChecked(), RepeatLeft, DurationLeft);
        // An empty percent text leaves the last shown percentage in place.
        if (!shown.percentText.isEmpty())
            PercentText = shown.percentText;
        http.SetCaption(shown.caption);
    }
    if (LogAllMessages == 1)
        logging(http.Caption());
    if (DurationLeft >= 1)
        return;
    logging(LanguageText[316] + Moment() + QStringLiteral("******"));
    logging(QString());
    // A requested shutdown (1) becomes due (2) only on this timed exit; a manual exit leaves it at
    // 1.
    if (WindowsShutDown == 1)
        WindowsShutDown = 2;
    CommandExit_Click();
}
