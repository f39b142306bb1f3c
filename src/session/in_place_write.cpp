#include "session/in_place_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "session/user_folders.h"

namespace curvessa {
namespace {

constexpr std::size_t kLongestStem = 200;
constexpr const char* kBackupMark = ".curvessa-old-XXXXXX";

// SIGPIPE held back while a pipe is written, so that a reader that leaves
// early makes the write fail with EPIPE; a SIGPIPE raised meanwhile is taken
// off before the signal is let through again.
class PipeSignalHeld {
public:
    PipeSignalHeld()
    {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    }
    ~PipeSignalHeld()
    {
        const struct timespec none{};
        if (!wasPending_)
            while (sigtimedwait(&pipe_, nullptr, &none) == SIGPIPE) {}
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

private:
    sigset_t pipe_{};
    sigset_t old_{};
    bool wasPending_ = false;
};

int writeToStream(Descriptor file, std::string_view contents, const StopCheck& stop)
{
    int error = 0;
    {
        const PipeSignalHeld held;
        error = writeAll(file.get(), contents, stop);
    }
    const int closed = file.close();
    return error ? error : closed;
}

// The old contents, read through a descriptor of its own; false (and no
// error) when the user may not read the file.
int readOld(const std::string& target, const struct stat& written, std::string& old, bool& readable)
{
    const Descriptor file(::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    readable = file.valid();
    if (!readable) return errno == EACCES || errno == EPERM ? 0 : errno;
    struct stat info{};
    if (::fstat(file.get(), &info) != 0) return errno;
    if (info.st_dev != written.st_dev || info.st_ino != written.st_ino) return kTargetMoved;
    old.clear();
    old.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return 0;
        old.append(buffer, static_cast<std::size_t>(n));
    }
}

// The temporary folder: TMPDIR when it is an absolute path below the root,
// else /tmp.
std::string temporaryFolder()
{
    const char* given = std::getenv("TMPDIR");
    std::string folder = given ? given : "";
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder.size() > 1 && folder.front() == '/' ? folder : "/tmp";
}

// Where the backup goes: beside the file; else the user's cache folder;
// else, with no usable cache folder, a private folder in the temporary one.
int backupFolder(const std::string& target, std::string& folder)
{
    folder = folderOf(target);
    if (::access(folder.c_str(), W_OK | X_OK) == 0) return 0;
    if (const std::string cache = userCacheFolder(); !cache.empty()) {
        folder = cache + "/curvessa/old-contents";
        if (makePrivateFolder(folderOf(cache), folder) == 0) return 0;
    }
    const std::string temporary = temporaryFolder();
    folder = temporary + "/curvessa-old-contents-" + std::to_string(::geteuid());
    return makePrivateFolder(temporary, folder);
}

// A synced copy of old; copy names it (empty on a failure).
int makeBackup(const std::string& target, std::string_view old, std::string& copy)
{
    std::string folder;
    if (const int error = backupFolder(target, folder)) return error;
    copy = folder + "/" + nameOf(target).substr(0, kLongestStem) + kBackupMark;
    Descriptor file(::mkostemp(copy.data(), O_CLOEXEC));
    if (!file.valid()) {
        copy.clear();
        return errno;
    }
    int error = reserve(file.get(), old.size());
    if (!error) error = writeAll(file.get(), old, neverStop());
    if (!error && ::fsync(file.get()) != 0) error = errno;
    const int closed = file.close();
    if (!error) error = closed;
    if (!error) error = syncFolder(folder);
    if (error) {
        ::unlink(copy.c_str());
        copy.clear();
    }
    return error;
}

// The whole file made to hold contents: written from the start, cut to
// length and synced. The new contents pass the TargetChanged stage, the old
// ones put back do not.
int overwrite(int fd, std::string_view contents, const StopCheck& stop, bool isNew, bool& changed)
{
    if (::lseek(fd, 0, SEEK_SET) != 0) return errno;
    if (const int error = reserve(fd, contents.size())) return error;
    changed = true;
    if (const int error = writeAll(fd, contents, stop)) return error;
    if (const int error = isNew ? atStage(WriteStage::TargetChanged) : 0) return error;
    if (::ftruncate(fd, static_cast<off_t>(contents.size())) != 0) return errno;
    return ::fsync(fd) == 0 ? 0 : errno;
}

// A locked regular file: backup, new contents, and on a failure the old
// contents put back; the backup stays only when that failed too.
int overwriteKeepingOld(const std::string& target, Descriptor file, const struct stat& info,
                        std::string_view contents, const StopCheck& stop, std::string& backup)
{
    std::string old;
    bool readable = false;
    if (const int error = readOld(target, info, old, readable)) return error;
    std::string copy;
    if (readable)
        if (const int error = makeBackup(target, old, copy)) return error;
    bool changed = false;
    int error = atStage(WriteStage::BackupMade);
    if (!error) error = overwrite(file.get(), contents, stop, true, changed);
    if (error && changed && readable && atStage(WriteStage::Restoring) == 0) {
        bool restoring = false;
        changed = overwrite(file.get(), old, neverStop(), false, restoring) != 0;
    }
    const int closed = file.close();
    if (!error) error = closed;
    changed = changed && error != 0;
    if (changed) backup = copy;
    else if (!copy.empty()) ::unlink(copy.c_str());
    return error;
}

}  // namespace

int writeInPlace(const std::string& target, std::string_view contents, const StopCheck& stop, std::string& backup)
{
    // Opened without waiting: a pipe that nothing reads fails with ENXIO.
    Descriptor file(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.valid()) return errno;
    struct stat info{};
    if (::fstat(file.get(), &info) != 0) return errno;
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return errno;
    if (!S_ISREG(info.st_mode)) return writeToStream(std::move(file), contents, stop);
    if (const int error = lockWaiting(file.get(), stop)) return error;
    if (!stillNamed(target, info)) return kTargetMoved;
    return overwriteKeepingOld(target, std::move(file), info, contents, stop, backup);
}

}  // namespace curvessa
