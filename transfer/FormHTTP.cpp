/*
 * Runs the source-and-target strip: the source URL in Text1, the target name in Text2, the current
 * link in a read-only box, and two buttons for pasting or choosing a source file. Edits to the
 * source turn the main window's start controls and menu entries, and the options window's source
 * buttons, on or off. Clicks on the target box derive a file name from the source through the main
 * window's naming. Winsock notices arrive through AsyncAufruf, and three timers call their
 * handlers. ResizeGuard keeps the window's own moves from resizing it again, and the window
 * refuses to close.
 */
#include "transfer/FormHTTP.h"

#include "main/FormKelpa.h"
#include "main/Kelpa.h"
#include "main/Naming.h"
#include "platform/convert/Convert.h"
#include "platform/forms/Clicks.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/ShownText.h"
#include "platform/forms/Twips.h"
#include "platform/pump/Pump.h"
#include "platform/shell/Desktop.h"
#include "platform/winsock/Winsock.h"
#include "settings/FormOptions.h"
#include "tools/FormChoose.h"
#include "transfer/EncodedBody.h"
#include "transfer/FormHTTPDetail.h"
#include "transfer/OnlineSearch.h"
#include "transfer/Restrictions.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

using namespace KELPA;

namespace {

// The options window's buttons that work from the source URL ("Auto",
// "Dirs") follow whether there is one.
void EnableSourceButtons(bool enabled)
{
    // The options window's controls are touched only while OptionsOpen is 1.
    if (OptionsOpen != 1)
        return;
    FormOptions& options = FormOptions::Instance();
    options.CommandAuto->setEnabled(enabled);
    options.CommandDirs->setEnabled(enabled);
}

// Runs the start command when the key is Enter and the command is enabled.
void StartOnEnter(int keyAscii)
{
    FormKelpa& form = FormKelpa::Instance();
    // 13 is the carriage-return code that the returnPressed connections pass in.
    if (keyAscii == 13 && form.CommandStart->isEnabled())
        form.CommandStart_Click();
}

} // namespace

void httpdetail::AddHomeHost(const QString& host)
{
    // The home prefix box is refreshed only when AddHomeHost reports a change and the options
    // window is open.
    if (transfer::AddHomeHost(host) && OptionsOpen == 1)
        FormOptions::Instance().TextRestHome->setText(HomePrefix);
}

FormHTTP& FormHTTP::Instance()
{
    // A function-local static, so the window is built once, on first use.
    static FormHTTP* instance = platform::Built(new FormHTTP);
    return *instance;
}

FormHTTP::~FormHTTP() = default;

// LinkShown writes each link it is given into TextLinks through ShowText.
FormHTTP::FormHTTP()
    : Form(Kind::MdiChild, "FormHTTP"),
      LinkShown([this](const QString& link) { platform::ShowText(TextLinks, link); })
{
    setupControls();
    AsyncAufruf = new winsock::NotifyTarget(
        [this](const winsock::Notice& notice) {
            // Only a nonzero error is kept, so a later notice without one does not wipe out an
            // earlier error.
            if (notice.error != 0)
                noticeError_ = notice.error;
            AsyncAufruf_MouseMove();
        },
        this);
    AsyncAufruf->setObjectName(QStringLiteral("AsyncAufruf"));
    TimerTimeout.setHandler([this] { TimerTimeout_Timer(); });
    TimerConnect.setHandler([this] { TimerConnect_Timer(); });
    TimerDNSLookUp.setHandler([this] { TimerDNSLookUp_Timer(); });
    SetCaption(QStringLiteral(" "));
    // Sizes are in twips; 7825 is the width that the numbers in PlaceButtons and Form_Resize start
    // from.
    MoveTo(0, 0, 7825, 1800);
}

// Two rows: the source; the target, the link and the two buttons at the
// right edge. Form_Resize fits the widths to the window. The captions left of
// the boxes have room for "Source:" and "Target:" in the screen font.
void FormHTTP::setupControls()
{
    PictureHTTP = platform::Control<QLabel>(this, "PictureHTTP");
    platform::Move(PictureHTTP, {0, 0, 7800, 1500});
    Label4 = platform::Control<QLabel>(this, "Label4");
    platform::Move(Label4, {60, 60, 720, 255});
    Text1 = platform::Control<QLineEdit>(this, "Text1");
    platform::Move(Text1, {810, 30, 6680, 315});
    Label2 = platform::Control<QLabel>(this, "Label2");
    platform::Move(Label2, {60, 420, 720, 255});
    Text2 = platform::Control<QLineEdit>(this, "Text2");
    platform::Move(Text2, {810, 390, 3180, 315});
    Label1 = platform::Control<QLabel>(this, "Label1");
    Label1->setText(QStringLiteral("Link:"));
    platform::Move(Label1, {4080, 420, 450, 255});
    TextLinks = platform::Control<QLineEdit>(this, "TextLinks");
    TextLinks->setReadOnly(true);
    for (QLineEdit* box : {Text1, Text2, TextLinks})
        platform::LayOutPlainly(box);
    platform::Move(TextLinks, {4560, 390, 2075, 315});
    CommandPaste = platform::Control<QPushButton>(this, "CommandPaste");
    platform::Move(CommandPaste, {7070, 390, 255, 315});
    CommandChooseFile = platform::Control<QPushButton>(this, "CommandChooseFile");
    platform::Move(CommandChooseFile, {7330, 390, 255, 315});
    CommandPaste->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    CommandChooseFile->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    wireControls();
}

void FormHTTP::wireControls()
{
    platform::On(Text1, &QLineEdit::textChanged, this, &FormHTTP::Text1_Change);
    platform::On(CommandPaste, &QPushButton::clicked, this, &FormHTTP::CommandPaste_Click);
    platform::On(CommandChooseFile, &QPushButton::clicked, this,
                 &FormHTTP::CommandChooseFile_Click);
    // Enter in either box reaches the KeyPress handlers as code 13, guarded like the other
    // handlers.
    connect(Text1, &QLineEdit::returnPressed, this,
            [this] { platform::runGuarded([this] { Text1_KeyPress(13); }); });
    connect(Text2, &QLineEdit::returnPressed, this,
            [this] { platform::runGuarded([this] { Text2_KeyPress(13); }); });
    platform::OnClicks(Text1, this, &FormHTTP::Text1_Click, &FormHTTP::Text1_DblClick);
    platform::OnClicks(Text2, this, &FormHTTP::Text2_Click, &FormHTTP::Text2_DblClick);
    platform::OnClicks(Label2, this, nullptr, &FormHTTP::Label2_DblClick);
    platform::OnClicks(Label4, this, nullptr, &FormHTTP::Label4_DblClick);
}

void FormHTTP::Form_Load()
{
    // The guard makes the resize this MoveTo causes skip Form_Resize. Only a normal window (state
    // 0) is made 175 twips narrower than the main window.
    ResizeGuard = 1;
    if (WindowState() == 0)
        MoveTo(0, 0, FormKelpa::Instance().Width() - 175, Height());
    ResizeGuard = 0;
    PlaceButtons();
    const auto& text = LanguageText;
    Label2->setText(text[102]);
    Label2->setToolTip(text[103]);
    Label4->setText(text[104]);
    Label4->setToolTip(text[76]);
    CommandPaste->setToolTip(text[100]);
}

void FormHTTP::PlaceButtons()
{
    platform::TwipsRect place = platform::Place(CommandChooseFile);
    // The choose button sits 495 twips from the right edge and the paste button 260 to its left.
    // At width 7825 that gives 7330 and 7070, the places setupControls starts with.
    place.Left = Width() - 495;
    platform::Move(CommandChooseFile, place);
    place = platform::Place(CommandPaste);
    place.Left = platform::Place(CommandChooseFile).Left - 260;
    platform::Move(CommandPaste, place);
}

void FormHTTP::Form_Resize()
{
    const int state = WindowState();
    // A minimized window (state 1) is left alone, and the guard stops the resize caused by the
    // MoveTo below from running this again.
    if (state == 1 || ResizeGuard != 0)
        return;
    ResizeGuard = 1;
    // The global mirrors this window: 2 when it is maximized, otherwise 0.
    KELPA::WindowState = 0;
    if (state == 2) {
        KELPA::WindowState = 2;
        platform::Move(PictureHTTP, {0, 0, Width(), Height()});
    } else {
        // Unless maximized, the height is held at 1300 twips whatever the user drags.
        MoveTo(0, 0, Width(), 1300);
    }
    const double width = Width();
    const auto stretch = [](QWidget* control, double controlWidth) {
        platform::TwipsRect place = platform::Place(control);
        place.Width = controlWidth;
        platform::Move(control, place);
    };
    // Text1 ends 1025 twips short of the width and TextLinks is width - 5750 wide, so width 7825
    // gives 6800 and 2075. Below 1090 and 7000, each keeps its last width.
    if (width > 1090)
        stretch(Text1, width - 1025);
    if (width > 7000)
        stretch(TextLinks, width - 5750);
    PlaceButtons();
    ResizeGuard = 0;
}

void FormHTTP::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    platform::runGuarded([this] { Form_Resize(); });
}

void FormHTTP::mousePressEvent(QMouseEvent* event)
{
    Form::mousePressEvent(event);
    // Only a left click counts as a click on the form.
    if (event->button() == Qt::LeftButton)
        platform::runGuarded([this] { Form_Click(); });
}

// The window stays until the program ends.
void FormHTTP::Form_QueryUnload(int& cancel)
{
    cancel = 1;
}

void FormHTTP::Text1_Change()
{
    FormKelpa& form = FormKelpa::Instance();
    const QString source = platform::Trim(Text1->text());
    const bool present = source.size() > 2 && platform::LCase(source) != QLatin1String("http://");
    QAction* autoSequence = form.MenuEntry("MenuAutoSequenz");
    if (present) {
        // The task can be saved only while Running is 0.
        if (Running == 0)
            form.MenuEntry("MenuSaveTask")->setEnabled(true);
        // While CommandSkip is enabled, the start controls and the target box are left as they
        // are.
        if (!form.CommandSkip->isEnabled()) {
            form.CommandStart->setEnabled(true);
            if (autoSequence && autoSequence->isVisible())
                autoSequence->setEnabled(true);
            EnableSourceButtons(true);
            form.MenuEntry("MenuStart")->setEnabled(true);
            // With CheckListe ticked, the target box stays disabled.
            if (!form.CheckListe->isChecked())
                Text2->setEnabled(true);
            UrlsLeft = 1;
            form.StatusZeile();
        }
    } else {
        form.MenuEntry("MenuSaveTask")->setEnabled(false);
        form.CommandStart->setEnabled(false);
        if (autoSequence && autoSequence->isVisible())
            autoSequence->setEnabled(false);
        EnableSourceButtons(false);
        form.MenuEntry("MenuStart")->setEnabled(false);
        // Without a source there is no target: the box is emptied and locked, and UrlsLeft drops
        // to 0 for the status line.
        Text2->clear();
        Text2->setEnabled(false);
        UrlsLeft = 0;
        form.StatusZeile();
    }
    // Any link still shown belongs to the old source, so LinkShown is handed an empty one.
    LinkShown.SetNow(QString());
}

void FormHTTP::Text1_Click()
{
    FormKelpa::Instance().IndiLED(QString());
}

void FormHTTP::Text1_DblClick()
{
    Text1->selectAll();
    Text2->clear();
}

void FormHTTP::Text1_KeyPress(int keyAscii)
{
    StartOnEnter(keyAscii);
}

void FormHTTP::Text2_KeyPress(int keyAscii)
{
    StartOnEnter(keyAscii);
}

void FormHTTP::Text2_DblClick()
{
    Text2->selectAll();
}

void FormHTTP::Text2_Click()
{
    Text1->setText(platform::Trim(Text1->text()));
    Text2->setText(platform::Trim(Text2->text()));
    Link = Text1->text();
    // TransferMessage in the box is not a name, so it is cleared before FileName is read.
    if (Text2->text() == TransferMessage)
        Text2->clear();
    FileName = Text2->text();
    FormKelpa& form = FormKelpa::Instance();
    if (FileName.isEmpty() && !Link.isEmpty()) {
        // With a source but no name, NamenGeben fills FileName, which the box then shows.
        form.NamenGeben(naming::Mode::Fetch);
        Text2->setText(FileName);
    } else if (!FileName.isEmpty() && !Link.isEmpty()) {
        // A typed path keeps only the part after its last slash of either kind:
        // "C:\pages\index.htm" becomes "index.htm", and "dir/" becomes empty and is named anew.
        const qsizetype cut = std::max(FileName.lastIndexOf(QLatin1Char('\\')),
                                       FileName.lastIndexOf(QLatin1Char('/')));
        if (cut >= 0) {
            FileName = FileName.mid(cut + 1);
            if (FileName.isEmpty())
                form.NamenGeben(naming::Mode::Fetch);
        }
        Text2->setText(FileName);
    }
}

void FormHTTP::Form_Click()
{
    // A click resets only a caption that begins with LanguageText[119], together with the target
    // box and the indicator.
    if (Caption().startsWith(LanguageText[119])) {
        SetCaption(QStringLiteral(" "));
        Text2->clear();
        FormKelpa::Instance().IndiLED(QString());
    }
}

void FormHTTP::Label2_DblClick()
{
    const QString file = LastFile.isEmpty() ? LocalFileName : LastFile;
    // Nothing opens without a file name, nor when the evaluation is complete and no bytes came.
    if (file.isEmpty() || (BytesReceived <= 0 && EvaluationComplete != 0))
        return;
    // The file goes to the shell together with Directory, and ApiResult keeps the returned value.
    ApiResult = platform::ShellExecuteA(file, Directory);
}

void FormHTTP::Label4_DblClick()
{
    const QString source = Text1->text();
    if (!source.startsWith(QLatin1String("http://")) &&
        !source.startsWith(QLatin1String("file://")))
        return;
    ApiResult = platform::ShellExecuteA(source);
    platform::DoEvents();
}

void FormHTTP::CommandPaste_Click()
{
    // A disabled source box takes no paste.
    if (!Text1->isEnabled())
        return;
    Text1->clear();
    Text1_Click();
    // setText fires Text1_Change, which switches the start controls; Text2_Click then derives the
    // target name from the pasted source.
    Text1->setText(QApplication::clipboard()->text());
    Text2_Click();
}

void FormHTTP::CommandChooseFile_Click()
{
    ChooseFilter = QStringLiteral("*.htm;*.html;*.shtml;*.map");
    ChooseTitle = LanguageText[33];
    FormChoose::Instance().Show(true);
    // A cancelled chooser leaves everything as it was. A choice becomes the source, drops the old
    // target name and ticks OptionNew in the main window.
    if (!ChosenPath.isEmpty()) {
        Text1->setText(ChosenPath);
        Text2->clear();
        ChosenPath.clear();
        SetCaption(QStringLiteral(" "));
        FormKelpa::Instance().OptionNew->setChecked(true);
    }
}
