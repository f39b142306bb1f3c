/*
 * Carries out the low-level steps of a file write, where the steps that can fail report 0 or an
 * error number. A stop travels from stopWritesInProgress through a shared counter to the StopCheck
 * a writer holds; writeAll and lockWaiting poll it and give up with EINTR. After noteWriteStopped
 * active checks keep reporting a stop until allowWritesAgain. Locking and reserving space are best
 * effort where the file system lacks them.
 */
#include "session/write_steps.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

namespace curvessa {
namespace {

// A count, not a flag: each StopCheck compares it with the value it saw at its start, so an older
// request does not end a new write and nothing has to be reset.
volatile std::sig_atomic_t stopRequests = 0;
volatile std::sig_atomic_t writesStopped = 0;
WriteStageHook stageHook = nullptr;

}  // namespace

void stopWritesInProgress() { stopRequests = static_cast<std::sig_atomic_t>(stopRequests + 1); }

void allowWritesAgain() { writesStopped = 0; }

void noteWriteStopped() { writesStopped = 1; }

void setWriteStageHook(WriteStageHook hook) { stageHook = hook; }

int atStage(WriteStage stage) { return stageHook ? stageHook(stage) : 0; }

int Descriptor::close()
{
    // Emptied before the close, so the destructor or a second call finds -1 and cannot close a
    // number since given to another file.
    const int fd = std::exchange(fd_, -1);
    return fd >= 0 && ::close(fd) != 0 ? errno : 0;
}

StopCheck::StopCheck(bool active) : active_(active), seen_(stopRequests) {}

bool StopCheck::requested() const { return active_ && (writesStopped != 0 || stopRequests != seen_); }

const StopCheck& neverStop()
{
    static const StopCheck never(false);
    return never;
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Without a slash, npos + 1 wraps to 0 and the whole path is the name.
std::string nameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

int writeAll(int fd, std::string_view contents, const StopCheck& stop)
{
    while (!contents.empty()) {
        if (stop.requested()) return EINTR;
        const ssize_t n = ::write(fd, contents.data(), contents.size());
        // An interrupted write goes round again, past the stop check first.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        // No progress and no errno: going on could loop for ever.
        if (n == 0) return EIO;
        contents.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// The file-size limit, and the disk space where the file system can set it
// aside.
int reserve(int fd, std::size_t size)
{
    struct rlimit limit{};
    // Checked first because a write past this limit raises SIGXFSZ, which by default ends the
    // process.
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && size > limit.rlim_cur)
        return EFBIG;
    // KEEP_SIZE sets blocks aside without changing the file's length.
    if (size == 0 || ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0) return 0;
    return errno == EOPNOTSUPP || errno == ENOSYS || errno == EINTR ? 0 : errno;
}

int lockWaiting(int fd, const StopCheck& stop)
{
    // Only a lock held elsewhere is waited for; another error means going on without one.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return 0;
    if (const int error = atStage(WriteStage::LockBusy)) return error;
    if (stop.requested()) return EINTR;
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) return 0;
        if (stop.requested()) return EINTR;
    }
    return 0;
}

bool stillNamed(const std::string& path, const struct stat& info)
{
    struct stat now{};
    // A file renamed over the path has the same name but another inode.
    return ::stat(path.c_str(), &now) == 0 && now.st_dev == info.st_dev && now.st_ino == info.st_ino;
}

// A file system that cannot sync a folder is not a failure.
int syncFolder(const std::string& folder)
{
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) return 0;
    const int error = ::fsync(fd.get()) == 0 || errno == EINVAL ? 0 : errno;
    const int closed = fd.close();
    return error ? error : closed;
}

}  // namespace curvessa
