// The head of an answer: its length, and the relocations it asks for.

#include "transfer/FormHTTP.h"

#include "main/FormKelpa.h"
#include "main/Kelpa.h"
#include "main/PageEnding.h"
#include "main/PartFile.h"
#include "main/RunNames.h"
#include "main/SavedFiles.h"
#include "main/WorkListIndex.h"
#include "platform/msgbox/MsgBox.h"
#include "transfer/FormHTTPDetail.h"
#include "transfer/LinkSearch.h"
#include "transfer/OnlineSearch.h"
#include "transfer/ResponseHeader.h"

#include <QLineEdit>
#include <QScopedValueRollback>

#include <utility>

using namespace KELPA;

// Applies the complete head and the body's first bytes: false when the
// reception ends here (an error answer, an answer without a body, a
// relocation ran or was refused, or the transfer was aborted).
bool FormHTTP::HandleHead(const transfer::ResponseHeader& head, const QByteArray& body)
{
    if (StopRun == 1)
        return false;
    Relocated = Relocation::None;
    statusCode_ = head.statusCode;
    contentType_ = head.contentType;
    // A ".gif" substitute that the server does not have must not replace the
    // PNG with an error page, nor leave it without a file: the caller fetches
    // the PNG again instead.
    if (std::exchange(substituteAsked_, false) &&
        (head.statusCode / 100 != 2 || transfer::HasNoBody(head))) {
        substituteFailed_ = true;
        CloseDataFile(true);
        Relocated = Relocation::Done;
        return false;
    }
    if (head.statusCode >= 400) {
        ErrorAnswer(head, body);
        return false;
    }
    if (transfer::HasNoBody(head)) {
        AnswerWithoutBody(head);
        return false;
    }
    switch (transfer::ApplyResponseHeader(head, body, !std::exchange(keepPng_, false))) {
    case transfer::HeaderDecision::Relocation:
        FormKelpa::Instance().logging(QStringLiteral("Location: ") + Link);
        Relocate(false);
        return false;
    case transfer::HeaderDecision::PngSubstitute:
        Relocate(true);
        return false;
    case transfer::HeaderDecision::Body:
        break;
    }
    NameByAnswer();
    if (head.hasStatusLine) {
        if (head.lengthKnown && head.contentLength == 0)
            SetCaption(LanguageText[126]);
        LogError = 1;
        FormKelpa::Instance().logging(transfer::LengthLogText(head));
    }
    return AbortTransfer == 0;
}

// With local browsing a file named as a page before its answer came is
// saved under the name its answer asks for, when that is no page (a picture
// linked as a page, a PDF of a script); the name given, which the links of
// the pages searched so far name, becomes a page that leads to it. A name
// another URL holds is not taken: the file keeps the name given then.
void FormHTTP::NameByAnswer()
{
    if (LocalBrowsing != 1 || LongFilenames == 0 || !file_.lead.isEmpty() ||
        partfile::IsPartFile(file_.target))
        return;
    const qsizetype cut = file_.target.lastIndexOf(QLatin1Char('\\')) + 1;
    QString name = pageending::AnswerName(file_.owner, file_.target.mid(cut), contentType_);
    const QString owner = savedfiles::UrlKey(file_.owner);
    // A picture's tag links it by the name given without the page's ending.
    if (!name.isEmpty() && barePictures_.contains(owner))
        name = pageending::WithoutGivenEnding(file_.owner, file_.target.mid(cut));
    if (name.isEmpty() || savedfiles::IsListName(name) || partfile::IsPartName(name))
        return;
    const QScopedValueRollback keepName(FileName), keepLocal(LocalFileName);
    FileName = name;
    LocalFileName = file_.target.left(cut) + name;
    if (FormKelpa::Instance().NameHeld(owner, false, FormKelpa::NameCheck::Given))
        return;
    runnames::Give(Directory, runnames::Below(Directory, LocalFileName), owner);
    file_.lead = std::exchange(file_.target, LocalFileName);
}

// With local browsing and long names a picture's tag never links a page: a
// URL the lists name as a page (a link named it before its answer came) is
// linked by that name without the page's ending, which a picture answer then
// takes (NameByAnswer). Not when another URL holds that name.
void FormHTTP::NamePictureBare()
{
    if (LongFilenames == 0)
        return;
    const QString bare = pageending::WithoutGivenEnding(Link, FileName);
    if (bare.isEmpty())
        return;
    const QString owner = savedfiles::UrlKey(Link);
    const QString given = std::exchange(FileName, bare);
    const QString local = std::exchange(
        LocalFileName, Directory + (SubDirectories == 1 ? FileDirectory : QString()) + bare);
    if (FormKelpa::Instance().NameHeld(owner, false, FormKelpa::NameCheck::Given)) {
        FileName = given;
        LocalFileName = local;
        return;
    }
    runnames::Give(Directory, runnames::Below(Directory, LocalFileName), owner);
    barePictures_.insert(owner);
}

// An error answer is logged with its status line and never saved: an earlier
// copy stays, and nothing goes to KELPA.GOT. A server error (5xx) or a busy
// page is recorded in KELPA.NOT, to be fetched again; any other is done with,
// and the run asks for its URL no more. Ends the exchange.
void FormHTTP::ErrorAnswer(const transfer::ResponseHeader& head, const QByteArray& body)
{
    FormKelpa& form = FormKelpa::Instance();
    SetCaption(head.statusLine);
    form.logging(Caption());
    const transfer::PageDecision page =
        transfer::DecidePage(body, head.statusCode, head.contentType);
    ShowPageMessage(page.messageEntry);
    if (head.statusCode >= 500 || page.pageState == PageStatus::Busy)
        NotLoadedPending = 0;
    else
        DoneForTheRun();
    AbortTransfer = 1;
}

// An answer that has no body (204, 304) is logged with its status line and
// entry 473, and is done: nothing is saved (an earlier copy stays), nothing
// goes to KELPA.GOT or KELPA.NOT, and the run asks for its URL no more. Ends
// the exchange.
void FormHTTP::AnswerWithoutBody(const transfer::ResponseHeader& head)
{
    SetCaption(head.statusLine + LanguageText[473]);
    FormKelpa::Instance().logging(Caption());
    DoneForTheRun();
    AbortTransfer = 1;
}

// The URL under work is done with for this run without a file: it is counted
// off, stays out of KELPA.NOT, and its links are not followed again.
void FormHTTP::DoneForTheRun()
{
    NotLoadedPending = 1;
    errorAnswers_.insert(WorkListIndex::UrlKey(Text1->text()), FileName);
    if (UrlsLeft > 0)
        --UrlsLeft;
    FormKelpa::Instance().StatusZeile();
}

void FormHTTP::ForgetErrorAnswers()
{
    errorAnswers_.clear();
    barePictures_.clear();
    failedUrls_.clear();
}

namespace {

// Whether url (as the source box shows it, or as handed over without its
// scheme) is link.
bool SameLink(const QString& url, const QString& link)
{
    const QString trimmed = url.trimmed();
    return trimmed.compare(link, Qt::CaseInsensitive) == 0 ||
           trimmed.compare(QStringLiteral("http://") + link, Qt::CaseInsensitive) == 0;
}

} // namespace

QString FormHTTP::RecordedUrl(const QString& source) const
{
    if (nestedLink_.isEmpty() || !SameLink(source, nestedLink_))
        return source;
    return nestedSource_;
}

namespace {

// A URL's key in failedUrls_: with its scheme, letter case ignored.
QString FailedKey(const QString& url)
{
    const QString trimmed = url.trimmed();
    return WorkListIndex::UrlKey(
        trimmed.contains(QLatin1String("://")) ? trimmed : QStringLiteral("http://") + trimmed);
}

} // namespace

void FormHTTP::NoteFailed(const QString& source, const QString& recorded)
{
    failedUrls_.insert(FailedKey(source));
    failedUrls_.insert(FailedKey(recorded));
}

bool FormHTTP::AskedBefore(const QString& url) const
{
    const QString key = FailedKey(url);
    return failedUrls_.contains(key) || errorAnswers_.contains(WorkListIndex::UrlKey(url));
}

bool FormHTTP::SubstituteFailed(const QString& source)
{
    if (!substituteNested_ || StopRun == 1 || CancelAnswer == platform::vbYes ||
        !SameLink(source, nestedLink_))
        return false;
    substituteFailed_ = true;
    return true;
}

// Follows the relocation (or the PNG substitute) that Link now names with a
// whole nested transfer, or refuses it when the settings say so, when it
// names a local file (a server never leads to one) or when
// MaxRelocations transfers in a row were relocated. Leaves Relocated Done.
void FormHTTP::Relocate(bool png)
{
    FormKelpa& form = FormKelpa::Instance();
    CloseDataFile(true);
    Relocated = Relocation::Nested;
    if ((!png && (AcceptRelocation != 1 || transfer::NamesLocalFile(Link))) ||
        relocationDepth_ >= MaxRelocations) {
        SetCaption(LanguageText[124]);
        form.logging(Caption());
        FileComplete = 1;
        --UrlsLeft;
        form.StatusZeile();
    } else {
        // The nested transfer opens its own connection and file.
        httpdetail::CloseSocket();
        DataFileNumber = 0;
        BodyFile file = std::exchange(file_, BodyFile());
        const int status = statusCode_;
        const QString contentType = contentType_;
        auto search = std::move(search_);
        const QString pngLink = png ? Link.chopped(4) : QString();
        const QString fileName = FileName;
        const QString outerLink = nestedLink_;
        const QString outerSource = nestedSource_;
        const bool outerSubstitute = substituteNested_;
        // Chained relocations are all recorded under the first URL.
        nestedSource_ = RecordedUrl(Text1->text());
        nestedLink_ = Link;
        ++relocationDepth_;
        substituteAsked_ = substituteNested_ = png;
        const QString owner = std::exchange(relocationOwner_, file.owner);
        Uebertragung();
        if (std::exchange(substituteFailed_, false)) {
            substituteNested_ = false;
            Link = pngLink;
            FileName = fileName;
            keepPng_ = true;
            Uebertragung();
        }
        substituteAsked_ = keepPng_ = false;
        relocationOwner_ = owner;
        nestedLink_ = outerLink;
        nestedSource_ = outerSource;
        substituteNested_ = outerSubstitute;
        --relocationDepth_;
        file_ = std::move(file);
        statusCode_ = status;
        contentType_ = contentType;
        search_ = std::move(search);
        form.TimerBusy.setEnabled(false);
        TimerTimeout.setEnabled(false);
    }
    Relocated = Relocation::Done;
}
