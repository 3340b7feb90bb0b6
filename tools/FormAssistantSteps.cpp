// The assistant's steps: moving between the frames and the handlers of the
// controls in them.

#include "main/Kelpa.h"
#include "main/Schedule.h"
#include "platform/convert/Convert.h"
#include "platform/files/Files.h"
#include "platform/msgbox/MsgBox.h"
#include "platform/pump/Pump.h"
#include "tools/AssistantSchedule.h"
#include "tools/AssistantSites.h"
#include "tools/FormAssistant.h"
#include "tools/FormChoose.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

using namespace KELPA;

namespace {

// True when the box holds more than spaces; in steps 1 and 2, Continue's enabled state follows
// this through ContinueFor and SourceGiven.
bool Filled(const QLineEdit* box)
{
    return !platform::Trim(box->text()).isEmpty();
}

// Shows the chooser for filter and title; its path, and ChosenPath cleared.
QString Chosen(const QString& filter, const QString& title)
{
    ChooseFilter = filter;
    ChooseTitle = title;
    // Filter and title travel through globals that are set before the chooser shows. ChosenPath is
    // cleared once read, so a later caller that gets no choice does not find this path.
    FormChoose::Instance().Show(true);
    const QString path = ChosenPath;
    ChosenPath.clear();
    return path;
}

} // namespace

void FormAssistant::ShowStep(int n)
{
    // Exactly one frame stays visible when n is 1 to 6; FocusStep then moves the focus into it.
    for (int k = 1; k <= 6; ++k)
        Frame[k]->setVisible(k == n);
    FocusStep(n);
}

// Hiding the step that held the focus passes it on to Go back, and a window
// that opens gives it to its first button, Cancel: Return would then lead
// back, or out.
void FormAssistant::FocusStep(int n)
{
    // VisibleStep gives 0 when no frame shows, and such a step has no frame to focus.
    if (n < 1 || n > 6)
        return;
    const QWidget* focused = focusWidget();
    // A focus already inside the step, such as a text box being typed in, is left where it is.
    if (focused && Frame[n]->isAncestorOf(focused))
        return;
    QWidget* first = nullptr;
    // Walks the form's tab order once around, stopping when the chain comes back to the form
    // itself.
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        // Only widgets of step n's frame that are shown, enabled and reachable by Tab may take the
        // focus.
        if (!Frame[n]->isAncestorOf(w) || w->isHidden() || !w->isEnabled() ||
            !(w->focusPolicy() & Qt::TabFocus))
            continue;
        const auto* option = qobject_cast<QRadioButton*>(w);
        // The option already chosen wins over any control before it; without one, the first
        // eligible widget is kept.
        if (option && option->isChecked()) {
            first = w;
            break;
        }
        if (!first)
            first = w;
    }
    (first ? first : CommandContinue)->setFocus();
}

int FormAssistant::VisibleStep() const
{
    // While the window itself is hidden, as during Form_Load, isVisible is false for every frame,
    // so the frame not explicitly hidden counts instead.
    for (int k = 1; k <= 6; ++k)
        if (Frame[k]->isVisible() || (!isVisible() && !Frame[k]->isHidden()))
            return k;
    return 0;
}

bool FormAssistant::IsContinue() const
{
    // The caption decides whether steps 3 and 5 lead on or finish: it is LanguageText[5] for
    // Continue and LanguageText[7] otherwise.
    return CommandContinue->text() == LanguageText[5];
}

bool FormAssistant::SourceGiven() const
{
    return OptionURL->isChecked() ? Filled(TextURL) : Filled(TextChoose);
}

void FormAssistant::FocusSource()
{
    (OptionURL->isChecked() ? TextURL : TextChoose)->setFocus();
}

void FormAssistant::ContinueFor(const QLineEdit* box)
{
    CommandContinue->setEnabled(Filled(box));
}

void FormAssistant::CommandContinue_Click()
{
    // OnlySite pumps events while it works, so a click that arrives then is dropped rather than
    // changing steps underneath it.
    if (siteBusy_)
        return;
    // The paths differ by kind. Option4 finishes at step 3, Option3 goes on to step 6, and the
    // other kinds finish at step 5. A task file finishes at step 1.
    switch (VisibleStep()) {
    case 1:
        if (OptionOpen->isChecked()) {
            OpenTaskFile();
            return;
        }
        // Back leaves its step-1 caption, LanguageText[4]; CommandBack_Click puts that caption
        // back on returning, and at step 1 Back closes the window.
        CommandBack->setText(LanguageText[6]);
        ShowStep(2);
        FocusSource();
        // Step 2 can only be left once the chosen source box holds text.
        CommandContinue->setEnabled(SourceGiven());
        return;
    case 2:
        ShowStep(3);
        // Label7 and the caption both follow Option4, the kind that ends at this step.
        Label7->setVisible(Option4->isChecked());
        CommandContinue->setText(LanguageText[Option4->isChecked() ? 7 : 5]);
        // Back again at an automatic start: it still needs a ticked box.
        if (Option6->isChecked())
            ScheduleOff();
        return;
    case 3:
        if (IsContinue()) {
            ShowStep(4);
            return;
        }
        break;
    case 4:
        Label14->setVisible(!Option3->isChecked());
        CommandContinue->setText(LanguageText[Option3->isChecked() ? 5 : 7]);
        ShowStep(5);
        // The site list is rebuilt each time step 5 is entered, and only Option7 fills it
        // automatically.
        TextOnlySite->clear();
        if (Option7->isChecked())
            OnlySite();
        return;
    case 5:
        if (IsContinue()) {
            // The caption is set before step 6 shows, so Continue there reads as the finish; a
            // click on it then reaches Finish through the default case.
            CommandContinue->setText(LanguageText[7]);
            ShowStep(6);
            return;
        }
        break;
    default:
        break;
    }
    // Reached from steps 3 and 5 when the caption is not Continue's, from step 6, and when no
    // frame is visible.
    Finish();
}

void FormAssistant::CommandBack_Click()
{
    if (siteBusy_)
        return;
    switch (VisibleStep()) {
    case 1:
        // Leaving here runs Form_Unload, which restores the countdown since nothing was handed
        // over.
        Unload();
        return;
    case 2:
        ShowStep(1);
        // Step 1 needs no source, so Continue is enabled whatever step 2 left it at.
        CommandContinue->setEnabled(true);
        CommandBack->setText(LanguageText[4]);
        return;
    case 3:
        CommandContinue->setText(LanguageText[5]);
        ShowStep(2);
        FocusSource();
        CommandContinue->setEnabled(SourceGiven());
        return;
    case 4:
        ShowStep(3);
        return;
    default: // 5 and 6
        CommandContinue->setText(LanguageText[5]);
        // VisibleStep is read before ShowStep hides the current frame, so this moves from 6 to 5
        // or from 5 to 4. The Continue caption suits both: step 6 is only reached from a step 5
        // that continued, and step 4 always continues.
        ShowStep(VisibleStep() - 1);
        return;
    }
}

void FormAssistant::OptionKind_Click()
{
    // Picking any of the four kinds leaves the task file unused, so its box is disabled and
    // Continue leads on.
    CommandContinue->setText(LanguageText[5]);
    CommandContinue->setEnabled(true);
    TextOpen->setEnabled(false);
}

void FormAssistant::OptionOpen_Click()
{
    TextOpen->setEnabled(true);
    ContinueFor(TextOpen);
    // With an empty box the chooser opens at once; a picked path set through setText fires
    // TextOpen_Change, which enables Continue.
    if (TextOpen->text().isEmpty()) {
        const QString path = Chosen(QStringLiteral("*.tsk"), LanguageText[67]);
        if (!path.isEmpty())
            TextOpen->setText(path);
    }
    // A task file is handed over from step 1 itself, so Continue reads as the finish.
    CommandContinue->setText(LanguageText[7]);
}

void FormAssistant::OptionOpen_DblClick()
{
    // Clearing first makes a double click open the chooser again even when a path is already
    // there.
    TextOpen->clear();
    OptionOpen_Click();
}

void FormAssistant::TextOpen_Change()
{
    ContinueFor(TextOpen);
}

void FormAssistant::TextUrl_Change()
{
    ContinueFor(TextURL);
}

void FormAssistant::TextChoose_Change()
{
    ContinueFor(TextChoose);
}

void FormAssistant::OptionURL_Click()
{
    CommandContinue->setText(LanguageText[5]);
    TextURL->setEnabled(true);
    CommandURL->setEnabled(true);
    CommandChoose->setEnabled(false);
    TextChoose->setEnabled(false);
    TextOpen->setEnabled(false);
    // Only the URL row stays usable, and Continue follows whether its box holds text.
    ContinueFor(TextURL);
}

void FormAssistant::OptionChoose_Click()
{
    CommandContinue->setText(LanguageText[5]);
    TextURL->setEnabled(false);
    CommandURL->setEnabled(false);
    CommandChoose->setEnabled(true);
    TextChoose->setEnabled(true);
    TextOpen->setEnabled(false);
    ContinueFor(TextChoose);
}

void FormAssistant::OptionChoose_DblClick()
{
    // Emptying the box fires TextChoose_Change, which disables Continue until a list is given
    // again.
    TextChoose->clear();
    OptionChoose_Click();
}

void FormAssistant::CommandURL_Click()
{
    // Uses the same filter and title as the main window's own button for choosing a source file.
    const QString path = Chosen(QStringLiteral("*.htm;*.html;*.shtml;*.map"), LanguageText[33]);
    if (!path.isEmpty())
        TextURL->setText(path);
}

// A cancelled chooser changes nothing; an empty list is refused.
void FormAssistant::CommandChoose_Click()
{
    const QString path = Chosen(QStringLiteral("*.inp"), LanguageText[68]);
    if (path.isEmpty())
        return;
    // A file under one byte holds no list: the message names it and the box keeps its old text.
    if (platform::FileLen(path) < 1)
        platform::MsgBox(path + LanguageText[36], platform::vbCritical, QStringLiteral("Kelpa"));
    else
        TextChoose->setText(path);
}

void FormAssistant::Option5_Click()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Label6, CheckStart, CheckDauer, CheckRepeat})
        w->setEnabled(false);
    CheckStart->setChecked(false);
    CheckDauer->setChecked(false);
    CheckRepeat->setChecked(false);
    // Unticking the boxes above fires their handlers, and CheckDauer_Click and CheckRepeat_Click
    // call ScheduleOff, which disables Continue while no box is ticked. Enabling Continue last
    // undoes that, since a start by hand needs no schedule.
    CommandContinue->setEnabled(true);
}

void FormAssistant::Option6_Click()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Label6, CheckStart, CheckDauer, CheckRepeat})
        w->setEnabled(true);
    // An automatic start needs at least one ticked box before step 3 can be left.
    if (!CheckStart->isChecked() && !CheckDauer->isChecked() && !CheckRepeat->isChecked())
        CommandContinue->setEnabled(false);
}

void FormAssistant::ScheduleOff()
{
    if (!CheckStart->isChecked() && !CheckDauer->isChecked() && !CheckRepeat->isChecked())
        CommandContinue->setEnabled(false);
}

void FormAssistant::CheckDauer_Click()
{
    const bool on = CheckDauer->isChecked();
    Dauer->setEnabled(on);
    VScroll1->setEnabled(on);
    // Any ticked box is enough to go on; unticking one leaves Continue enabled only while another
    // box is still ticked.
    if (on)
        CommandContinue->setEnabled(true);
    else
        ScheduleOff();
}

void FormAssistant::CheckRepeat_Click()
{
    const bool on = CheckRepeat->isChecked();
    Repeat->setEnabled(on);
    VScroll3->setEnabled(on);
    if (on)
        CommandContinue->setEnabled(true);
    else
        ScheduleOff();
}

void FormAssistant::CheckStart_Click()
{
    const bool on = CheckStart->isChecked();
    Zeit->setEnabled(on);
    VScroll2->setEnabled(on);
    if (on)
        CommandContinue->setEnabled(true);
}

void FormAssistant::VScroll1_Change()
{
    // The bars hold negated amounts, so the amount is -value, and Qt's top end (the minimum) gives
    // the largest one.
    Dauer->setText(schedule::MinutesLabel(-VScroll1->value()));
}

void FormAssistant::VScroll3_Change()
{
    Repeat->setText(schedule::MinutesLabel(-VScroll3->value()));
}

void FormAssistant::VScroll2_Change()
{
    // Writes the main window's countdown globals directly rather than keeping a copy of its own.
    StartInText = platform::Trim(platform::Str(-VScroll2->value()));
    StartInLeft = tools::AssistantDelayMinutes(-VScroll2->value());
    Zeit->setText(tools::AssistantDelayLabel(-VScroll2->value()));
}

void FormAssistant::Dauer_Click()
{
    // The next amount from DauerStep is negated back into the bar; setValue then fires
    // VScroll1_Change, which rewrites the label.
    VScroll1->setValue(-schedule::DauerStep(-VScroll1->value()));
}

void FormAssistant::Repeat_Click()
{
    VScroll3->setValue(-schedule::RepeatStep(-VScroll3->value()));
}

void FormAssistant::Zeit_Click()
{
    VScroll2->setValue(-tools::AssistantDelayStep(-VScroll2->value()));
}

void FormAssistant::Dauer_DblClick()
{
    // The maximum is the least negative value, so this picks the smallest amount the bar offers.
    VScroll1->setValue(VScroll1->maximum());
}

void FormAssistant::Repeat_DblClick()
{
    // A value of -1 sets the repeat amount to 1.
    VScroll3->setValue(-1);
}

void FormAssistant::Zeit_DblClick()
{
    VScroll2->setValue(VScroll2->maximum());
}

void FormAssistant::OnlySite()
{
    // The flag and the disabled buttons hold off any step change while DoEvents, called from the
    // callback below, lets clicks through.
    siteBusy_ = true;
    CommandContinue->setEnabled(false);
    CommandBack->setEnabled(false);
    // Starts from the box's current text and adds the start URL's site; the input list is read
    // only when it is the chosen source.
    tools::SiteWordText words(TextOnlySite->text());
    words.Add(platform::Trim(TextURL->text()));
    if (OptionChoose->isChecked()) {
        tools::AddListSites(words, platform::Trim(TextChoose->text()), [] {
            platform::DoEvents();
            // The callback returns false once AbortTransfer is 1.
            return AbortTransfer != 1;
        });
    }
    TextOnlySite->setText(words.Text());
    CommandContinue->setEnabled(true);
    CommandBack->setEnabled(true);
    siteBusy_ = false;
}
