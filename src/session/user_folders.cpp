#include "session/user_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace curvessa {

std::string cacheFolderFrom(std::string_view xdgCacheHome, std::string_view home)
{
    if (!xdgCacheHome.empty() && xdgCacheHome.front() == '/') return std::string(xdgCacheHome);
    if (!home.empty() && home.front() == '/') return std::string(home) + (home.back() == '/' ? "" : "/") + ".cache";
    return {};
}

std::string userCacheFolder()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const struct passwd* entry = ::getpwuid(::geteuid());
        home = entry ? entry->pw_dir : nullptr;
    }
    return cacheFolderFrom(cache ? cache : "", home ? home : "");
}

bool isPrivateFolder(const std::string& folder)
{
    struct stat info{};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & 07777) == 0700;
}

int makePrivateFolder(const std::string& folder)
{
    if (folder.empty() || folder.front() != '/') return ENOENT;
    for (std::size_t slash = folder.find('/', 1); ; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
        if (slash == std::string::npos) break;
    }
    struct stat info{};
    if (::lstat(folder.c_str(), &info) != 0) return errno;
    if (!S_ISDIR(info.st_mode)) return ENOTDIR;
    if (info.st_uid != ::geteuid()) return EACCES;
    if ((info.st_mode & 07777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) return errno;
    return 0;
}

}  // namespace curvessa
