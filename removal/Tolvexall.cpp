/*
 * Runs the removal on one installation folder. Tolvexall asks twice, waits inside the event loop,
 * deletes the listed files, edits the program group and shows one last box. The Leftover list from
 * DeleteFiles drives the rest: DeleteGroup keeps the entries whose files remain, and removes the
 * Tolvexall entry and the group only when that list is empty. FinalPrompt turns the same list into
 * text grouped by cause.
 */
#include "removal/Tolvexall.h"

#include "platform/files/Files.h"
#include "platform/msgbox/MsgBox.h"
#include "platform/pump/Pump.h"
#include "platform/pump/Timer.h"
#include "platform/shell/ProgramGroup.h"
#include "setup/Installation.h"
#include "setup/ProgramGroupLink.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace removal {

namespace {

// Every line break in the boxes' texts uses this.
const QString CrLf = QStringLiteral("\r\n");
const QString LockFile = QStringLiteral("KELPA.TMP");
const QString Program = QStringLiteral("KELPA.EXE");

// The flock on a kelpa's lock file, taken without emptying or creating it.
class HeldLock final {
public:
    // Opening read-only neither creates nor empties the file. If the path does not convert or open
    // fails, fd_ stays -1 and heldByOther_ stays false, so no file counts as in use. Only
    // EWOULDBLOCK marks another holder. When flock succeeds, this process holds the lock until the
    // object is destroyed.
    explicit HeldLock(const QString& path)
    {
        const QString linuxPath = platform::ToLinuxPath(path);
        if (linuxPath.isEmpty())
            return;
        fd_ = ::open(QFile::encodeName(linuxPath).constData(), O_RDONLY | O_CLOEXEC);
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0)
            heldByOther_ = errno == EWOULDBLOCK;
    }
    // Closing the descriptor also releases any flock taken on it.
    ~HeldLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    bool HeldByOther() const { return heldByOther_; }

private:
    int fd_ = -1;
    bool heldByOther_ = false;
};

// Both answers must be positive, Yes and then OK. The second button (No, Cancel) is the default,
// so pressing Enter alone declines.
bool Confirmed()
{
    if (platform::MsgBox(QStringLiteral("Welcome to the tolvexall program for Velkaro!") + CrLf +
                             CrLf + QStringLiteral("Do you want to continue?"),
                         platform::vbYesNo | platform::vbDefaultButton2, Title) != platform::vbYes)
        return false;
    return platform::MsgBox(
               QStringLiteral("The tolvexall programm will remove Velkaro from your system!") +
                   CrLf + CrLf +
                   QStringLiteral("Press the OK button to perform the tolvexall. Press the Cancel "
                                  "button to exit the tolvexall."),
               platform::vbOKCancel | platform::vbExclamation | platform::vbDefaultButton2,
               Title) == platform::vbOK;
}

// The handler captures ticked by reference, which is valid because timer lives in this scope. The
// loop keeps calling WaitEvents until the handler has run.
void Wait(int ms)
{
    platform::Timer timer;
    bool ticked = false;
    timer.setHandler([&ticked] { ticked = true; });
    timer.setInterval(ms);
    timer.setEnabled(true);
    while (!ticked)
        platform::WaitEvents(ms);
}

// Deletes the listed files; returns those that existed and are still there.
QList<Leftover> DeleteFiles(const QString& folder)
{
    // Constructed before the loop and destroyed at return, so a lock won here is held for the
    // whole deletion.
    const HeldLock lock(folder + QLatin1Char('\\') + LockFile);
    QList<Leftover> left;
    for (const QString& name : RemovedFiles()) {
        const QString path = folder + QLatin1Char('\\') + name;
        // A folder of a listed name is not the program's: it stays, named.
        if (platform::DirExists(path)) {
            left.append({name, IsFolder});
            continue;
        }
        if (!platform::FileExists(path))
            continue;
        // The comparison is exact, which works because the list's names are spelled as these
        // constants.
        const bool inUse = lock.HeldByOther() && (name == LockFile || name == Program);
        const int error = inUse ? InUse : platform::Kill(path);
        // Checking existence after Kill lists only files still present. A non-zero error, InUse
        // included, goes through setup::VolumeError with the path; an error of 0 with the file
        // still there becomes ErrPathFileAccess.
        if (platform::FileExists(path))
            left.append(
                {name, error ? setup::VolumeError(path, error) : platform::ErrPathFileAccess});
    }
    return left;
}

// The group's entries that the removal deletes, each with the file it starts.
struct GroupEntry {
    const char* item;
    const char* file;
};
// Each file here is also one of RemovedFiles' first seven names.
constexpr GroupEntry Entries[] = {{"Kelpa", "KELPA.EXE"},       {"Readme", "README.HTM"},
                                  {"Liesmich", "LIESMICH.HTM"}, {"Help", "KELPA(E).HTM"},
                                  {"Hilfe", "KELPA(D).HTM"},    {"License", "LICENSE.HTM"},
                                  {"Lizenz", "LIZENZ.HTM"}};

// canonicalFilePath is empty for a path that does not exist; then cleanPath is used, so both sides
// of a comparison are at least normalised.
QString SamePathForm(const QString& linuxPath)
{
    const QString canonical = QFileInfo(linuxPath).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(linuxPath) : canonical;
}

// An entry that starts a program in another folder than folder belongs to
// another installation of the program, which shares the group.
bool OfAnotherInstallation(const QString& item, const QString& folder)
{
    // An empty result, where no starting folder is found, never counts as another installation's.
    const QString start = platform::ProgramItemFolder(setup::GroupName, item);
    return !start.isEmpty() && SamePathForm(start) != SamePathForm(platform::ToLinuxPath(folder));
}

// Deletes this installation's entries whose file is gone; with nothing left,
// Tolvexall's entry too, and the group when no other installation's entries
// are in it. True when an entry it would have deleted belongs to another
// installation, which then keeps the group. The item commands act on the
// group that the conversation names first.
bool DeleteGroup(const QString& folder, const QList<Leftover>& left)
{
    const auto isLeft = [&left](const QString& name) {
        return std::any_of(left.cbegin(), left.cend(),
                           [&name](const Leftover& file) { return file.Name == name; });
    };
    bool others = false;
    setup::ProgramGroupLink link;
    setup::OpenGroupLink(link);
    // Deletes item unless another installation made it.
    const auto deleteItem = [&](const QString& item) {
        if (OfAnotherInstallation(item, folder))
            others = true;
        else
            link.LinkExecute(QStringLiteral("[ReplaceItem(%1)]").arg(item));
    };
    // Sent before any item command, so the ReplaceItem commands go to this group.
    link.LinkExecute(QStringLiteral("[ShowGroup(") + setup::GroupName + QStringLiteral(", 1)]"));
    // Entries whose file was left stay, so those files can still be started from the group.
    for (const GroupEntry& entry : Entries) {
        if (!isLeft(QLatin1String(entry.file)))
            deleteItem(QLatin1String(entry.item));
    }
    // Example: with KELPA.INI left, every entry except Tolvexall's is removed, the Tolvexall entry
    // stays and no DeleteGroup is sent.
    if (left.isEmpty()) {
        deleteItem(QStringLiteral("Tolvexall"));
        if (!others)
            link.LinkExecute(QStringLiteral("[DeleteGroup(") + setup::GroupName +
                             QStringLiteral(")]"));
    }
    setup::CloseGroupLink(link);
    return others;
}

QString Cause(int error)
{
    switch (error) {
    case InUse:
        return QStringLiteral("In use by the Kelpa running there");
    case IsFolder:
        return QStringLiteral("A folder, not deleted");
    case platform::ErrPermissionDenied:
        return QStringLiteral("No permission to delete");
    default:
        // Any other number is shown as is.
        return QStringLiteral("Not deleted (error %1)").arg(error);
    }
}

} // namespace

QString FinalPrompt(const QString& folder, const QList<Leftover>& left, const QString& group)
{
    // Success still tells the user to delete the folder by hand, since it is never removed here.
    if (left.isEmpty() && group.isEmpty())
        return QStringLiteral("The program was successfully removed from your system.") + CrLf +
               CrLf + QStringLiteral("The directory '") + folder +
               QStringLiteral("' could not be deleted automatically. You can now delete it "
                              "manually.");
    QStringList causes;
    QList<QStringList> names;
    bool inUse = false;
    for (const Leftover& file : left) {
        const QString cause = Cause(file.Error);
        // causes and names stay parallel: causes keep the order in which they were first seen, and
        // each name joins its cause's list. Example: KELPA.EXE (InUse), KELPA.INI (5), KELPA.TMP
        // (InUse) give "In use by the Kelpa running there: KELPA.EXE, KELPA.TMP." and then "Not
        // deleted (error 5): KELPA.INI.".
        if (!causes.contains(cause)) {
            causes.append(cause);
            names.append(QStringList());
        }
        names[causes.indexOf(cause)].append(file.Name);
        // A single InUse leftover is enough to switch the closing line to "Close Kelpa".
        inUse = inUse || file.Error == InUse;
    }
    QString prompt = QStringLiteral("The program could not be removed completely.") + CrLf;
    for (qsizetype i = 0; i < causes.size(); ++i)
        prompt += CrLf + causes.at(i) + QStringLiteral(": ") +
                  names.at(i).join(QStringLiteral(", ")) + QLatin1Char('.');
    if (!group.isEmpty())
        prompt += CrLf + QStringLiteral("Could not be deleted: ") + group + QLatin1Char('.');
    return prompt + CrLf + CrLf +
           (inUse ? QStringLiteral("Close Kelpa, then start the removal again.")
                  : QStringLiteral("Start the removal again once they can be deleted."));
}

const QStringList& RemovedFiles()
{
    // A function-local static, built once on first call and shared by every caller.
    static const QStringList files = {
        "KELPA.EXE",    "README.HTM", "LIESMICH.HTM", "KELPA(E).HTM", "KELPA(D).HTM", "LICENSE.HTM",
        "LIZENZ.HTM",   "TEST.TSK",   "LINKS0.INP",   "LINKS1.INP",   "KELPA.LOG",    "KELPA.GOT",
        "COMPLETE.ENP", "KELPA.NOT",  "KELPA.BAK",    "KELPA.DIR",    "KELPA.PRT",    "~.TMP",
        "KELPA.TMP",    "KELPA.INI",  "KELPA.PNG"};
    return files;
}

void Tolvexall(const QString& folder, int waitMs)
{
    if (!Confirmed())
        return;
    // The wait comes after both answers and before any deletion.
    Wait(waitMs);
    const QList<Leftover> left = DeleteFiles(folder);
    const bool othersInGroup = DeleteGroup(folder, left);
    const QString group = platform::ProgramGroupFolder(setup::GroupName);
    // The group is reported only when it should have gone (nothing left, no other installation's
    // entries) and its folder still exists. It is shown converted by FromLinuxPath.
    const bool groupLeft = left.isEmpty() && !othersInGroup && QFileInfo(group).isDir();
    platform::MsgBox(
        FinalPrompt(folder, left, groupLeft ? platform::FromLinuxPath(group) : QString()),
        platform::vbOKOnly, Title);
}

} // namespace removal
