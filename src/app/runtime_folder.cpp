#include "app/runtime_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "session/user_folders.h"

namespace curvessa {
namespace {

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// The folder a path names, without trailing slashes; empty for one that is
// not absolute or is the root itself.
std::string belowRoot(std::string path)
{
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return isAbsolute(path) && path != "/" ? path : std::string();
}

// What a folder below the root is made below: its parent, or the folder
// itself when that parent is the root (nothing new at the root).
std::string parentOf(const std::string& folder)
{
    const std::size_t slash = folder.rfind('/');
    return slash == 0 ? folder : folder.substr(0, slash);
}

std::string environmentText(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::vector<RuntimeCandidate> runtimeFolderCandidates(const RuntimeEnvironment& environment)
{
    if (environment.givenUsable && isAbsolute(environment.given)) return {{environment.given, {}}};
    std::vector<RuntimeCandidate> candidates;
    const std::string cache = cacheFolderFrom(environment.cacheHome, environment.home);
    if (!cache.empty()) candidates.push_back({cache + "/curvessa/runtime", parentOf(cache)});
    const std::string name = "/curvessa-runtime-" + std::to_string(environment.user);
    const std::string temporary = belowRoot(environment.temporary);
    if (!temporary.empty() && temporary != "/tmp") candidates.push_back({temporary + name, temporary});
    candidates.push_back({"/tmp" + name, "/tmp"});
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
    for (const RuntimeCandidate& candidate : runtimeFolderCandidates(environment)) {
        if (candidate.base.empty()) return;  // the given one
        if (makePrivateFolder(candidate.base, candidate.folder) == 0) {
            ::setenv("XDG_RUNTIME_DIR", candidate.folder.c_str(), 1);
            return;
        }
    }
}

}  // namespace curvessa
