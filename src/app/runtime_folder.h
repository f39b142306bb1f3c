#pragma once
// The private runtime folder Qt wants (XDG_RUNTIME_DIR): the desktop's own
// when it has one, else a folder in the user's cache, never at the root.

#include <string>
#include <vector>

namespace curvessa {

// What the choice depends on: the environment, and whether the folder
// XDG_RUNTIME_DIR names is usable (a folder of the user's own, mode 0700).
struct RuntimeEnvironment {
    std::string given;         // XDG_RUNTIME_DIR
    bool givenUsable = false;
    std::string cacheHome;     // XDG_CACHE_HOME
    std::string home;          // HOME, else the user's password entry
    std::string temporary;     // TMPDIR
    unsigned user = 0;         // the effective user id
};

// A folder to try, and the existing folder it is made below.
struct RuntimeCandidate {
    std::string folder;
    std::string base;
    bool operator==(const RuntimeCandidate&) const = default;
};

// The folders to try, best first: the given one alone when it is usable and
// absolute; else curvessa/runtime in the user's cache folder (made below the
// cache folder's parent), then curvessa-runtime-USER in the temporary folder
// (TMPDIR when it is an absolute path below the root) and in /tmp.
std::vector<RuntimeCandidate> runtimeFolderCandidates(const RuntimeEnvironment& environment);

// Outside a desktop session (a terminal, a virtual display) there is no
// usable runtime folder and Qt would warn about it at every start, making
// one of its own in the temporary folder. The first candidate that is, or
// can be made, a private folder becomes XDG_RUNTIME_DIR; when none can,
// nothing changes.
void provideRuntimeFolder();

}  // namespace curvessa
