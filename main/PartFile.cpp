/*
 * Keeps one part folder per download directory for this run, named ".kelpa-part-" plus the process
 * id and held in the static Folder that Current returns. FolderIn makes that folder and appends
 * its path to Record before anything is received into it. Make opens a part file there under the
 * first free name. RemoveLeftOver reads every path in Record, deletes each named part folder or
 * file, and then deletes Record.
 */
#include "main/PartFile.h"

#include "main/DownloadFolder.h"
#include "platform/files/Files.h"

#include <QCoreApplication>

#include <algorithm>

namespace partfile {

namespace {

const QString Name = QStringLiteral(".kelpa-part");

// Names tried after the first one while each is taken.
constexpr int MaxCount = 100;

// The part folder of this run: the download directory it lies in, and its path.
struct Folder {
    QString directory;
    QString path; // ending in "\"
};

Folder& Current()
{
    static Folder folder;
    return folder;
}

// Index where the last name of path begins, with trailing separators ignored:
// "C:\d\.kelpa-part-7\" gives 5.
qsizetype NameStart(const QString& path)
{
    QString trimmed = path;
    while (trimmed.endsWith(QLatin1Char('\\')) || trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    return std::max(trimmed.lastIndexOf(QLatin1Char('\\')), trimmed.lastIndexOf(QLatin1Char('/'))) +
           1;
}

QString PartName(int count)
{
    // Count 0 gives ".kelpa-part" and 3 gives ".kelpa-part-3"; Make and RemoveFolder walk the same
    // sequence.
    return count == 0 ? Name : Name + QLatin1Char('-') + QString::number(count);
}

void Note(const QString& path)
{
    const int number = platform::FreeFile();
    // A failure to open or write Record is dropped silently, and the folder is still used.
    if (number != 0 && platform::Open(Record, platform::OpenMode::Append, number) == 0) {
        platform::PrintLine(number, path);
        platform::Close(number);
    }
}

// The part folder of directory: the run's, or else one made and recorded
// now (also when the run's went meanwhile); empty when it cannot be made.
QString FolderIn(const QString& directory, bool anew)
{
    Folder& folder = Current();
    if (folder.directory == directory && !anew)
        return folder.path;
    QString path = directory;
    if (!path.endsWith(QLatin1Char('\\')))
        path += QLatin1Char('\\');
    path += Name + QLatin1Char('-') + QString::number(QCoreApplication::applicationPid());
    // The record names the folder before anything is received into it.
    if (folder.directory != directory)
        Note(path);
    folder = Folder{directory, path + QLatin1Char('\\')};
    // A link standing at the name would receive the parts outside.
    downloadfolder::DropLink(path);
    // A failed MkDir still counts as success when the folder already stands there.
    if (platform::MkDir(path) != 0 && !platform::DirExists(path)) {
        folder = Folder();
        return {};
    }
    return folder.path;
}

} // namespace

void RemoveFolder(const QString& path)
{
    if (!IsPartFile(path))
        return;
    if (!platform::DirExists(path)) {
        platform::Kill(path);
        return;
    }
    QString folder = path;
    if (!folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('\\');
    // RmDir fails while files remain, so each failure deletes one more part name; after MaxCount+1
    // names, a folder holding anything else stays.
    for (int count = 0; count <= MaxCount && platform::RmDir(folder) != 0; ++count)
        platform::Kill(folder + PartName(count));
}

const QString Record = QStringLiteral("KELPA.PRT");

bool IsPartFile(const QString& path)
{
    QString trimmed = path;
    while (trimmed.endsWith(QLatin1Char('\\')) || trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    return IsPartName(QStringView(trimmed).mid(NameStart(trimmed)));
}

bool IsPartName(QStringView fileName)
{
    if (!fileName.startsWith(Name, Qt::CaseInsensitive))
        return false;
    const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    // Each piece after Name must be "-" plus at least one digit: ".kelpa-part-1-22" passes,
    // ".kelpa-part-" and ".kelpa-partx" fail.
    for (QStringView rest = fileName.mid(Name.size()); !rest.isEmpty();) {
        qsizetype end = 1;
        while (end < rest.size() && isDigit(rest[end]))
            ++end;
        if (rest.front() != QLatin1Char('-') || end == 1)
            return false;
        rest = rest.mid(end);
    }
    return true;
}

int Make(const QString& directory, const QString& target, int fileNumber, platform::Apart& apart)
{
    int error = platform::ErrPathNotFound;
    // The second pass rebuilds the folder only when the first reported the path missing, since the
    // folder may have gone meanwhile.
    for (bool anew : {false, true}) {
        const QString folder = FolderIn(directory, anew);
        if (folder.isEmpty())
            return platform::ErrPathNotFound;
        error = platform::ErrFileExists;
        for (int count = 0; count <= MaxCount && error == platform::ErrFileExists; ++count)
            error = platform::OpenApart(folder, PartName(count), target, fileNumber, apart);
        if (error != platform::ErrPathNotFound)
            break;
    }
    return error;
}

void RemoveLeftOver()
{
    Current() = Folder();
    if (!platform::FileExists(Record))
        return;
    const int number = platform::FreeFile();
    QStringList paths;
    if (number != 0 && platform::Open(Record, platform::OpenMode::Input, number) == 0) {
        QString path;
        // All paths are read and the file is closed before anything is deleted.
        while (!platform::Eof(number) && platform::LineInput(number, path) == 0)
            paths.append(path);
        platform::Close(number);
    }
    for (const QString& path : paths)
        RemoveFolder(path);
    platform::Kill(Record);
}

} // namespace partfile
