/*
 * Runs the transfer for FormHTTP in place of a download, from the pages in site_: the constructor
 * hands FormHTTP this object's Transfer and the destructor clears it. Each Transfer reads the
 * shared Link and FileName, names the local file, writes the matching page's body there, appends
 * the page's unknown links to NextListFile and records the page in KELPA.GOT. A URL not in site_
 * is reported as not loaded. Results go only into the shared flags and counters.
 */
#include "tests/main/TransferDouble.h"

#include "main/FormKelpa.h"
#include "main/Kelpa.h"
#include "main/Naming.h"
#include "main/SavedFiles.h"
#include "main/WorkListIndex.h"
#include "platform/convert/Convert.h"
#include "platform/files/Files.h"
#include "transfer/FormHTTP.h"

#include <QLineEdit>

using namespace KELPA;

namespace testsupport {

namespace {

// Writes the trimmed URL and name as two lines; if the list cannot be opened, nothing is written.
void AppendRecord(const QString& list, const QString& url, const QString& name)
{
    const int number = platform::FreeFile();
    if (platform::Open(list, platform::OpenMode::Append, number) != 0)
        return;
    platform::PrintLine(number, platform::Trim(url));
    platform::PrintLine(number, platform::Trim(name));
    platform::Close(number);
}

// Known links: listed for the next level or in the level's list (not on the
// first level), loaded, or waiting in a completion list.
bool Known(const QString& url)
{
    if (!NextListFile.isEmpty() && WorkListIndex::For(NextListFile).HoldsUrl(url))
        return true;
    if (!LinkListFile.isEmpty() && LevelsLeft != StartDepth &&
        WorkListIndex::For(LinkListFile).HoldsUrl(url))
        return true;
    return WorkListIndex::For(QStringLiteral("KELPA.GOT")).HoldsUrl(url) ||
           WorkListIndex::For(QStringLiteral("COMPLETE.ENP")).HoldsUrl(url);
}

void MakeDirectories(const QString& path)
{
    // Cuts at each backslash after the first character, so "C:\d\a\" makes "C:", "C:\d" and
    // "C:\d\a" in that order.
    for (qsizetype cut = path.indexOf(QLatin1Char('\\'), 1); cut > 0;
         cut = path.indexOf(QLatin1Char('\\'), cut + 1))
        platform::MkDir(path.left(cut));
}

} // namespace

TransferDouble::TransferDouble(Site site) : site_(std::move(site))
{
    FormHTTP::SetTransfer([this] { Transfer(); });
}

TransferDouble::~TransferDouble()
{
    FormHTTP::SetTransfer({});
}

void TransferDouble::Transfer()
{
    // Every call appends the address of a local to stackMarks, even one that returns at once.
    volatile char mark = 0;
    stackMarks.append(reinterpret_cast<quintptr>(&mark));
    if (StopRun == 1)
        return;
    FormKelpa& form = FormKelpa::Instance();
    FormHTTP& http = FormHTTP::Instance();
    AbortTransfer = 0;
    EvaluationComplete = 1;
    FileComplete = 0;
    TransferStarted = 0;
    TransferVerdict = Verdict::None;
    InlineCount = 0;
    SavedLink = Link;
    SavedFileName = FileName;
    Protocol = QStringLiteral("http://");
    const QString url = Link.contains(QLatin1String("://")) ? Link : Protocol + Link;
    http.Text1->setText(url);
    fetched.append(url);

    if (SubDirectories == 1) {
        form.NamenGeben(naming::Mode::SubDirOnly);
        LocalFileName = Directory + FileDirectory + FileName;
        MakeDirectories(Directory + FileDirectory);
    } else {
        LocalFileName = Directory + FileName;
    }
    TransferStarted = 1;
    // during runs after TransferStarted is set; setting AbortTransfer to 1 there stops before
    // anything is written or counted.
    if (during)
        during(url);
    if (AbortTransfer == 1)
        return;
    const auto page = site_.constFind(url);
    if (page == site_.cend()) {
        form.Nichtgeladen();
        FileComplete = 1;
        return;
    }

    const int number = platform::FreeFile();
    // Whether or not the file opens, links, counters and the KELPA.GOT record still follow.
    if (platform::Open(LocalFileName, platform::OpenMode::Output, number) == 0) {
        platform::PutBytes(number, page->body);
        platform::Close(number);
        savedfiles::Note(Directory, url, LocalFileName);
    }
    ListLinks(*page);
    // UrlsLeft grows by the new links, then loses one for this page, never dropping below zero.
    UrlsLeft += InlineCount;
    TransferVerdict = Verdict::Record;
    FileComplete = 1;
    ++FilesLoaded;
    ++FilesKept;
    BytesLoaded += page->body.size();
    BytesKept += page->body.size();
    if (UrlsLeft > 0)
        --UrlsLeft;
    AppendRecord(QStringLiteral("KELPA.GOT"), http.Text1->text(), FileName);
}

void TransferDouble::ListLinks(const SitePage& page)
{
    FormKelpa& form = FormKelpa::Instance();
    // NamenGeben overwrites Link, FileName, FileDirectory and LocalFileName for each link, so the
    // page's own values are kept and put back.
    const QString pageLink = Link;
    const QString pageName = FileName;
    const QString pageDirectory = FileDirectory;
    const QString pageFile = LocalFileName;
    for (const QString& link : page.links) {
        if (CollectLinks != 1)
            break;
        Link = link;
        form.NamenGeben(naming::Mode::Inline);
        if (Known(platform::Trim(Link))) {
            ++knownLinks;
            continue;
        }
        ++InlineCount;
        AppendRecord(NextListFile, Link, FileName);
    }
    Link = pageLink;
    FileName = pageName;
    FileDirectory = pageDirectory;
    LocalFileName = pageFile;
}

} // namespace testsupport
