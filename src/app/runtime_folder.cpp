#include "app/runtime_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "session/user_folders.h"

namespace curvessa {
namespace {

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// The temporary folder without trailing slashes; /tmp for one that is not
// absolute or is the root itself.
std::string temporaryFolder(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return isAbsolute(folder) && folder != "/" ? folder : "/tmp";
}

std::string environmentText(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::vector<std::string> runtimeFolderCandidates(const RuntimeEnvironment& environment)
{
    if (environment.givenUsable && isAbsolute(environment.given)) return {environment.given};
    std::vector<std::string> candidates;
    const std::string cache = cacheFolderFrom(environment.cacheHome, environment.home);
    if (!cache.empty()) candidates.push_back(cache + "/curvessa/runtime");
    candidates.push_back(temporaryFolder(environment.temporary) + "/curvessa-runtime-" +
                         std::to_string(environment.user));
    return candidates;
}

void provideRuntimeFolder()
{
    RuntimeEnvironment environment;
    environment.given = environmentText("XDG_RUNTIME_DIR");
    environment.givenUsable = isPrivateFolder(environment.given);
    environment.cacheHome = environmentText("XDG_CACHE_HOME");
    environment.home = environmentText("HOME");
    if (environment.home.empty())
        if (const struct passwd* entry = ::getpwuid(::geteuid())) environment.home = entry->pw_dir;
    environment.temporary = environmentText("TMPDIR");
    environment.user = ::geteuid();
    for (const std::string& folder : runtimeFolderCandidates(environment)) {
        if (folder == environment.given) return;
        if (makePrivateFolder(folder) == 0) {
            ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
            return;
        }
    }
}

}  // namespace curvessa
