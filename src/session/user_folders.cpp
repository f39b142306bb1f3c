/*
 * Works out the user's cache and configuration folders and makes private folders below a given
 * base. The two ...From functions decide from their arguments alone, while userCacheFolder and
 * userConfigFolder feed them the environment. An empty string means that there is no such folder,
 * so callers must test for it before adding a name.
 */
#include "session/user_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace curvessa {

namespace {

// An absolute path without trailing slashes; empty for one that is not
// absolute or is the root itself.
std::string_view belowRoot(std::string_view path)
{
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    // "/home/u//" gives "/home/u"; "/" and "//" both give nothing, as does a relative path.
    return path.size() > 1 && path.front() == '/' ? path : std::string_view();
}

}  // namespace

std::string cacheFolderFrom(std::string_view xdgCacheHome, std::string_view home)
{
    if (const std::string_view cache = belowRoot(xdgCacheHome); !cache.empty()) return std::string(cache);
    if (const std::string_view folder = belowRoot(home); !folder.empty()) return std::string(folder) + "/.cache";
    return {};
}

namespace {

const char* homeFolder()
{
    const char* home = std::getenv("HOME");
    // An empty HOME counts as missing. The pointer returned belongs to the environment or to the
    // password entry, so it is to be copied soon, as the callers here do.
    if (!home || !*home) {
        const struct passwd* entry = ::getpwuid(::geteuid());
        home = entry ? entry->pw_dir : nullptr;
    }
    return home ? home : "";
}

}  // namespace

std::string userCacheFolder()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    return cacheFolderFrom(cache ? cache : "", homeFolder());
}

std::string configFolderFrom(std::string_view xdgConfigHome, std::string_view home)
{
    if (const std::string_view config = belowRoot(xdgConfigHome); !config.empty()) return std::string(config);
    if (const std::string_view folder = belowRoot(home); !folder.empty()) return std::string(folder) + "/.config";
    return {};
}

std::string userConfigFolder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    return configFolderFrom(config ? config : "", homeFolder());
}

bool isPrivateFolder(const std::string& folder)
{
    // lstat looks at the name itself, so a link to a private folder does not count.
    struct stat info{};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & 07777) == 0700;
}

int makePrivateFolder(const std::string& base, const std::string& folder)
{
    struct stat info{};
    // The character after base must be a slash: with base /home/u, the folder /home/ux/y shares
    // the first seven characters but is refused.
    const bool below = !base.empty() && base.front() == '/' && folder.size() > base.size() + 1 &&
                       folder.compare(0, base.size(), base) == 0 && folder[base.size()] == '/';
    if (!below) return EINVAL;
    if (::stat(base.c_str(), &info) != 0) return errno;
    if (!S_ISDIR(info.st_mode)) return ENOTDIR;
    // Makes one level a round: for /home/u/a/b below /home/u first /home/u/a, then, with no slash
    // left, the whole path.
    for (std::size_t slash = folder.find('/', base.size() + 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        // EEXIST is fine, as the folder may be there already or another process may just have made
        // it.
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
        if (slash == std::string::npos) break;
    }
    // What was found instead of made may be anything, so the last part is examined without
    // following a link.
    if (::lstat(folder.c_str(), &info) != 0) return errno;
    if (!S_ISDIR(info.st_mode)) return ENOTDIR;
    if (info.st_uid != ::geteuid()) return EACCES;
    if ((info.st_mode & 07777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) return errno;
    return 0;
}

}  // namespace curvessa
