#include "session/safe_file.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace curvessa {
namespace {

constexpr int kMostLinkHops = 40;
// A temporary name is the target's name with a dot before and 7 characters
// after it; a long name is cut so that the temporary name stays legal.
constexpr std::size_t kLongestTemporaryStem = 200;

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows a chain of symbolic links to the name it ends at, which need not
// exist yet: saving writes the file a link names and keeps the link.
int followLinks(std::string& path)
{
    for (int hops = 0; hops < kMostLinkHops; ++hops) {
        struct stat info{};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return 0;
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n < 0) return errno;
        if (n == 0 || static_cast<std::size_t>(n) == link.size()) return ENAMETOOLONG;
        link.resize(static_cast<std::size_t>(n));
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
    return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

// The facts about target; 0, or the errno of a target that cannot be examined.
int readFacts(const std::string& target, TargetFacts& facts, struct stat& info)
{
    facts.folderWritable = ::access(folderOf(target).c_str(), W_OK | X_OK) == 0;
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
    if (!facts.exists && ::access(folderOf(target).c_str(), W_OK | X_OK) != 0) return errno;
    return EACCES;
}

int closeChecked(int fd, int error)
{
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

int writeAll(int fd, std::string_view contents)
{
    while (!contents.empty()) {
        const ssize_t n = ::write(fd, contents.data(), contents.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        contents.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// Room for size bytes, asked for before a byte is written: the file-size
// limit, and the disk space where the file system can set it aside.
int reserve(int fd, std::size_t size)
{
    struct rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && size > limit.rlim_cur)
        return EFBIG;
    if (size == 0 || ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0) return 0;
    return errno == EOPNOTSUPP || errno == ENOSYS || errno == EINTR ? 0 : errno;
}

// The file itself: a pipe or device gets the bytes as they are; a regular
// file is overwritten from the start, cut to the new length and synced.
int writeInPlace(const std::string& target, std::string_view contents)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno;
    struct stat info{};
    int error = ::fstat(fd, &info) == 0 ? 0 : errno;
    const bool regular = S_ISREG(info.st_mode);
    if (!error && regular) error = reserve(fd, contents.size());
    if (!error) error = writeAll(fd, contents);
    if (!error && regular && ::ftruncate(fd, static_cast<off_t>(contents.size())) != 0) error = errno;
    if (!error && regular && ::fsync(fd) != 0) error = errno;
    return closeChecked(fd, error);
}

mode_t newFileMode()
{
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
    if (made.st_gid != old->st_gid && ::fchown(fd, static_cast<uid_t>(-1), old->st_gid) != 0) return errno;
    return ::fchmod(fd, old->st_mode & 07777) == 0 ? 0 : errno;
}

// The rename reaches the disk only with its folder; a file system that
// cannot sync a folder is not a failure.
int syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;
    int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    return closeChecked(fd, error);
}

int replaceFile(const std::string& target, const struct stat* old, std::string_view contents)
{
    const std::string folder = folderOf(target);
    const std::string name = target.substr(target.rfind('/') + 1);
    std::string temporary = folder + "/." + name.substr(0, kLongestTemporaryStem) + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return errno;

    int error = matchOldFile(fd, old);
    if (!error) error = reserve(fd, contents.size());
    if (!error) error = writeAll(fd, contents);
    if (!error && ::fsync(fd) != 0) error = errno;
    error = closeChecked(fd, error);
    if (!error && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error) {
        ::unlink(temporary.c_str());
        return error;
    }
    return syncFolder(folder);
}

}  // namespace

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
    if (target.back() == '/') return EISDIR;
    if (const int error = readFacts(target, facts, info)) return error;
    return chooseWriteWay(facts) == WriteWay::Refuse ? refusal(target, facts) : 0;
}

}  // namespace

WriteResult checkFileWritable(const std::string& path)
{
    std::string target;
    TargetFacts facts;
    struct stat info{};
    return {examineTarget(path, target, facts, info)};
}

WriteResult writeFileReplacing(const std::string& path, std::string_view contents)
{
    std::string target;
    TargetFacts facts;
    struct stat info{};
    if (const int error = examineTarget(path, target, facts, info)) return {error};
    switch (chooseWriteWay(facts)) {
    case WriteWay::Refuse: return {refusal(target, facts)};
    case WriteWay::InPlace: return {writeInPlace(target, contents)};
    case WriteWay::Replace: return {replaceFile(target, facts.exists ? &info : nullptr, contents)};
    }
    return {EINVAL};
}

}  // namespace curvessa
