// Loading and unloading the options window: every control filled from the
// settings, the first showing's notes and completion offer, and the
// normalisations of the unload.

#include "main/FormKelpa.h"
#include "main/FormMemo.h"
#include "main/Kelpa.h"
#include "main/Settings.h"
#include "platform/convert/Convert.h"
#include "platform/msgbox/MsgBox.h"
#include "settings/FormOptions.h"
#include "transfer/FormHTTP.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace KELPA;

namespace {

// Maps a setting's truth to a two-state tick; these boxes are never set partly checked.
Qt::CheckState Ticked(bool on)
{
    return on ? Qt::Checked : Qt::Unchecked;
}

} // namespace

void FormOptions::Form_Load()
{
    // OptionsLayoutBusy stays 1 while the saved position is restored. Restoring happens only when
    // the main window state is 0.
    OptionsLayoutBusy = 1;
    if (KELPA::WindowState == 0)
        RestorePosition();
    OptionsLayoutBusy = 0;
    SetCaptions();
    // A run in progress keeps the start hosts it collected.
    keepRun_ = Running == 1;

    // These boxes are filled while keepRun_ reflects Running. Change handlers raised by the
    // filling then leave OnlySiteRun and HomePrefix of a running run alone.
    ShowRunSettings();
    TextDirectory->setText(Directory);
    TextTimeout->setText(QString::number(Timeout));
    TextMaxkBytes->setText(QString::number(MaxkBytes));
    TextUserTitle->setText(UserTitle);
    TextUserIcon->setText(UserIcon);
    TextPicture->setText(Background);

    CheckMetaRefresh->setCheckState(Ticked(AcceptMetaRefresh != 0));
    CheckRelocation->setCheckState(Ticked(AcceptRelocation != 0));
    CheckEmailAddresses->setCheckState(Ticked(eMailAddresses != 0));
    // From here on the handlers treat edits as the user's.
    keepRun_ = false;

    // During a run the directory box, its buttons, the rest-home switch and the list buttons stay
    // disabled.
    if (Running == 1) {
        for (QWidget* control : RunBoundControls())
            control->setEnabled(false);
    }
    FirstShowing();
    const QString source = platform::Trim(FormHTTP::Instance().Text1->text());
    if (source.size() > 2 && platform::LCase(source) != QLatin1String("http://") && Running == 0) {
        CommandAuto->setEnabled(true);
        CommandDirs->setEnabled(true);
    }
    Show();
}

void FormOptions::ShowRunSettings()
{
    // A box's handler may change another setting on its way (local browsing
    // ticks Save HTML, 8.3 names untick the subdirectories): each box shows
    // the value the setting has now.
    const int16_t saveHtml = LocalBrowsing == 1 ? 1 : SaveHTML;
    const int16_t subDirectories = SubDirectories;
    TextExclude->setText(Exclude);
    ExcludeExt();
    CheckLocalBrowsing->setCheckState(Ticked(LocalBrowsing == 1));
    CheckSaveHTML->setCheckState(Ticked(saveHtml == 1));
    CheckRestHome->setCheckState(Ticked(RestHome != 0));
    TextMaxFileSize->setText(QString::number(MaxFileSize));
    TextMinFileSize->setText(QString::number(MinFileSize));
    TextNoSite->setText(NoSite);
    TextOnlySite->setText(OnlySite);
    TextDepth->setText(QString::number(Depth));
    CheckImages->setCheckState(Ticked(Images == 1));
    CheckJavaApplets->setCheckState(Ticked(JavaApplets == 1));
    // The tick means short names, so it is the inverse of LongFilenames; the subdirectory box can
    // be used only with long names.
    CheckLongFileNames->setCheckState(Ticked(LongFilenames != 1));
    CheckSubDirectories->setEnabled(LongFilenames == 1);
    CheckSubDirectories->setCheckState(Ticked(subDirectories == 1));
    // When RestHome is off, the home-prefix box's visibility is left as it is.
    if (RestHome == 1) {
        TextRestHome->show();
        TextRestHome->setText(HomePrefix);
    }
}

// Form_Load disables these eight controls as a group during a run; the array size must change with
// the list.
std::array<QWidget*, 8> FormOptions::RunBoundControls() const
{
    return {TextDirectory, CommandChooseDirectory,
            CommandAuto,   CheckRestHome,
            CommandDirs,   CommandDel1,
            CommandDel2,   CommandDel3};
}

void FormOptions::SetCaptions()
{
    const auto& t = LanguageText;
    SetCaption(t[196]);
    Label11->setText(t[437]);
    Label4->setText(t[438]);
    Label2->setText(t[439]);
    Label3->setText(t[480]);
    Label12->setText(t[481]);
    CheckImages->setText(t[482]);
    CheckRelocation->setText(t[483]);
    CheckEmailAddresses->setText(t[484]);
    FrameHTML->setTitle(t[401]);
    CheckLocalBrowsing->setText(t[485]);
    CheckSaveHTML->setText(t[486]);
    CheckLongFileNames->setText(t[487]);
    CheckSubDirectories->setText(t[488]);
    Frame4->setTitle(t[424]);
    CheckRestHome->setText(t[425]);
    CommandDirs->setText(t[489]);
    Frame5->setTitle(t[435]);
    Frame2->setTitle(t[436]);
    CheckMovies->setText(t[19]);
    CheckSounds->setText(t[18]);
    Label5->setText(t[420]);
    Label1->setText(t[421]);
    Label10->setText(t[422]);
    Label7->setText(t[423]);
    CommandProfessionalOptions->setText(t[402]);
}

// Once per program run, at the first load without a task: the notes, the
// completion offer and the reminder that pages are refreshed.
void FormOptions::FirstShowing()
{
    // A non-empty TaskFile or an earlier showing skips the lot; the flag is set only at the end.
    if (!TaskFile.isEmpty() || OptionsFirstShown != 0)
        return;
    if (!platform::Trim(MemoText).isEmpty())
        FormMemo::Instance().Show();
    // CompleteCheck may tick OptionContinue or OptionNew, so the refresh reminder below reads
    // OptionNew after the user has answered.
    CompleteCheck();
    if (RefreshHTML == 1 && FormKelpa::Instance().OptionNew->isChecked())
        platform::MsgBox(LanguageText[415], platform::vbInformation, QStringLiteral("Kelpa"));
    OptionsFirstShown = 1;
}

void FormOptions::Form_Unload()
{
    // An emptied max-kBytes box stores 0 and shows "0" before the window goes.
    if (TextMaxkBytes->text().isEmpty())
        MaxkBytes = 0;
    TextMaxkBytes->setText(QString::number(MaxkBytes));
    // The position is saved only in the normal window state, in the form that PositionText builds.
    if (WindowState() == 0)
        PositionOptions = inifile::PositionText(Left(), Width(), Top(), Height());
    OptionsOpen = 0;
    ShowOptions = 0;
    // Prefixes are stripped from both site lists on unload as well as when they lose focus.
    RemoveHttpPrefixes(TextOnlySite);
    RemoveHttpPrefixes(TextNoSite);
}
