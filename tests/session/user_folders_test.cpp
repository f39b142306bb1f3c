#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "session/user_folders.h"

namespace curvessa {
namespace {

namespace fs = std::filesystem;

TEST(PrivateFolder, IsMadeOnlyBelowAnExistingBaseAndOnlyPrivate)
{
    const fs::path base = fs::temp_directory_path() / ("curvessa-folders-" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base);

    // A missing base makes nothing: not a home folder that is not there.
    EXPECT_EQ(makePrivateFolder((base / "home").string(), (base / "home/.cache/curvessa").string()), ENOENT);
    EXPECT_FALSE(fs::exists(base / "home"));
    EXPECT_EQ(makePrivateFolder("/", "/curvessa-runtime"), EINVAL);  // nothing named by the base alone
    EXPECT_EQ(makePrivateFolder(base.string(), base.string()), EINVAL);

    // Each folder made is the user's alone; an existing one gets mode 0700.
    const fs::path made = base / ".cache" / "curvessa" / "runtime";
    EXPECT_EQ(makePrivateFolder(base.string(), made.string()), 0);
    EXPECT_TRUE(isPrivateFolder(made.string()));
    EXPECT_TRUE(isPrivateFolder((base / ".cache").string()));
    fs::permissions(made, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    EXPECT_FALSE(isPrivateFolder(made.string()));
    EXPECT_EQ(makePrivateFolder(base.string(), made.string()), 0);
    EXPECT_TRUE(isPrivateFolder(made.string()));

    // A file in the way, or a folder of someone else's, is not used.
    fs::create_directories(base / "plain");
    std::ofstream(base / "plain" / "file") << "x";
    EXPECT_EQ(makePrivateFolder((base / "plain").string(), (base / "plain/file").string()), ENOTDIR);
    if (::geteuid() == 0) {
        fs::create_directories(base / "theirs");
        fs::permissions(base / "theirs", fs::perms::owner_all);
        ASSERT_EQ(::chown((base / "theirs").c_str(), 65534, 65534), 0);
        EXPECT_EQ(makePrivateFolder(base.string(), (base / "theirs").string()), EACCES);
    }
    fs::remove_all(base);
}

}  // namespace
}  // namespace curvessa
