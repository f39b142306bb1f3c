// File > Recent Lists: the order kept, and the file in the user's
// configuration folder.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "session/recent_lists.h"
#include "session/user_folders.h"

namespace curvessa {
namespace {

using Paths = std::vector<std::string>;

// Adding a known path moves it to the front instead of storing it twice, and an empty path is
// ignored. Ten more paths then overflow the eight places: /9 to /2 stay, while /0, /1 and the two
// older ones drop off the end.
TEST(RecentLists, TheNewestFirstWithoutRepeatsAndAtMostEight)
{
    RecentLists lists;
    lists.add("/a.eqn");
    lists.add("/b.eqn");
    lists.add("/a.eqn");
    lists.add("");
    EXPECT_EQ(lists.paths(), (Paths{"/a.eqn", "/b.eqn"}));
    for (int i = 0; i < 10; ++i) lists.add("/" + std::to_string(i) + ".eqn");
    EXPECT_EQ(lists.paths().size(), RecentLists::kMostKept);
    EXPECT_EQ(lists.paths().front(), "/9.eqn");
    EXPECT_EQ(lists.paths().back(), "/2.eqn");
    lists.remove("/5.eqn");
    EXPECT_EQ(lists.paths().size(), RecentLists::kMostKept - 1);
}

// Nine lines give the first eight, so when a text is too long it is the oldest that are lost.
// Writing the list out and reading it again must give the same paths in the same order.
TEST(RecentLists, ReadBackFromItsText)
{
    struct Case {
        const char* text;
        Paths paths;
    };
    const Case cases[] = {
        {"", {}},
        {"/a.eqn\n/b b.eqn\n", {"/a.eqn", "/b b.eqn"}},
        {"/a.eqn\n\n  \n/a.eqn\n/c.eqn", {"/a.eqn", "/c.eqn"}},  // blanks and repeats skipped, no last LF
        {"1\n2\n3\n4\n5\n6\n7\n8\n9\n", {"1", "2", "3", "4", "5", "6", "7", "8"}},
    };
    for (const Case& c : cases) {
        const RecentLists lists = RecentLists::fromText(c.text);
        EXPECT_EQ(lists.paths(), c.paths) << c.text;
        EXPECT_EQ(RecentLists::fromText(lists.text()).paths(), c.paths) << c.text;
    }
}

TEST(RecentLists, KeptInTheUsersConfigurationFolderNotTheWorkingOne)
{
    // A trailing slash is dropped, a relative setting is ignored in favour of the home folder, and
    // with neither there is no folder at all.
    EXPECT_EQ(configFolderFrom("/x/config/", "/home/u"), "/x/config");
    EXPECT_EQ(configFolderFrom("relative", "/home/u"), "/home/u/.config");
    EXPECT_EQ(configFolderFrom("", ""), "");

    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("curvessa-recent-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const char* previous = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, because the setenv call may invalidate the text that getenv pointed to.
    // After that the pointer serves only to tell whether the variable was set.
    const std::string kept = previous ? previous : "";
    ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);

    EXPECT_EQ(recentListsFile(), (folder / "config" / "curvessa" / "recent-lists").string());
    // A list file that does not exist yet reads as an empty list, not as an error.
    EXPECT_TRUE(loadRecentLists().paths().empty());
    RecentLists lists;
    lists.add("/work/one.eqn");
    lists.add("/work/two.eqn");
    ASSERT_TRUE(saveRecentLists(lists));  // the folders are made on the way
    EXPECT_EQ(loadRecentLists().paths(), (Paths{"/work/two.eqn", "/work/one.eqn"}));

    if (previous)
        ::setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace curvessa
