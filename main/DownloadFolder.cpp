/*
 * Works out the download folder from its setting and turns folder faults and failed writes into
 * message lines, with the heading first, in the chosen language. It also finds symbolic links on
 * the way to a folder below the download directory and clears what ended processes left there.
 * PassesLink keeps one cache per download directory in a function-local static, so its answers
 * last until the directory changes or ForgetLinks empties it. ClearLeftOvers sorts the directory's
 * leftovers by name: copies of the saved files' list go to savedfiles::RemoveCopies, and part
 * folders go to partfile::RemoveFolder.
 */
#include "main/DownloadFolder.h"

#include "main/Kelpa.h"
#include "main/PartFile.h"
#include "main/SavedFiles.h"
#include "main/WorkLists.h"
#include "platform/convert/Convert.h"
#include "platform/files/Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <climits>
#include <sys/stat.h>

namespace downloadfolder {

QString Absolute(const QString& directory, const QString& currentDirectory)
{
    const QString current = currentDirectory.endsWith(QLatin1Char('\\'))
                                ? currentDirectory
                                : currentDirectory + QLatin1Char('\\');
    QString folder = directory;
    // A second character ":" marks a drive; other settings are joined to current, minus a leading
    // "\". For example, "\web" with "C:\kelpa" gives "C:\kelpa\web\".
    if (platform::Mid(folder, 2, 1) != QLatin1String(":") &&
        !currentDirectory.startsWith(folder, Qt::CaseInsensitive))
        folder = current + (folder.startsWith(QLatin1Char('\\')) ? folder.mid(1) : folder);
    if (folder.isEmpty() || folder == QLatin1String("\\"))
        return current;
    if (!folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('\\');
    return folder;
}

QStringList Problem(const QString& folder, const platform::FolderState& state)
{
    using platform::FolderFault;
    const auto& text = KELPA::LanguageText;
    QString fault;
    switch (state.fault) {
    case FolderFault::None:
        return {};
    case FolderFault::FileInTheWay:
        fault = state.inTheWay + text[441];
        break;
    case FolderFault::NoPermission:
        fault = text[442];
        break;
    case FolderFault::NameTooLong:
        fault = text[443];
        break;
    case FolderFault::Other:
        // A fault without its own text shows the numeric error instead.
        fault = QStringLiteral("(Error ") + QString::number(state.error) + QLatin1Char(')');
        break;
    }
    return {text[440], folder, fault};
}

namespace {

// The answers for one download directory; passes is keyed by the folder text exactly as PassesLink
// got it.
struct LinkAnswers {
    QString directory;
    QString top;                 // the directory's path
    QHash<QString, bool> passes; // by folder as asked
};

LinkAnswers& Answers()
{
    static LinkAnswers answers;
    return answers;
}

// Whether a folder on the way to folder, found case-blind below the
// directory, is a symbolic link.
bool LooksThroughLink(const LinkAnswers& answers, const QString& folder)
{
    const QString path = platform::ToLinuxPath(answers.directory + folder);
    // A path that does not lie below top is never looked at and counts as no link.
    if (!path.startsWith(answers.top + QLatin1Char('/')))
        return false;
    QString walked = answers.top;
    // Walks down from top one part at a time, so each folder between the directory and the target
    // is checked. For example, with top "/d" and path "/d/a/b", it checks "/d/a" and then
    // "/d/a/b".
    for (const QStringView part : QStringView(path)
                                      .mid(answers.top.size() + 1)
                                      .split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        walked += QLatin1Char('/');
        walked += part;
        struct stat info;
        // lstat looks at the entry itself, not at what a link leads to; a missing part means the
        // parts after it cannot exist either.
        if (::lstat(QFile::encodeName(walked).constData(), &info) != 0)
            return false; // made below, inside the directory
        if (S_ISLNK(info.st_mode))
            return true;
    }
    return false;
}

} // namespace

bool PassesLink(const QString& directory, const QString& folder)
{
    if (folder.isEmpty())
        return false;
    LinkAnswers& answers = Answers();
    // A different directory discards every cached answer before the new one is stored.
    if (answers.directory != directory) {
        QString top = platform::ToLinuxPath(directory);
        while (top.endsWith(QLatin1Char('/')))
            top.chop(1);
        answers = LinkAnswers();
        answers.directory = directory;
        answers.top = top;
    }
    if (const auto known = answers.passes.constFind(folder); known != answers.passes.cend())
        return *known;
    const bool passes = LooksThroughLink(answers, folder);
    answers.passes.insert(folder, passes);
    return passes;
}

bool PathTooLong(const QString& path)
{
    // The byte length of the encoded path counts, not its character count.
    return QFile::encodeName(platform::ToLinuxPath(path)).size() >= PATH_MAX;
}

void ForgetLinks()
{
    Answers() = LinkAnswers();
}

bool DropLink(const QString& path)
{
    const QString linuxPath = platform::ToLinuxPath(path);
    // Only an entry that is itself a link is removed; QFile::remove on it leaves the link's target
    // alone.
    return !linuxPath.isEmpty() && QFileInfo(linuxPath).isSymLink() && QFile::remove(linuxPath);
}

void DropOwnFileLinks(const QString& directory)
{
    for (const QString& name : {worklists::IndexPage, worklists::MailList, savedfiles::ListName})
        DropLink(directory + name);
}

void ClearLeftOvers(const QString& directory)
{
    const QString linuxPath = platform::ToLinuxPath(directory);
    if (linuxPath.isEmpty())
        return;
    const QString partFolder = QStringLiteral(".kelpa-part-");
    QStringList copies;
    const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    const QStringList patterns{partFolder + QLatin1Char('*'),
                               QLatin1Char('.') + savedfiles::ListName + QStringLiteral(".*")};
    // Only names matching these patterns are listed: part folders and copies of the saved files'
    // list.
    for (const QString& name : QDir(linuxPath).entryList(patterns, all)) {
        if (savedfiles::IsCopyName(name)) {
            copies.append(name);
            continue;
        }
        bool number = false;
        // The text after the prefix must be a number, read as a process id. Folders of this
        // process or of a still running one are kept.
        const qint64 pid = QStringView(name).mid(partFolder.size()).toLongLong(&number);
        if (number && pid != QCoreApplication::applicationPid() && !platform::ProcessRuns(pid))
            partfile::RemoveFolder(directory + name);
    }
    // The copies are gathered in the loop and removed in one call afterwards.
    savedfiles::RemoveCopies(directory, copies);
}

QStringList WriteProblem(const QString& folder, const QString& file, int error)
{
    const auto& text = KELPA::LanguageText;
    QString cause;
    switch (error) {
    case platform::ErrDiskFull:
        cause = text[447];
        break;
    case platform::ErrPermissionDenied:
        cause = text[446];
        break;
    default:
        cause = text[449] + QStringLiteral(" (Error ") + QString::number(error) + QLatin1Char(')');
        break;
    }
    const QString shown = folder.endsWith(QLatin1Char('\\')) ? folder : folder + QLatin1Char('\\');
    return {text[472], shown, file + QStringLiteral(": ") + cause};
}

} // namespace downloadfolder
