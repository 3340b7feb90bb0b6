// The options window's number boxes, switches, site lists, background, icon
// and title: each edit written to its settings variable at once.

#include "main/FormKelpa.h"
#include "main/Kelpa.h"
#include "platform/convert/Convert.h"
#include "platform/forms/Pictures.h"
#include "settings/FormOptions.h"
#include "settings/FormOptionsDetail.h"
#include "settings/FormProfessional.h"
#include "settings/NumberRule.h"
#include "settings/SiteWords.h"
#include "settings/StoredText.h"
#include "tools/FormChoose.h"
#include "transfer/FormHTTP.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>

using namespace KELPA;

namespace {

// Only a full tick gives 1; an unchecked or partly checked box gives 0, the values the settings
// flags are compared against (== 1).
int16_t Switch(const QCheckBox* box)
{
    return box->checkState() == Qt::Checked ? 1 : 0;
}

// The colour of the transfer window's picture box: the application
// workspace's until a backdrop colour was chosen.
QColor PictureHTTPColour()
{
    // In this file only SetPictureHTTPColour switches auto fill on, so it marks that a swatch
    // colour was given to the picture box. Until then the workspace's Dark colour is used.
    const QLabel* picture = FormHTTP::Instance().PictureHTTP;
    if (picture->autoFillBackground())
        return picture->palette().color(QPalette::Window);
    return FormKelpa::Instance().MdiArea()->palette().color(QPalette::Dark);
}

void SetPictureHTTPColour(const QColor& colour)
{
    QLabel* picture = FormHTTP::Instance().PictureHTTP;
    QPalette palette = picture->palette();
    palette.setColor(QPalette::Window, colour);
    picture->setPalette(palette);
    // Without auto fill the label would not paint its Window colour. Turning it on also makes
    // PictureHTTPColour return this colour from then on.
    picture->setAutoFillBackground(true);
}

// Shows the chooser for filter and title; the chosen path, or "" when cancelled.
QString Choose(const QString& filter, const QString& title)
{
    // The chooser takes its filter and title from shared variables and leaves its answer in
    // ChosenPath, which is read once Show returns.
    ChooseFilter = filter;
    ChooseTitle = title;
    FormChoose::Instance().Show(true);
    const QString chosen = ChosenPath;
    // Cleared so that a later chooser that is cancelled does not hand back this path again.
    ChosenPath.clear();
    return chosen;
}

} // namespace

namespace optionsdetail {

bool CleanBox(QLineEdit* box)
{
    // True only when the box's text differed from its stored form and was replaced. Callers then
    // return without storing, so they store the text only when it already was in stored form.
    const QString stored = StoredText(box->text());
    if (stored == box->text())
        return false;
    box->setText(stored);
    return true;
}

} // namespace optionsdetail

using optionsdetail::CleanBox;

// --- number boxes --------------------------------------------------------------

void FormOptions::NumberChange(QLineEdit* box)
{
    const QString text = box->text();
    // The box's identity picks the setting; any box other than the first four is taken as the
    // max-kBytes box.
    if (box == TextTimeout) {
        // Only for the timeout does a text that StoreBoxNumber refuses set a value here, Timeout =
        // 120; for the other boxes the outcome is left to StoreBoxNumber.
        if (!settings::StoreBoxNumber(text, Timeout))
            Timeout = 120;
    } else if (box == TextDepth) {
        settings::StoreBoxNumber(text, Depth);
    } else if (box == TextMinFileSize) {
        settings::StoreBoxNumber(text, MinFileSize);
    } else if (box == TextMaxFileSize) {
        settings::StoreBoxNumber(text, MaxFileSize);
    } else {
        settings::StoreBoxNumber(text, MaxkBytes);
    }
    // INITest runs after every number edit, whichever box changed.
    FormKelpa::Instance().INITest();
}

void FormOptions::NumberLeave(QLineEdit* box)
{
    // An empty box zeroes its setting and shows "0". Otherwise the box shows the value the setting
    // holds, so text the store did not take is replaced by it. Example: Depth cleared and left
    // gives Depth 0 and the text "0".
    const bool empty = box->text().isEmpty();
    int64_t value = 0;
    if (box == TextTimeout)
        value = empty ? (Timeout = 0) : Timeout;
    else if (box == TextDepth)
        value = empty ? (Depth = 0) : Depth;
    else if (box == TextMinFileSize)
        value = empty ? (MinFileSize = 0) : MinFileSize;
    else if (box == TextMaxFileSize)
        value = empty ? (MaxFileSize = 0) : MaxFileSize;
    else
        value = empty ? (MaxkBytes = 0) : MaxkBytes;
    box->setText(QString::number(value));
}

void FormOptions::TextTimeout_Change()
{
    NumberChange(TextTimeout);
}
void FormOptions::TextDepth_Change()
{
    NumberChange(TextDepth);
}
void FormOptions::TextMinFileSize_Change()
{
    NumberChange(TextMinFileSize);
}
void FormOptions::TextMaxFileSize_Change()
{
    NumberChange(TextMaxFileSize);
}
void FormOptions::TextMaxkBytes_Change()
{
    NumberChange(TextMaxkBytes);
}
void FormOptions::TextTimeout_LostFocus()
{
    NumberLeave(TextTimeout);
}
void FormOptions::TextDepth_LostFocus()
{
    NumberLeave(TextDepth);
}
void FormOptions::TextMinFileSize_LostFocus()
{
    NumberLeave(TextMinFileSize);
}
void FormOptions::TextMaxFileSize_LostFocus()
{
    NumberLeave(TextMaxFileSize);
}
void FormOptions::TextMaxkBytes_LostFocus()
{
    NumberLeave(TextMaxkBytes);
}

// --- switches ----------------------------------------------------------------------

void FormOptions::CheckImages_Click()
{
    Images = Switch(CheckImages);
}
void FormOptions::CheckJavaApplets_Click()
{
    JavaApplets = Switch(CheckJavaApplets);
}
void FormOptions::CheckMetaRefresh_Click()
{
    AcceptMetaRefresh = Switch(CheckMetaRefresh);
}
void FormOptions::CheckRelocation_Click()
{
    AcceptRelocation = Switch(CheckRelocation);
}
void FormOptions::CheckEmailAddresses_Click()
{
    eMailAddresses = Switch(CheckEmailAddresses);
}
void FormOptions::CheckSaveHTML_Click()
{
    SaveHTML = Switch(CheckSaveHTML);
}
void FormOptions::CheckSubDirectories_Click()
{
    SubDirectories = Switch(CheckSubDirectories);
}

void FormOptions::CheckLocalBrowsing_Click()
{
    // Local browsing forces Save HTML on and locks it. Switching local browsing off unlocks Save
    // HTML and also unticks it.
    LocalBrowsing = Switch(CheckLocalBrowsing);
    if (LocalBrowsing == 1) {
        CheckSaveHTML->setCheckState(Qt::Checked);
        CheckSaveHTML->setEnabled(false);
    } else {
        CheckSaveHTML->setEnabled(true);
        CheckSaveHTML->setCheckState(Qt::Unchecked);
    }
}

void FormOptions::CheckRestHome_Click()
{
    RestHome = Switch(CheckRestHome);
    if (RestHome == 1) {
        TextRestHome->show();
        // The next run collects its start pages anew; a running one keeps
        // the hosts it has.
        if (!keepRun_)
            HomePrefix.clear();
    } else {
        // Unticking clears the home-prefix box before hiding it.
        TextRestHome->clear();
        TextRestHome->hide();
    }
}

void FormOptions::CheckLongFileNames_Click()
{
    // The box is ticked for short names, so LongFilenames is its inverse: ticked gives 0, unticked
    // gives 1.
    const bool shortNames = Switch(CheckLongFileNames) == 1;
    // Only a real change goes on; a click that leaves LongFilenames as it was returns at the else
    // branch.
    if (shortNames && LongFilenames == 1) {
        LongFilenames = 0;
        // Short names allow no subdirectories, so that box is unticked and locked. Going back to
        // long names unlocks it but leaves it unticked.
        CheckSubDirectories->setCheckState(Qt::Unchecked);
        CheckSubDirectories->setEnabled(false);
    } else if (!shortNames && LongFilenames == 0) {
        LongFilenames = 1;
        CheckSubDirectories->setEnabled(true);
    } else {
        return;
    }
    // The target name follows the naming rule; a running transfer keeps the
    // names it was given.
    if (Running == 1)
        return;
    FormHTTP& http = FormHTTP::Instance();
    // Clearing Text2 and calling its click handler has the transfer window rebuild the target name
    // under the new naming rule.
    http.Text2->clear();
    http.Text2_Click();
}

// --- site lists ----------------------------------------------------------------------

void FormOptions::TextNoSite_Change()
{
    if (CleanBox(TextNoSite))
        return;
    // The setting holds the trimmed text, while spaces typed in the box stay in the box.
    NoSite = platform::Trim(TextNoSite->text());
}

void FormOptions::TextOnlySite_Change()
{
    if (CleanBox(TextOnlySite))
        return;
    OnlySite = platform::Trim(TextOnlySite->text());
    // The run's home hosts stay in HomeHostsRun, matched as hosts only.
    if (!keepRun_)
        OnlySiteRun = OnlySite;
}

void FormOptions::RemoveHttpPrefixes(QLineEdit* box)
{
    // The box is rewritten only when a prefix is found; a box without one is left as typed.
    if (settings::HoldsHttpPrefix(box->text()))
        box->setText(settings::WithoutHttpPrefixes(box->text()));
}

void FormOptions::TextNoSite_LostFocus()
{
    RemoveHttpPrefixes(TextNoSite);
}
void FormOptions::TextOnlySite_LostFocus()
{
    RemoveHttpPrefixes(TextOnlySite);
}
void FormOptions::CommandDel1_Click()
{
    TextOnlySite->clear();
}
void FormOptions::CommandDel2_Click()
{
    TextNoSite->clear();
}

// --- background, icon and title ----------------------------------------------------

void FormOptions::TextPicture_Change()
{
    if (CleanBox(TextPicture))
        return;
    // The backdrop and the picture box are reset first. A path that does not load, or a '%' name
    // other than the two swatches, then leaves the plain colour and no picture.
    QMdiArea* backdrop = FormKelpa::Instance().MdiArea();
    QLabel* picture = FormHTTP::Instance().PictureHTTP;
    // PictureHTTPColour gives the last swatch colour once one was set, and otherwise the
    // workspace's Dark colour.
    backdrop->setBackground(PictureHTTPColour());
    picture->setPixmap(QPixmap());
    Background = platform::Trim(TextPicture->text());
    // A leading '%' marks a swatch name rather than a file path.
    if (!Background.startsWith(QLatin1Char('%'))) {
        // Only a regular file is read: a partly typed path may name a FIFO.
        const QPixmap loaded = platform::LoadPicture(Background);
        if (!loaded.isNull()) {
            backdrop->setBackground(loaded);
            picture->setPixmap(loaded);
        }
        return;
    }
    const QLabel* swatch = nullptr;
    // Only "%white%" and "%black%" name swatches. The colour is read from the swatch label's
    // Window palette entry.
    if (Background == QLatin1String("%white%"))
        swatch = PictureWhite;
    else if (Background == QLatin1String("%black%"))
        swatch = PictureBlack;
    if (swatch == nullptr)
        return;
    const QColor colour = swatch->palette().color(QPalette::Window);
    backdrop->setBackground(colour);
    SetPictureHTTPColour(colour);
}

void FormOptions::PictureBlack_Click()
{
    // The text is the swatch name that TextPicture_Change matches to PictureBlack's colour.
    TextPicture->setText(QStringLiteral("%black%"));
}
void FormOptions::PictureWhite_Click()
{
    TextPicture->setText(QStringLiteral("%white%"));
}

void FormOptions::CommandChoosePicture_Click()
{
    const QString chosen =
        Choose(QStringLiteral("*.bmp;*.gif;*.jpg;*.png;*.wmf"), LanguageText[413]);
    // An empty result means the chooser was cancelled, and the box keeps its text.
    if (!chosen.isEmpty())
        TextPicture->setText(chosen);
}

void FormOptions::CommandChooseIcon_Click()
{
    const QString chosen = Choose(QStringLiteral("*.ico;*.png"), LanguageText[414]);
    if (!chosen.isEmpty())
        TextUserIcon->setText(chosen);
}

void FormOptions::TextUserIcon_Change()
{
    if (CleanBox(TextUserIcon))
        return;
    UserIcon = platform::Trim(TextUserIcon->text());
}

void FormOptions::TextUserTitle_Change()
{
    if (CleanBox(TextUserTitle))
        return;
    UserTitle = platform::Trim(TextUserTitle->text());
}

void FormOptions::TextUserTitle_LostFocus()
{
    // Trims the box itself on leaving; TextUserTitle_Change already stored the trimmed text in the
    // setting.
    TextUserTitle->setText(platform::Trim(TextUserTitle->text()));
}

void FormOptions::CommandProfessionalOptions_Click()
{
    FormProfessional::Instance().Show(true);
}
