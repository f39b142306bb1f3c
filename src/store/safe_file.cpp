/*
 * Saves a file so that its path holds either the old contents or the complete new ones. The new
 * text goes to a temporary file in the target's folder, is flushed to disk, and then takes the
 * target's name in one rename; targets that are not regular files are written directly instead.
 */
#include "store/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace curvessa {
namespace {

bool writeAll(int fd, std::string_view contents)
{
    while (!contents.empty()) {
        const ssize_t n = ::write(fd, contents.data(), contents.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // write may accept only part of the data, so the loop goes on with what is left.
        contents.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool writeInPlace(const std::string& path, std::string_view contents)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = writeAll(fd, contents);
    return ::close(fd) == 0 && written;
}

// The file a symbolic link leads to, so that saving keeps the link.
std::string resolvedPath(const std::string& path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

}  // namespace

bool writeFileReplacing(const std::string& path, std::string_view contents)
{
    if (path.empty()) return false;
    struct stat existing{};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) return writeInPlace(path, contents);

    const std::string target = exists ? resolvedPath(path) : path;
    const std::size_t slash = target.rfind('/');
    // The temporary file shares the target's folder because rename cannot cross file systems:
    // "plots/a.eqn" gives "plots/.a.eqn.XXXXXX".
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temporary = folder + "." + name + ".XXXXXX";
    std::vector<char> pattern(temporary.begin(), temporary.end());
    pattern.push_back('\0');
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return false;
    temporary = pattern.data();

    mode_t mode = 0666;
    if (exists) {
        mode = existing.st_mode & 07777;
    } else {
        // The mask can only be read by setting it, so it is put back at once; with a mask of 022,
        // a new file gets 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, contents) && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failed write.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

}  // namespace curvessa
