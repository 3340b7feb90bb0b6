#include "main/SavedFiles.h"

#include "main/Naming.h"
#include "platform/files/Files.h"

#include <QFile>
#include <QHash>

#include <optional>
#include <sys/stat.h>
#include <utility>

namespace savedfiles {

namespace {

// A list holding more than this many records beyond twice its paths is
// written anew when it is read whole.
constexpr qsizetype SpareRecords = 64;

// The characters the file layer puts behind a copy's name.
constexpr qsizetype CopySuffix = 7; // "." and six

struct Record {
    QString owner; // UrlKey of the URL
    QString url;   // as the list holds it
    QString path;  // below the directory, as the list holds it
};

struct List {
    QString directory;   // the download directory it lies in
    QString linuxPath;   // the list's, looked up once a run
    bool loaded = false; // read since the run began
    dev_t device = 0;    // the file read
    ino_t inode = 0;
    int64_t size = -1;             // its size when last read
    int64_t read = 0;              // bytes of whole lines read
    qsizetype records = 0;         // records read, those cut short too
    std::optional<QString> url;    // a URL line read whose path line is still to come
    QHash<QString, Record> byPath; // folded path below the directory: its last record
};

List& Current()
{
    static List list;
    return list;
}

QString ListPath(const QString& directory)
{
    return directory + ListName;
}

// The directory's lock while the list is changed; taken once however often
// the procedures that change it call each other.
class ListLock {
public:
    ListLock(const QString& directory, platform::FolderLock::Wait wait)
    {
        if (Depth() == 0)
            lock_.emplace(directory, wait);
        held_ = !lock_ || lock_->held();
        ++Depth();
    }
    ~ListLock() { --Depth(); }
    ListLock(const ListLock&) = delete;
    ListLock& operator=(const ListLock&) = delete;
    bool held() const { return held_; }

private:
    static int& Depth()
    {
        static int depth = 0;
        return depth;
    }
    std::optional<platform::FolderLock> lock_;
    bool held_ = false;
};

// path below directory, "\"-separated, as the list writes it.
QString Relative(const QString& directory, const QString& path)
{
    QString relative =
        path.startsWith(directory, Qt::CaseInsensitive) && path.size() > directory.size()
            ? path.mid(directory.size())
            : path;
    return relative.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

QString PathKey(const QString& relative)
{
    return relative.toCaseFolded();
}

// One line of the list: a line with a ":" is a URL, and so is a line
// without one where no URL waits for its path (a list written before URLs
// always had their scheme); any other line is the path of the URL before
// it. A URL that a URL follows was cut off its path.
void TakeLine(List& list, const QString& line)
{
    if (line.contains(QLatin1Char(':')) || !list.url) {
        if (list.url)
            ++list.records;
        list.url = line;
        return;
    }
    const QString url = *std::exchange(list.url, std::nullopt);
    ++list.records;
    if (!url.isEmpty() && !line.isEmpty())
        list.byPath.insert(PathKey(line), Record{UrlKey(url), url, line});
}

// Takes in the whole lines of bytes; returns the bytes they take.
int64_t Parse(List& list, const QByteArray& bytes)
{
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', pos);
        if (end < 0)
            break;
        const qsizetype textEnd = end > pos && bytes.at(end - 1) == '\r' ? end - 1 : end;
        TakeLine(list, platform::DecodeLine(bytes.mid(pos, textEnd - pos)));
        pos = end + 1;
    }
    return pos;
}

// What the list's path names now: its information, or false when no file.
bool ListAt(const List& list, struct stat& info)
{
    return !list.linuxPath.isEmpty() &&
           ::stat(QFile::encodeName(list.linuxPath).constData(), &info) == 0 &&
           S_ISREG(info.st_mode);
}

// Reads what the list gained since it was last read, or the whole list when
// it is another file now or shorter; true when it was read whole.
bool ReadNew(List& list)
{
    struct stat info;
    const bool present = ListAt(list, info);
    const bool same = present && info.st_dev == list.device && info.st_ino == list.inode;
    if (same && info.st_size == list.size)
        return false;
    const bool whole = !same || info.st_size < list.size;
    if (whole) {
        list.byPath.clear();
        list.records = 0;
        list.read = 0;
        list.url.reset();
    }
    list.size = present ? info.st_size : -1;
    list.device = present ? info.st_dev : 0;
    list.inode = present ? info.st_ino : 0;
    QFile file(list.linuxPath);
    if (!present || !file.open(QIODevice::ReadOnly) || !file.seek(list.read))
        return whole;
    list.read += Parse(list, file.read(list.size - list.read));
    return whole;
}

// The list with one record a path, once the records other processes appended
// meanwhile are read: replaced whole, so that an abrupt end leaves the old
// one. Not while another process holds the lock.
void WriteAnew(List& list)
{
    const ListLock lock(list.directory, platform::FolderLock::Wait::No);
    if (!lock.held())
        return;
    ReadNew(list);
    const int number = platform::FreeFile();
    if (number == 0 ||
        platform::Open(ListPath(list.directory), platform::OpenMode::Replace, number) != 0)
        return;
    QString text;
    for (const Record& record : std::as_const(list.byPath))
        text += record.url + QStringLiteral("\r\n") + record.path + QStringLiteral("\r\n");
    const int error = platform::PrintText(number, text);
    if (platform::Close(number) == 0 && error == 0) {
        list.size = -1; // another file now: read whole, from the top
        ReadNew(list);
    }
}

// The list of directory as it stands on disk now.
List& Refreshed(const QString& directory)
{
    List& list = Current();
    if (list.directory != directory || !list.loaded) {
        list = List();
        list.directory = directory;
        list.linuxPath = platform::ToLinuxPath(ListPath(directory));
        list.loaded = true;
    }
    if (ReadNew(list) && list.records > 2 * list.byPath.size() + SpareRecords)
        WriteAnew(list);
    return list;
}

// Appends the record of url and relative to the list, ending first a line
// that an abrupt end cut short; the caller holds the lock.
int Append(List& list, const QString& url, const QString& relative)
{
    // Every URL line has a ":": a URL without a scheme gets one.
    QString line = url.trimmed();
    if (!line.contains(QLatin1Char(':')))
        line.prepend(QStringLiteral("http://"));
    const bool cut = list.size > list.read;
    const QByteArray bytes = ((cut ? QStringLiteral("\r\n") : QString()) + line +
                              QStringLiteral("\r\n") + relative + QStringLiteral("\r\n"))
                                 .toUtf8();
    const int number = platform::FreeFile();
    if (number == 0)
        return platform::ErrTooManyFiles;
    int error = platform::Open(ListPath(list.directory), platform::OpenMode::Append, number);
    if (error != 0)
        return error;
    error = platform::PutBytes(number, bytes);
    if (const int closed = platform::Close(number); error == 0)
        error = closed;
    if (list.linuxPath.isEmpty())
        list.linuxPath = platform::ToLinuxPath(ListPath(list.directory));
    // The list as read, and the record: taken in as written, unless the
    // list is not what was read before.
    struct stat info;
    if (error == 0 && !cut && list.size >= 0 && ListAt(list, info) && info.st_dev == list.device &&
        info.st_ino == list.inode && info.st_size == list.size + bytes.size()) {
        TakeLine(list, line);
        TakeLine(list, relative);
        list.size = list.read = info.st_size;
        return error;
    }
    ReadNew(list);
    return error;
}

} // namespace

bool IsListName(QStringView name)
{
    return name.size() == ListName.size() && name.compare(ListName, Qt::CaseInsensitive) == 0;
}

QString UrlKey(const QString& url)
{
    const QString trimmed = url.trimmed();
    return trimmed.mid(naming::SchemeLength(trimmed)).toCaseFolded();
}

QString OwnerOf(const QString& directory, const QString& path)
{
    const List& list = Refreshed(directory);
    const auto found = list.byPath.constFind(PathKey(Relative(directory, path)));
    return found == list.byPath.cend() ? QString() : found->owner;
}

int Note(const QString& directory, const QString& url, const QString& path)
{
    const QString relative = Relative(directory, path);
    // A path the naming did not give (no path holds a ":") is no record.
    if (relative.contains(QLatin1Char(':')))
        return platform::ErrPathFileAccess;
    const ListLock lock(directory, platform::FolderLock::Wait::Yes);
    return Append(Refreshed(directory), url, relative);
}

Placing Place(const QString& directory, const QString& url, const QString& path,
              const platform::Apart& apart, int& error, QString& failed)
{
    const QString relative = Relative(directory, path);
    const ListLock lock(directory, platform::FolderLock::Wait::Yes);
    List& list = Refreshed(directory);
    const auto found = list.byPath.constFind(PathKey(relative));
    const bool urlsOwn = found != list.byPath.cend() && found->owner == UrlKey(url);
    if (found != list.byPath.cend() && !urlsOwn) {
        const platform::Entry entry = platform::EntryAt(path);
        if (entry.kind == platform::Entry::Kind::File && entry.size > 0)
            return Placing::Claimed;
    }
    if ((error = platform::PutInPlace(apart)) != 0) {
        failed = path;
        return Placing::Failed;
    }
    error = relative.contains(QLatin1Char(':')) ? platform::ErrPathFileAccess
                                                : Append(list, url, relative);
    if (error != 0) {
        // No file lies there that the list does not name.
        if (!urlsOwn)
            platform::Kill(path);
        failed = ListPath(directory);
        return Placing::Failed;
    }
    return Placing::Placed;
}

bool IsCopyName(QStringView name)
{
    return name.size() == ListName.size() + 1 + CopySuffix && name.front() == QLatin1Char('.') &&
           IsListName(name.mid(1, ListName.size())) &&
           name[ListName.size() + 1] == QLatin1Char('.');
}

void RemoveCopies(const QString& directory, const QStringList& copies)
{
    if (copies.isEmpty())
        return;
    const ListLock lock(directory, platform::FolderLock::Wait::No);
    if (!lock.held())
        return;
    for (const QString& copy : copies) {
        if (IsCopyName(copy))
            platform::Kill(directory + copy);
    }
}

void Forget()
{
    Current() = List();
}

} // namespace savedfiles
