/*
 * Saves contents to a path, either by renaming a finished temporary over the old file or by
 * handing the target to writeInPlace. An attempt resolves links, gathers TargetFacts, lets
 * chooseWriteWay pick from them and carries that way out, with errors passed up as errno values
 * into a WriteResult. An existing file is locked and looked at again before it is replaced, and
 * kTargetMoved sends the attempt back to its start. checkFileWritable runs the examining half
 * alone, so it refuses by the same rules.
 */
#include "session/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include "session/in_place_write.h"
#include "session/stale_temporaries.h"
#include "session/write_steps.h"

namespace curvessa {
namespace {

// Bounds the walk, so links that form a loop end in ELOOP. The last round must find the end
// itself: 39 links resolve, 40 do not.
constexpr int kMostLinkHops = 40;
// How often a save that finds its file replaced while it waited starts again.
constexpr int kMostAttempts = 8;

// Follows a chain of symbolic links to the name it ends at, which need not
// exist yet: saving writes the file a link names and keeps the link.
int followLinks(std::string& path)
{
    for (int hops = 0; hops < kMostLinkHops; ++hops) {
        struct stat info{};
        // A failed lstat also ends the walk without an error: the name may be a new file, and any
        // other trouble shows up again at the stat in readFacts.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return 0;
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n < 0) return errno;
        // readlink cuts a long result without saying so, so a completely filled buffer may hold
        // only part of the name and is refused.
        if (n == 0 || static_cast<std::size_t>(n) == link.size()) return ENAMETOOLONG;
        link.resize(static_cast<std::size_t>(n));
        // A relative link counts from the folder the link is in, not from the working folder: a
        // link in d to ../x becomes d/../x.
        path = link.front() == '/' ? link : folderOf(path) + "/" + link;
    }
    return ELOOP;
}

bool mayGiveGroup(gid_t group)
{
    if (::geteuid() == 0 || group == ::getegid()) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    // Only the first got entries were filled in. If the second call fails, got is -1 and the group
    // counts as one that cannot be given.
    return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

// The facts about target; 0, or the errno of a target that cannot be examined.
int readFacts(const std::string& target, TargetFacts& facts, struct stat& info)
{
    facts.folderWritable = ::access(folderOf(target).c_str(), W_OK | X_OK) == 0;
    // A missing target is no error here: exists stays false and info unfilled, while
    // folderWritable, set before this, still tells whether the file can be made.
    if (::stat(target.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
    facts.exists = true;
    facts.directory = S_ISDIR(info.st_mode);
    facts.regular = S_ISREG(info.st_mode);
    facts.userMayWrite = ::access(target.c_str(), W_OK) == 0;
    facts.ownedByUser = info.st_uid == ::geteuid();
    facts.groupKeepable = mayGiveGroup(info.st_gid);
    facts.singleLink = info.st_nlink == 1;
    return 0;
}

int refusal(const std::string& target, const TargetFacts& facts)
{
    if (facts.directory) return EISDIR;
    // Asks again only to get the system's own errno, such as ENOENT for a missing folder or EROFS
    // for a read-only one.
    if (!facts.exists && ::access(folderOf(target).c_str(), W_OK | X_OK) != 0) return errno;
    return EACCES;
}

mode_t newFileMode()
{
    // The mask can only be read by setting it, so it is put back at once. With a mask of 022 a new
    // file gets 0666 & ~022 = 0644, where mkostemp alone would leave it 0600.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The temporary file made to look like the old one: its group, then its
// permissions (a change of group may clear the set-group-id bit).
int matchOldFile(int fd, const struct stat* old)
{
    if (!old) return ::fchmod(fd, newFileMode()) == 0 ? 0 : errno;
    struct stat made{};
    if (::fstat(fd, &made) != 0) return errno;
    // An owner of -1 leaves the owner as it is; only the group is changed, and only when it
    // differs.
    if (made.st_gid != old->st_gid && ::fchown(fd, static_cast<uid_t>(-1), old->st_gid) != 0) return errno;
    return ::fchmod(fd, old->st_mode & 07777) == 0 ? 0 : errno;
}

// Each step runs only while error is still 0, so the first failure is the one reported. The
// temporary is synced and closed before the rename, so that the target's name never leads to
// half-written contents.
int replaceFile(const std::string& target, const struct stat* old, std::string_view contents, const StopCheck& stop)
{
    std::string temporary;
    Descriptor file;
    Descriptor lockHolder;
    if (const int error = makeTemporary(target, temporary, file, lockHolder)) return error;

    int error = matchOldFile(file.get(), old);
    if (!error) error = reserve(file.get(), contents.size());
    if (!error) error = writeAll(file.get(), contents, stop);
    if (!error && ::fsync(file.get()) != 0) error = errno;
    // Closed even after a failure; its own error counts only when nothing failed earlier.
    // lockHolder stays open until the function returns, so the temporary is still locked during
    // the rename and another save's clean-up leaves it alone.
    const int closed = file.close();
    if (!error) error = closed;
    if (!error) error = atStage(WriteStage::TemporaryWritten);
    if (!error && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error) {
        ::unlink(temporary.c_str());
        return error;
    }
    // The rename is a change to the folder, so the folder must be synced too for the new name to
    // outlast a crash.
    return syncFolder(folderOf(target));
}

// An existing file is locked through a descriptor of its own while it is
// replaced, so that a second save waits for the first.
int replaceLocked(const std::string& target, const struct stat* old, std::string_view contents, const StopCheck& stop)
{
    Descriptor lock;
    if (old) {
        // flock needs only an open descriptor, so a file that may be written but not read is
        // opened for writing instead. O_NONBLOCK keeps the open from hanging if the name has
        // meanwhile become a pipe.
        lock = Descriptor(::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!lock.valid()) lock = Descriptor(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!lock.valid()) return errno;
        if (const int error = lockWaiting(lock.get(), stop)) return error;
        // The save waited for may have renamed a new file into place. This lock would then be on
        // the old one and old would describe the wrong file.
        if (!stillNamed(target, *old)) return kTargetMoved;
    }
    return replaceFile(target, old, contents, stop);
}

}  // namespace

// The order of the tests matters: a special file is sent to InPlace before its permissions are
// looked at, so opening it decides. A regular file with two links goes InPlace because a rename
// would leave the other name with the old contents.
WriteWay chooseWriteWay(const TargetFacts& facts)
{
    if (facts.directory) return WriteWay::Refuse;
    if (!facts.exists) return facts.folderWritable ? WriteWay::Replace : WriteWay::Refuse;
    if (!facts.regular) return WriteWay::InPlace;
    if (!facts.userMayWrite) return WriteWay::Refuse;
    const bool replaceable = facts.singleLink && facts.ownedByUser && facts.groupKeepable && facts.folderWritable;
    return replaceable ? WriteWay::Replace : WriteWay::InPlace;
}

namespace {

// The file a path names, what is known about it and how it would be
// written; 0, or the errno that refuses it before anything is made.
int examineTarget(const std::string& path, std::string& target, TargetFacts& facts, struct stat& info)
{
    if (path.empty()) return ENOENT;
    target = path;
    if (const int error = followLinks(target)) return error;
    // A name that ends in a slash can only mean a folder. target is not empty here, as neither
    // path nor a link that was followed is.
    if (target.back() == '/') return EISDIR;
    if (const int error = readFacts(target, facts, info)) return error;
    return chooseWriteWay(facts) == WriteWay::Refuse ? refusal(target, facts) : 0;
}

WriteResult writeOnce(const std::string& path, std::string_view contents, const StopCheck& stop)
{
    std::string target;
    TargetFacts facts;
    struct stat info{};
    if (const int error = examineTarget(path, target, facts, info)) return {error, {}};
    // Done only after the target passed, so a refused save removes nothing, and saving to a pipe
    // or device does not sweep its folder.
    if (facts.folderWritable && (facts.regular || !facts.exists)) removeStaleTemporaries(folderOf(target));
    WriteResult result;
    switch (chooseWriteWay(facts)) {
    case WriteWay::Refuse: result.error = refusal(target, facts); break;
    case WriteWay::InPlace: result.error = writeInPlace(target, contents, stop, result.backup); break;
    // info is filled only for an existing target; a null old makes replaceLocked skip the lock and
    // matchOldFile use the mode of a new file.
    case WriteWay::Replace: result.error = replaceLocked(target, facts.exists ? &info : nullptr, contents, stop); break;
    }
    return result;
}

}  // namespace

WriteResult checkFileWritable(const std::string& path)
{
    std::string target;
    TargetFacts facts;
    struct stat info{};
    return {examineTarget(path, target, facts, info), {}};
}

WriteResult writeFileReplacing(const std::string& path, std::string_view contents)
{
    // One StopCheck serves all the attempts, so a stop request is not forgotten when an attempt
    // starts again.
    const StopCheck stop;
    if (stop.requested()) return {EINTR, {}};
    WriteResult result;
    for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
        result = writeOnce(path, contents, stop);
        if (result.error == EINTR && stop.requested()) noteWriteStopped();
        if (result.error != kTargetMoved) return result;
    }
    // The target was replaced during every one of the attempts; kTargetMoved itself is not passed
    // to the caller.
    return {EAGAIN, {}};
}

std::string writeFailureText(const WriteResult& result)
{
    std::string text;
    switch (result.error) {
    case ENXIO: text = "nothing is reading from it"; break;
    case EPIPE: text = "its reader stopped reading before the end"; break;
    case EINTR: text = "stopped by a signal"; break;
    default: text = std::strerror(result.error); break;
    }
    if (!result.backup.empty()) text += "; the old contents are kept in " + result.backup;
    return text;
}

}  // namespace curvessa
