#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "file_size_limit.h"
#include "session/safe_file.h"

namespace curvessa {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct stat statOf(const fs::path& path)
{
    struct stat info{};
    ::stat(path.c_str(), &info);
    return info;
}

// Runs body in a child process as an ordinary user (root becomes "nobody"
// first, since root may write any file); its result is the child's status.
int asOrdinaryUser(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(99);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

class SafeFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("curvessa-safe-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    }
    void TearDown() override
    {
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_directory() && !entry.is_symlink())
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
    }
    static std::size_t entries(const fs::path& in)
    {
        return std::distance(fs::directory_iterator(in), fs::directory_iterator());
    }
    // A file with text, owned by whoever asOrdinaryUser runs as.
    static void makeUsersFile(const fs::path& path, const char* text, fs::perms perms)
    {
        std::ofstream(path) << text;
        fs::permissions(path, perms);
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
        }
    }
    fs::path folder;
};

TEST(SafeFileWay, FollowsTheFactsOfTheTarget)
{
    struct Case {
        TargetFacts facts;
        WriteWay way;
        const char* what;
    };
    const Case cases[] = {
        {{.folderWritable = true}, WriteWay::Replace, "new file"},
        {{}, WriteWay::Refuse, "new file, locked folder"},
        {{.exists = true, .directory = true, .userMayWrite = true, .ownedByUser = true, .groupKeepable = true,
          .singleLink = true, .folderWritable = true},
         WriteWay::Refuse, "folder"},
        {{.exists = true, .regular = true, .userMayWrite = true, .ownedByUser = true, .groupKeepable = true,
          .singleLink = true, .folderWritable = true},
         WriteWay::Replace, "own plain file"},
        {{.exists = true, .regular = true, .ownedByUser = true, .groupKeepable = true, .singleLink = true,
          .folderWritable = true},
         WriteWay::Refuse, "mode 0444"},
        {{.exists = true, .regular = true}, WriteWay::Refuse, "not writable, anything else"},
        {{.exists = true, .regular = true, .userMayWrite = true, .ownedByUser = true, .groupKeepable = true,
          .folderWritable = true},
         WriteWay::InPlace, "hard links"},
        {{.exists = true, .regular = true, .userMayWrite = true, .groupKeepable = true, .singleLink = true,
          .folderWritable = true},
         WriteWay::InPlace, "another owner"},
        {{.exists = true, .regular = true, .userMayWrite = true, .ownedByUser = true, .singleLink = true,
          .folderWritable = true},
         WriteWay::InPlace, "a group not ours"},
        {{.exists = true, .regular = true, .userMayWrite = true, .ownedByUser = true, .groupKeepable = true,
          .singleLink = true},
         WriteWay::InPlace, "read-only folder"},
        {{.exists = true}, WriteWay::InPlace, "pipe or device"},
        {{.exists = true, .userMayWrite = true, .ownedByUser = true, .groupKeepable = true, .singleLink = true,
          .folderWritable = true},
         WriteWay::InPlace, "own pipe"},
    };
    for (const Case& c : cases) EXPECT_EQ(chooseWriteWay(c.facts), c.way) << c.what;
}

TEST_F(SafeFile, WritesANewFileAndReplacesAnOldOne)
{
    const fs::path file = folder / "list.eqn";
    ASSERT_TRUE(writeFileReplacing(file.string(), "first\n"));
    EXPECT_EQ(readAll(file), "first\n");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(writeFileReplacing(file.string(), "second\n"));
    EXPECT_EQ(readAll(file), "second\n");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(entries(folder), 1u);  // no temporary file left behind
}

TEST_F(SafeFile, KeepsSymbolicLinksEvenDanglingOnes)
{
    const fs::path real = folder / "real.eqn";
    std::ofstream(real) << "old\n";
    fs::create_symlink(real, folder / "link.eqn");
    fs::create_symlink("made.eqn", folder / "dangling.eqn");
    ASSERT_TRUE(writeFileReplacing((folder / "link.eqn").string(), "new\n"));
    ASSERT_TRUE(writeFileReplacing((folder / "dangling.eqn").string(), "made\n"));
    EXPECT_TRUE(fs::is_symlink(folder / "link.eqn"));
    EXPECT_TRUE(fs::is_symlink(folder / "dangling.eqn"));
    EXPECT_EQ(readAll(real), "new\n");
    EXPECT_EQ(readAll(folder / "made.eqn"), "made\n");
}

TEST_F(SafeFile, HardLinksStayOneFile)
{
    const fs::path file = folder / "list.eqn";
    std::ofstream(file) << "old and longer\n";
    fs::create_hard_link(file, folder / "other.eqn");
    const ino_t inode = statOf(file).st_ino;
    ASSERT_TRUE(writeFileReplacing(file.string(), "new\n"));
    EXPECT_EQ(readAll(folder / "other.eqn"), "new\n");
    EXPECT_EQ(statOf(file).st_ino, inode);
    EXPECT_EQ(statOf(file).st_nlink, 2u);
    EXPECT_EQ(entries(folder), 2u);
}

TEST_F(SafeFile, AnotherOwnerAndGroupStay)
{
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file away needs root";
    const fs::path theirs = folder / "theirs.eqn";
    const fs::path shared = folder / "shared.eqn";
    std::ofstream(theirs) << "theirs\n";
    std::ofstream(shared) << "shared\n";
    ASSERT_EQ(::chown(theirs.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(shared.c_str(), 0, kNobody), 0);
    const ino_t theirInode = statOf(theirs).st_ino;

    ASSERT_TRUE(writeFileReplacing(theirs.string(), "written by root\n"));
    ASSERT_TRUE(writeFileReplacing(shared.string(), "written by root\n"));
    EXPECT_EQ(readAll(theirs), "written by root\n");
    EXPECT_EQ(statOf(theirs).st_uid, kNobody);
    EXPECT_EQ(statOf(theirs).st_ino, theirInode);  // in place
    EXPECT_EQ(readAll(shared), "written by root\n");
    EXPECT_EQ(statOf(shared).st_gid, kNobody);  // replaced, in its group
    EXPECT_EQ(entries(folder), 2u);
}

// What an ordinary user may not do: root may write anything, so these run in
// a child process that is an ordinary user.
TEST_F(SafeFile, AnOrdinaryUserIsRefusedWhatTheyMayNotWrite)
{
    const fs::path locked = folder / "locked.eqn";
    const fs::path roFolder = folder / "ro";
    const fs::path inRoFolder = roFolder / "list.eqn";
    makeUsersFile(locked, "locked\n", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_directory(roFolder);
    makeUsersFile(inRoFolder, "old\n", fs::perms::owner_read | fs::perms::owner_write);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(roFolder.c_str(), kNobody, kNobody), 0);
    }
    fs::permissions(roFolder, fs::perms::owner_read | fs::perms::owner_exec);
    const ino_t lockedInode = statOf(locked).st_ino;
    const ino_t inRoInode = statOf(inRoFolder).st_ino;

    const int status = asOrdinaryUser([&] {
        int failures = 0;
        if (writeFileReplacing(locked.string(), "new\n").error != EACCES) failures |= 1;
        if (!writeFileReplacing(inRoFolder.string(), "new\n")) failures |= 2;
        if (writeFileReplacing((roFolder / "fresh.eqn").string(), "new\n").error != EACCES) failures |= 4;
        return failures;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readAll(locked), "locked\n");
    EXPECT_EQ(statOf(locked).st_mode & 07777, 0444u);
    EXPECT_EQ(statOf(locked).st_ino, lockedInode);
    EXPECT_EQ(readAll(inRoFolder), "new\n");  // a writable file in a locked folder: in place
    EXPECT_EQ(statOf(inRoFolder).st_ino, inRoInode);
    EXPECT_EQ(entries(folder), 2u);
    EXPECT_EQ(entries(roFolder), 1u);
}

TEST_F(SafeFile, AFileSizeLimitLeavesTheOldFileAndNoTemporary)
{
    const fs::path plain = folder / "plain.eqn";
    const fs::path linked = folder / "linked.eqn";
    std::ofstream(plain) << "precious\n";
    std::ofstream(linked) << "precious\n";
    fs::create_hard_link(linked, folder / "second-name.eqn");
    const std::string big(1000, 'x');
    {
        // The limit applies to root too.
        ScopedFileSizeLimit limit(16);
        ASSERT_TRUE(limit.set());
        EXPECT_EQ(writeFileReplacing(plain.string(), big).error, EFBIG);   // replaced
        EXPECT_EQ(writeFileReplacing(linked.string(), big).error, EFBIG);  // in place
        EXPECT_EQ(writeFileReplacing((folder / "new.eqn").string(), big).error, EFBIG);
    }
    EXPECT_EQ(readAll(plain), "precious\n");
    EXPECT_EQ(readAll(linked), "precious\n");
    EXPECT_EQ(entries(folder), 3u);
}

TEST_F(SafeFile, FailsCleanlyOnAMissingFolderOrAFolderPath)
{
    EXPECT_EQ(writeFileReplacing((folder / "no" / "such.eqn").string(), "x\n").error, ENOENT);
    EXPECT_EQ(writeFileReplacing(folder.string(), "x\n").error, EISDIR);
    EXPECT_EQ(writeFileReplacing(folder.string() + "/", "x\n").error, EISDIR);
    EXPECT_FALSE(writeFileReplacing("", "x\n"));
    EXPECT_EQ(entries(folder), 0u);
}

TEST_F(SafeFile, DevicesAreWrittenInPlaceAndTheirFailuresReported)
{
    if (!fs::exists("/dev/full")) GTEST_SKIP();
    EXPECT_EQ(writeFileReplacing("/dev/full", "x\n").error, ENOSPC);
    fs::create_symlink("/dev/full", folder / "full.png");
    EXPECT_EQ(writeFileReplacing((folder / "full.png").string(), "x\n").error, ENOSPC);
    fs::create_symlink("/dev/null", folder / "null.png");
    EXPECT_TRUE(writeFileReplacing((folder / "null.png").string(), "x\n"));
    EXPECT_TRUE(fs::is_symlink(folder / "null.png"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(entries(folder), 2u);
}

TEST_F(SafeFile, APipeIsWrittenNotReplaced)
{
    const fs::path pipe = folder / "pipe.svg";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = readAll(pipe); });
    const WriteResult result = writeFileReplacing(pipe.string(), "through the pipe\n");
    reader.join();
    EXPECT_TRUE(result);
    EXPECT_EQ(received, "through the pipe\n");
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(entries(folder), 1u);
}

}  // namespace
}  // namespace curvessa
