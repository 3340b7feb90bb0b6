// The lock processes working in one folder share, and whether a process runs.

#include "platform/files/FilesDetail.h"

#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

using namespace filesdetail;

FolderLock::FolderLock(const QString& folder, Wait wait)
{
    QString linuxPath;
    if (resolve(folder, linuxPath) != ErrNone)
        return;
    const int fd = ::open(encoded(linuxPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    const int operation = wait == Wait::Yes ? LOCK_EX : LOCK_EX | LOCK_NB;
    int result;
    while ((result = ::flock(fd, operation)) != 0 && errno == EINTR) {
    }
    if (result != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

FolderLock::~FolderLock()
{
    if (fd_ >= 0)
        ::close(fd_); // gives up the lock
}

bool ProcessRuns(qint64 pid)
{
    if (pid <= 0 || pid != static_cast<pid_t>(pid))
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace platform
