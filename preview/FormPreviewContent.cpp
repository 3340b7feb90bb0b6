// What the preview windows show of a file: a picture, text lines or the help
// list, and the line on it in LabelInfo.

#include "main/Kelpa.h"
#include "platform/files/Files.h"
#include "platform/forms/Twips.h"
#include "platform/pump/Pump.h"
#include "preview/FileList.h"
#include "preview/FormPreview.h"
#include "preview/PictureBox.h"
#include "preview/PictureDecoder.h"
#include "preview/PreviewContent.h"
#include "preview/PreviewText.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>

#include <utility>

namespace {

// LabelInfo for a picture that 100% cannot show at its natural size.
QString TooLargeLabel()
{
    return QLatin1Char(' ') + KELPA::LanguageText[231];
}

// A file that cannot be opened gives an empty head rather than an error, so ContentOf gets no
// bytes to look at.
QByteArray Head(const QString& linuxPath)
{
    QFile file(linuxPath);
    return file.open(QIODevice::ReadOnly) ? file.read(preview::HeadBytes) : QByteArray();
}

} // namespace

// generation_ is raised by every Preview and by Check100_Click. Work that yielded must stop
// touching the controls once a newer preview started or the window was unloaded meanwhile.
bool PreviewWindow::Current(unsigned generation) const
{
    return generation == generation_ && Loaded();
}

void PreviewWindow::SetWaitCursor(bool on)
{
    for (QWidget* control :
         {static_cast<QWidget*>(ImagePreview), static_cast<QWidget*>(ListPreview),
          static_cast<QWidget*>(DateiListe)}) {
        if (on)
            control->setCursor(Qt::WaitCursor);
        else
            control->unsetCursor();
    }
}

void PreviewWindow::Preview()
{
    using namespace KELPA;
    // Raising the number first lets an older preview, still yielding in DoEvents, see that it is
    // superseded. Drop also makes the older order's picture arrive empty.
    const unsigned generation = ++generation_;
    decoder_->Drop();
    // PreviewFile may change while this preview yields, so the file shown is fixed here. HTMLLesen
    // and the tool tip read shownPath_ and PreviewImage, not PreviewFile.
    PreviewImage = PreviewFile;
    shownPath_ = PreviewImage;
    SetWaitCursor(true);
    ListPreview->clear();
    ListPreview->hide();
    ImagePreview->show();
    // Lets the cleared list and the wait cursor paint. It may also run another Preview or an
    // unload, hence the check that follows.
    platform::DoEvents();
    if (!Current(generation))
        return;

    const QString path = shownPath_;
    if (path.isEmpty() || !platform::FileExists(path)) {
        // A file about to be created may appear meanwhile.
        for (int round = 0; round < 400 && !path.isEmpty(); ++round) {
            platform::DoEvents();
            if (!Current(generation))
                return;
        }
        ImagePreview->Clear();
    } else if (const int64_t length = platform::FileLen(path); length == 0) {
        // An empty file gets only its size line: ShowFileLine is not called, and PreviewError
        // keeps its last value.
        LabelInfo->setText(QStringLiteral(" 0 Bytes"));
    } else {
        const QString linuxPath = platform::ToLinuxPath(path);
        switch (preview::ContentOf(path, Head(linuxPath))) {
        case preview::Content::Picture:
            ListNoPreview->hide();
            // The return below skips ShowFileLine and the cursor reset, because the callback does
            // both once the picture arrives. path is captured by value because the callback may
            // run after Preview has returned.
            DecodePicture(generation, linuxPath, Check100->isChecked(),
                          [this, path](const DecodedPicture& picture) {
                              PreviewError = picture.error;
                              if (PreviewError == 0)
                                  ImagePreview->SetPicture(picture.image, picture.natural);
                              else
                                  ImagePreview->Clear();
                              ShowFileLine(path);
                              SetWaitCursor(false);
                          });
            return;
        case preview::Content::Html:
        case preview::Content::Text:
            ListNoPreview->hide();
            ImagePreview->Clear();
            HTMLLesen();
            if (!Current(generation))
                return;
            // HTMLLesen has reported through textFailed_ whether the file could be opened.
            PreviewError = textFailed_ ? platform::ErrPathFileAccess : 0;
            break;
        case preview::Content::None:
            ImagePreview->Clear();
            ListNoPreview->show();
            // Cleared so that ShowFileLine does not wrap the label in the error text.
            PreviewError = 0;
            break;
        }
        ShowFileLine(path);
    }
    SetWaitCursor(false);
}

void PreviewWindow::ShowFileLine(const QString& path)
{
    using namespace KELPA;
    ImagePreview->setToolTip(PreviewImage);
    const int64_t now = platform::FileLen(path);
    // A negative length leaves the label as it was.
    if (now >= 0)
        LabelInfo->setText(preview::SizeLabel(now, LanguageText[233]));
    if (PreviewError != 0) {
        // The size line is kept inside the error text: a label "X" becomes "Error! (X)".
        LabelInfo->setText(QStringLiteral("Error! (") + LabelInfo->text() + QLatin1Char(')'));
        Scaling();
    } else if (!Check100->isChecked()) {
        Scaling();
    } else if (ImagePreview->Reduced()) {
        // Ticked, but too large to hold whole: shown fitted.
        Scaling();
        LabelInfo->setText(TooLargeLabel());
    } else if (ImagePreview->HasPicture()) {
        ImagePreview->move(0, 0);
        ImagePreview->SetStretch(false);
    }
}

void PreviewWindow::DecodePicture(unsigned generation, const QString& linuxPath, bool naturalSize,
                                  std::function<void(const DecodedPicture&)> shown)
{
    // The box is in twips. Each side is at least one pixel, so the decoder never gets an empty
    // room.
    const preview::Box box = preview::PreviewBox(CurrentLayout(), Width(), Height(), ColumnExtra());
    const QSize room(qMax(1, platform::ToPixels(box.width)),
                     qMax(1, platform::ToPixels(box.height)));
    pictureShown_ = std::move(shown);
    decoder_->Start(generation, PictureOrder{linuxPath, room, naturalSize});
    // During a run the caller returns at once. Otherwise it waits in 100 ms slices until
    // PictureDecoded consumes the callback or a newer preview takes over.
    if (KELPA::Running == 1)
        return;
    while (Current(generation) && pictureShown_)
        platform::WaitEvents(100);
}

void PreviewWindow::PictureDecoded(unsigned ticket, const DecodedPicture& picture)
{
    // Each preview asks for one picture: while the preview asking is still
    // the current one, its callback is the one set.
    if (!Current(ticket) || !pictureShown_)
        return;
    // The callback is cleared before the call, so the wait in DecodePicture ends, and a second
    // Decoded for the same ticket finds nothing to run.
    std::exchange(pictureShown_, nullptr)(picture);
}

void PreviewWindow::HTMLLesen()
{
    using namespace KELPA;
    // The number is not raised: the lines belong to the current preview, and beforeLine stops the
    // reading as soon as that preview is superseded.
    const unsigned generation = generation_;
    ImagePreview->hide();
    ListPreview->show();
    ListPreview->setToolTip(shownPath_);
    preview::TextSteps steps;
    steps.beforeLine = [this, generation] {
        platform::DoEvents();
        return Current(generation);
    };
    // An abort ends the reading only while a run is on: an abort left over
    // from a dissolved delayed start must not cut later previews short.
    steps.afterLine = [] { return !(Running == 1 && AbortTransfer == 1); };
    steps.add = [this](const QString& line) { ListPreview->addItem(line); };
    textFailed_ = !preview::ReadTextLines(platform::ToLinuxPath(shownPath_),
                                          preview::IsHtmlName(PreviewImage), steps);
}

// Ticked: the picture at its natural size at the corner (decoded again at
// that size when it was held smaller); a picture too large to hold whole
// stays fitted, and the label says so. Unticked: fitted again.
void PreviewWindow::Check100_Click()
{
    if (!Check100->isChecked()) {
        Scaling();
        return;
    }
    if (!ImagePreview->Reduced()) {
        ShowNaturalSize();
        return;
    }
    const QString linuxPath = platform::ToLinuxPath(KELPA::PreviewImage);
    // A picture too large to hold whole is not decoded again; it stays fitted.
    if (!PictureDecoder::HeldWhole(linuxPath)) {
        LabelInfo->setText(TooLargeLabel());
        return;
    }
    // Raising the number makes a decode still pending for an earlier preview arrive unused.
    DecodePicture(++generation_, linuxPath, true, [this](const DecodedPicture& picture) {
        if (picture.error == 0)
            ImagePreview->SetPicture(picture.image, picture.natural);
        if (ImagePreview->Reduced())
            LabelInfo->setText(TooLargeLabel());
        else
            ShowNaturalSize();
    });
}

void PreviewWindow::ShowNaturalSize()
{
    ImagePreview->hide();
    ImagePreview->move(0, 0);
    ImagePreview->SetStretch(false);
    ImagePreview->show();
    const int64_t length = platform::FileLen(KELPA::PreviewFile);
    if (length >= 0)
        LabelInfo->setText(preview::SizeLabel(length, KELPA::LanguageText[233]));
}

namespace {

preview::Pace& AutomaticPace()
{
    // A single pace with a 250 ms step, created on first use and shared by both windows.
    static preview::Pace pace(250);
    return pace;
}

} // namespace

bool preview::AutomaticPreviewDue()
{
    return AutomaticPace().Take(NowMs());
}

qint64 preview::AutomaticPreviewWait()
{
    return AutomaticPace().Wait(NowMs());
}

void PreviewWindow::FollowReception(bool final)
{
    // Remembered for the preview that pendingPreview_ runs later.
    if (final)
        finishedFile_ = KELPA::PreviewFile;
    if (preview::AutomaticPreviewDue()) {
        // A preview made now makes the pending one needless.
        pendingPreview_.stop();
        Preview();
    } else if (final && !pendingPreview_.isActive()) {
        // Blocks that are not due are passed over; only the final one schedules a preview. One
        // more ms than the wait lets the timer fire after the pace allows: a wait of 180 gives 181
        // ms.
        pendingPreview_.start(int(preview::AutomaticPreviewWait()) + 1);
    }
}
