/*
 * Checks on a real file system that writeFileReplacing either puts the complete new text in place
 * or reports failure and leaves the old file as it was. Each test works in a fresh folder, and
 * counting the folder's entries afterwards shows whether a temporary file stayed behind. The
 * device tests use paths under /dev instead.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "store/safe_file.h"

namespace curvessa {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, just like an empty one.
std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SafeFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time apart; a folder left by an
        // earlier process with the same id is removed first.
        folder = fs::temp_directory_path() / ("curvessa-safe-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
    }
    std::size_t entries() const { return std::distance(fs::directory_iterator(folder), fs::directory_iterator()); }
    fs::path folder;
};

TEST_F(SafeFile, WritesANewFileAndReplacesAnOldOne)
{
    const fs::path file = folder / "list.eqn";
    ASSERT_TRUE(writeFileReplacing(file.string(), "first\n"));
    EXPECT_EQ(readAll(file), "first\n");
    // Mode 0640 differs from the 0644 a new file gets under the common umask 022, so a replacement
    // that lost the old mode would show.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(writeFileReplacing(file.string(), "second\n"));
    EXPECT_EQ(readAll(file), "second\n");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(entries(), 1u);  // no temporary file left behind
}

TEST_F(SafeFile, KeepsASymbolicLink)
{
    const fs::path real = folder / "real.eqn";
    const fs::path link = folder / "link.eqn";
    std::ofstream(real) << "old\n";
    fs::create_symlink(real, link);
    ASSERT_TRUE(writeFileReplacing(link.string(), "new\n"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readAll(real), "new\n");
}

TEST_F(SafeFile, ShortWriteLeavesTheOldFileAndNoTemporary)
{
    const fs::path file = folder / "list.eqn";
    std::ofstream(file) << "precious\n";
    // A file size limit makes the write fail part way, even for root.
    struct rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Passing the size limit raises SIGXFSZ, which ends the process by default; ignored, it lets
    // the write fail with an error instead.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = old;
    // Only the soft limit drops, so it can be raised again without privileges. Of the 1000 bytes
    // at most 16 fit in a file.
    tiny.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    const bool written = writeFileReplacing(file.string(), std::string(1000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(readAll(file), "precious\n");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(SafeFile, FailsCleanlyOnAMissingFolderOrAFolderPath)
{
    EXPECT_FALSE(writeFileReplacing((folder / "no" / "such.eqn").string(), "x\n"));
    EXPECT_FALSE(writeFileReplacing(folder.string(), "x\n"));
    EXPECT_FALSE(writeFileReplacing("", "x\n"));
    EXPECT_EQ(entries(), 0u);
}

TEST_F(SafeFile, FullDeviceIsAFailure)
{
    if (!fs::exists("/dev/full")) GTEST_SKIP();
    EXPECT_FALSE(writeFileReplacing("/dev/full", "x\n"));
}

// Renaming a temporary file over the path would turn the device into a regular file, which the
// second check would catch.
TEST_F(SafeFile, DeviceIsWrittenInPlace)
{
    EXPECT_TRUE(writeFileReplacing("/dev/null", "x\n"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

}  // namespace
}  // namespace curvessa
