#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/runtime_folder.h"

namespace curvessa {
namespace {

TEST(RuntimeFolder, ChoiceFollowsTheDesktopsConventionsAndNeverTheRoot)
{
    const RuntimeCandidate annsCache{"/home/ann/.cache/curvessa/runtime", "/home/ann"};
    const RuntimeCandidate annsTmp{"/tmp/curvessa-runtime-1000", "/tmp"};
    const RuntimeCandidate rootsTmp{"/tmp/curvessa-runtime-0", "/tmp"};
    struct Case {
        RuntimeEnvironment environment;  // given, usable, XDG_CACHE_HOME, HOME, TMPDIR, user
        std::vector<RuntimeCandidate> candidates;
    };
    const std::vector<Case> cases = {
        // The desktop's own folder, when usable, is kept.
        {{"/run/user/1000", true, "", "/home/ann", "", 1000}, {{"/run/user/1000", ""}}},
        // Unusable (another owner, a wrong mode), missing or relative: the cache.
        {{"/run/user/1000", false, "", "/home/ann", "", 1000}, {annsCache, annsTmp}},
        {{"", false, "", "/home/ann/", "", 1000}, {annsCache, annsTmp}},
        {{"run", true, "", "/home/ann", "", 1000}, {annsCache, annsTmp}},
        // XDG_CACHE_HOME when absolute and below the root, else HOME's .cache.
        {{"", false, "/var/cache/ann/", "/home/ann", "", 1000},
         {{"/var/cache/ann/curvessa/runtime", "/var/cache"}, annsTmp}},
        {{"", false, "cache", "/home/ann", "", 1000}, {annsCache, annsTmp}},
        {{"", false, "/", "/home/ann", "", 1000}, {annsCache, annsTmp}},
        {{"", false, "/cache", "", "", 1000}, {{"/cache/curvessa/runtime", "/cache"}, annsTmp}},
        // TMPDIR=/ or a missing TMPDIR never puts it at the root.
        {{"", false, "", "/root", "/", 0}, {{"/root/.cache/curvessa/runtime", "/root"}, rootsTmp}},
        {{"", false, "", "", "/", 0}, {rootsTmp}},
        {{"", false, "", "/", "//", 0}, {rootsTmp}},
        {{"", false, "", "relative", "tmp", 0}, {rootsTmp}},
        {{"", false, "", "", "/tmp/", 0}, {rootsTmp}},
        {{"", false, "", "", "/var/tmp/", 7},
         {{"/var/tmp/curvessa-runtime-7", "/var/tmp"}, {"/tmp/curvessa-runtime-7", "/tmp"}}},
    };
    for (const Case& c : cases) {
        const std::vector<RuntimeCandidate> candidates = runtimeFolderCandidates(c.environment);
        EXPECT_EQ(candidates, c.candidates) << "XDG_RUNTIME_DIR=" << c.environment.given << " XDG_CACHE_HOME="
                                            << c.environment.cacheHome << " HOME=" << c.environment.home
                                            << " TMPDIR=" << c.environment.temporary;
    }
}

}  // namespace
}  // namespace curvessa
