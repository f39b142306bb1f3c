#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/runtime_folder.h"

namespace curvessa {
namespace {

TEST(RuntimeFolder, ChoiceFollowsTheDesktopsConventionsAndNeverTheRoot)
{
    struct Case {
        RuntimeEnvironment environment;
        std::vector<std::string> candidates;
    };
    const std::vector<Case> cases = {
        // The desktop's own folder, when usable, is kept.
        {{"/run/user/1000", true, "", "/home/ann", "", 1000}, {"/run/user/1000"}},
        // Unusable (another owner, a wrong mode), missing or relative: the cache.
        {{"/run/user/1000", false, "", "/home/ann", "", 1000},
         {"/home/ann/.cache/curvessa/runtime", "/tmp/curvessa-runtime-1000"}},
        {{"", false, "", "/home/ann/", "", 1000},
         {"/home/ann/.cache/curvessa/runtime", "/tmp/curvessa-runtime-1000"}},
        {{"run", true, "", "/home/ann", "", 1000},
         {"/home/ann/.cache/curvessa/runtime", "/tmp/curvessa-runtime-1000"}},
        // XDG_CACHE_HOME when absolute, else the home folder's .cache.
        {{"", false, "/var/cache/ann", "/home/ann", "", 1000},
         {"/var/cache/ann/curvessa/runtime", "/tmp/curvessa-runtime-1000"}},
        {{"", false, "cache", "/home/ann", "", 1000},
         {"/home/ann/.cache/curvessa/runtime", "/tmp/curvessa-runtime-1000"}},
        // TMPDIR=/ or a missing TMPDIR never puts it at the root.
        {{"", false, "", "/root", "/", 0}, {"/root/.cache/curvessa/runtime", "/tmp/curvessa-runtime-0"}},
        {{"", false, "", "", "/", 0}, {"/tmp/curvessa-runtime-0"}},
        {{"", false, "", "", "//", 0}, {"/tmp/curvessa-runtime-0"}},
        {{"", false, "", "relative", "tmp", 0}, {"/tmp/curvessa-runtime-0"}},
        {{"", false, "", "", "/var/tmp/", 7}, {"/var/tmp/curvessa-runtime-7"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(runtimeFolderCandidates(c.environment), c.candidates)
            << "XDG_RUNTIME_DIR=" << c.environment.given << " HOME=" << c.environment.home
            << " TMPDIR=" << c.environment.temporary;
}

}  // namespace
}  // namespace curvessa
