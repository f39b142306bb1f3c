/*
 * Checks how a file is saved so that a failure at any tested point leaves either the old contents
 * or a copy of them. A save looks at its target and then goes one of three ways: it replaces the
 * file through a temporary and a rename, writes it in place, or refuses. Files, links, pipes and
 * devices are real ones in a folder of the test's own, and child processes stand in for ordinary
 * users and for killed saves. The stage hook lets a test observe, fail or end a save at a chosen
 * step. The hook and the request to stop writes are shared by the whole process, so the fixture
 * clears both after each test.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "file_size_limit.h"
#include "session/safe_file.h"

namespace curvessa {
namespace {

namespace fs = std::filesystem;

// The customary number of the user "nobody" on Linux, used here as a group number as well.
constexpr uid_t kNobody = 65534;

// Gives an empty text for a file that cannot be opened, so a missing file and an empty one look
// alike here.
std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The result of the call is not checked: for a missing path all fields stay 0. The word struct is
// needed because a function of the same name hides the type.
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
    // A failed expectation in the child would never reach the parent's test results, so the body
    // has to report through its return value, which must fit an exit status. The child leaves by
    // _exit, which skips exit handlers and does not write out buffers copied from the parent.
    const pid_t child = ::fork();
    if (child == 0) {
        // The order matters: the user goes last, because after setuid the process no longer has
        // the right to change its groups. Status 99 means that this change failed.
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(99);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // 98 stands for a child that did not exit by itself, for instance one ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

// The reading end of a pipe, opened without waiting for a writer, then made
// to wait for data.
int openReader(const fs::path& pipe)
{
    // The reader has to exist before the save starts, since a pipe without one is refused at once.
    const int fd = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Waits for bytes to come through the pipe.
void awaitData(int fd)
{
    // Polling leaves the bytes in the pipe. A poll broken off by a signal is repeated.
    struct pollfd ready{fd, POLLIN, 0};
    while (::poll(&ready, 1, -1) < 0 && errno == EINTR) {}
}

// Reads until the last writer has closed the pipe, then closes the descriptor, which the caller
// must not use again. The writer must have opened the pipe beforehand, or the first read finds no
// writer and ends at once.
std::string readToEnd(int fd)
{
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return text;
}

// Runs body in a child process (for a write stopped as if killed); its
// result is the child's status.
int inChildProcess(const std::function<int()>& body)
{
    // Keeps the user as it is, unlike asOrdinaryUser, because these tests are about a save that
    // ends midway and not about permissions.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

// Each test gets an empty folder and an empty cache folder, both named after the process id so
// that parallel runs stay apart.
class SafeFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("curvessa-safe-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Set explicitly to 0755, because the umask might otherwise keep the "nobody" child from
        // entering the folder.
        fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
        // Backups that cannot go beside their file go to the cache folder:
        // one of the test's own, which an ordinary user may write too.
        cache = fs::temp_directory_path() / ("curvessa-cache-" + std::to_string(::getpid()));
        fs::remove_all(cache);
        fs::create_directories(cache);
        // Backups are written by the child under the changed user, so the cache folder has to
        // belong to that user.
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(cache.c_str(), kNobody, kNobody), 0);
        }
        ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    }
    void TearDown() override
    {
        // Some tests lock a subfolder, which an ordinary user could then not empty. The iterator
        // hands out a folder before going into it, so the rights are back before its contents are
        // visited.
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_directory() && !entry.is_symlink())
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
        fs::remove_all(cache);
        // Done here and not in the tests, so that a test that ends early on a failed assertion
        // does not pass its hook or a pending stop on to the next one.
        setWriteStageHook(nullptr);
        allowWritesAgain();
    }
    // Counts files, links and folders directly inside, which is how the tests notice a forgotten
    // temporary or backup.
    static std::size_t entries(const fs::path& in)
    {
        return std::distance(fs::directory_iterator(in), fs::directory_iterator());
    }
    // A file with text, owned by whoever asOrdinaryUser runs as.
    static void makeUsersFile(const fs::path& path, const char* text, fs::perms perms)
    {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // file before the permissions may forbid writing.
        std::ofstream(path) << text;
        fs::permissions(path, perms);
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
        }
    }
    // The names in a folder, sorted.
    static std::vector<std::string> namesIn(const fs::path& in)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(in)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path folder;
    fs::path cache;
};

// Facts that a case does not name are false. Replacing needs everything at once: a regular file of
// the user's own, writable, with a group that can be kept, a single name and a writable folder. If
// one of the last facts is missing, a writable file is written in place. A regular file the user
// may not write is refused even in a writable folder, where a rename would have worked. Pipes and
// devices go in place whatever the other facts are.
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
    // Mode 0640 is an unusual one, so it shows whether the new file took over the old file's
    // permissions or just got default ones.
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
    // A relative target counts from the link's own folder and not from the working folder, so the
    // save must create made.eqn beside the link.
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
    // Longer than the new text, so the check of the other name also shows that the old tail was
    // cut off.
    std::ofstream(file) << "old and longer\n";
    fs::create_hard_link(file, folder / "other.eqn");
    const ino_t inode = statOf(file).st_ino;
    ASSERT_TRUE(writeFileReplacing(file.string(), "new\n"));
    EXPECT_EQ(readAll(folder / "other.eqn"), "new\n");
    // A rename would have given this name a new inode and left the other name with the old
    // contents. The same inode and a link count of 2 show that it stayed one file.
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
    // One file differs from the writer in owner, the other just in group. Root can give a new file
    // the right group, so the second may be replaced, but the first is written in place to keep
    // its owner.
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
    // Mode 0444 in a folder owned by whoever runs the test: the refusal has to come from the
    // file's own mode.
    makeUsersFile(locked, "locked\n", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_directory(roFolder);
    makeUsersFile(inRoFolder, "old\n", fs::perms::owner_read | fs::perms::owner_write);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(roFolder.c_str(), kNobody, kNobody), 0);
    }
    // Locked last, since an ordinary user could not create the file inside afterwards.
    fs::permissions(roFolder, fs::perms::owner_read | fs::perms::owner_exec);
    const ino_t lockedInode = statOf(locked).st_ino;
    const ino_t inRoInode = statOf(inRoFolder).st_ino;

    const int status = asOrdinaryUser([&] {
        // Each check has a bit of its own, so the exit status tells which ones failed: 5, for
        // example, means the first and the third.
        int failures = 0;
        if (writeFileReplacing(locked.string(), "new\n").error != EACCES) failures |= 1;
        if (!writeFileReplacing(inRoFolder.string(), "new\n")) failures |= 2;
        if (writeFileReplacing((roFolder / "fresh.eqn").string(), "new\n").error != EACCES) failures |= 4;
        return failures;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readAll(locked), "locked\n");
    // The mask takes off the file type and leaves the permission bits.
    EXPECT_EQ(statOf(locked).st_mode & 07777, 0444u);
    EXPECT_EQ(statOf(locked).st_ino, lockedInode);
    EXPECT_EQ(readAll(inRoFolder), "new\n");  // a writable file in a locked folder: in place
    EXPECT_EQ(statOf(inRoFolder).st_ino, inRoInode);
    EXPECT_EQ(entries(folder), 2u);
    EXPECT_EQ(entries(roFolder), 1u);
}

// The limit of 16 bytes lets the nine bytes of old contents be copied and restored but stops the
// 1000 new ones. The error must come through on all three paths: replacing, writing in place and
// creating. Afterwards the folder holds the three names from before, with no new.eqn and no
// temporary or backup.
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

// A missing folder and a target that is a folder give different errors, and a trailing slash does
// not change the second. For an empty name only the failure itself is required.
TEST_F(SafeFile, FailsCleanlyOnAMissingFolderOrAFolderPath)
{
    EXPECT_EQ(writeFileReplacing((folder / "no" / "such.eqn").string(), "x\n").error, ENOENT);
    EXPECT_EQ(writeFileReplacing(folder.string(), "x\n").error, EISDIR);
    EXPECT_EQ(writeFileReplacing(folder.string() + "/", "x\n").error, EISDIR);
    EXPECT_FALSE(writeFileReplacing("", "x\n"));
    EXPECT_EQ(entries(folder), 0u);
}

// /dev/full answers each write with "no space left", so the error has to come from the writing
// itself. As root a replacement could put a plain file where the device was, which is why
// /dev/null is checked to be a character device still.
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
    const int reader = openReader(pipe);
    ASSERT_GE(reader, 0);
    // The 17 bytes fit into the pipe's buffer, so the save ends without anyone reading meanwhile
    // and no second thread is needed.
    const WriteResult result = writeFileReplacing(pipe.string(), "through the pipe\n");
    const std::string received = readToEnd(reader);
    EXPECT_TRUE(result);
    EXPECT_EQ(received, "through the pipe\n");
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(entries(folder), 1u);
}

TEST_F(SafeFile, APipeWithoutReaderFailsAtOnce)
{
    const fs::path pipe = folder / "graph.png";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opening a pipe for writing normally waits for a reader. This save has to come back with
    // ENXIO instead of hanging, and the text shown to the user must tell them why.
    const WriteResult result = writeFileReplacing(pipe.string(), "nobody reads this\n");
    EXPECT_EQ(result.error, ENXIO);
    EXPECT_EQ(writeFailureText(result), "nothing is reading from it");
    EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST_F(SafeFile, AReaderThatLeavesEarlyFailsTheWriteAndLeavesNoSignal)
{
    const fs::path pipe = folder / "tables.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int reader = openReader(pipe);
    ASSERT_GE(reader, 0);
    WriteResult result;
    // One megabyte is far more than a pipe holds by default, so the save is still waiting to write
    // when the reader closes its end.
    std::thread writer([&] { result = writeFileReplacing(pipe.string(), std::string(1 << 20, 'x')); });
    awaitData(reader);
    char few[10];
    EXPECT_EQ(::read(reader, few, sizeof few), 10);
    ::close(reader);
    writer.join();
    EXPECT_EQ(result.error, EPIPE);
    // Writing to a pipe without readers raises SIGPIPE, which by default ends the process. The
    // save must come back with EPIPE instead and leave no such signal pending for the process.
    sigset_t pending;
    sigpending(&pending);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
}

// Runs inside a signal handler, so stopWritesInProgress may do nothing but what is allowed there:
// no locks and no memory allocation.
void stopOnSignal(int) { stopWritesInProgress(); }

// A signal handled as the batch run handles SIGTERM ends a write that waits
// for a reader that does not read.
TEST_F(SafeFile, AStopRequestEndsAWriteThatWaitsForItsReader)
{
    // The flags stay 0, without SA_RESTART, so that a waiting system call is broken off by the
    // signal instead of being resumed.
    struct sigaction action{};
    struct sigaction old{};
    action.sa_handler = stopOnSignal;
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(::sigaction(SIGUSR1, &action, &old), 0);
    const fs::path pipe = folder / "slow.svg";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int reader = openReader(pipe);
    ASSERT_GE(reader, 0);
    WriteResult result;
    // Four megabytes that nobody reads keep this thread waiting. The signal is sent to this very
    // thread, because on another one it would not interrupt the wait.
    std::thread writer([&] { result = writeFileReplacing(pipe.string(), std::string(4 << 20, 'x')); });
    awaitData(reader);  // the write has begun
    ::pthread_kill(writer.native_handle(), SIGUSR1);
    writer.join();
    ::close(reader);
    ::sigaction(SIGUSR1, &old, nullptr);
    EXPECT_EQ(result.error, EINTR);
    EXPECT_EQ(writeFailureText(result), "stopped by a signal");

    // The run is stopping: a later write, one that might wait as well, ends
    // at once until writes are allowed again.
    const fs::path later = folder / "later.png";
    EXPECT_EQ(writeFileReplacing(later.string(), "x\n").error, EINTR);
    EXPECT_FALSE(fs::exists(later));
    // A stop lasts beyond the save it interrupted, so without this call later saves would go on
    // failing with EINTR.
    allowWritesAgain();
    EXPECT_TRUE(writeFileReplacing(later.string(), "x\n"));
}

// What the stage hooks of the tests below saw and do.
std::mutex hookMutex;
// Signalled when the second save finds the lock busy and also when it ends, so the waiting test
// wakes up in either case.
std::condition_variable hookChanged;
// Written on the saving thread and read by the waiting test, so hookMutex guards it during the
// wait.
bool lockWasBusy = false;
// Must be set before the fork: the child works on its own copy.
WriteStage failingStage = WriteStage::LockBusy;
// The error that putting the old contents back is to meet; 0 lets it succeed.
std::atomic<int> restoreFailure{0};

// Returning 0 lets the save go on, here into waiting for the lock.
int noteBusyLock(WriteStage stage)
{
    if (stage == WriteStage::LockBusy) {
        const std::lock_guard<std::mutex> hold(hookMutex);
        lockWasBusy = true;
        hookChanged.notify_all();
    }
    return 0;
}

// Ends the process on the spot, with no destructors or clean-up, as a kill would. Status 0 proves
// that the stage was reached, since the child bodies return 1 if the save comes back.
int dieAtFailingStage(WriteStage stage)
{
    if (stage == failingStage) ::_exit(0);
    return 0;
}

// A value other than 0 makes the save treat that stage as failed with this error. The failure
// comes after the target was changed, so the save has to restore it.
int failAfterChange(WriteStage stage)
{
    if (stage == WriteStage::TargetChanged) return EIO;
    return stage == WriteStage::Restoring ? restoreFailure.load() : 0;
}

// A second save waits for the lock the first holds, whether it replaces the
// file or writes it in place.
TEST_F(SafeFile, TwoSavesQueue)
{
    for (const bool linked : {false, true}) {
        const fs::path file = folder / (linked ? "linked.eqn" : "plain.eqn");
        std::ofstream(file) << "old\n";
        if (linked) fs::create_hard_link(file, folder / "second-name.eqn");
        // The test plays the first save itself. Locks of this kind belong to the open file, so
        // another open of the same file conflicts even within one process.
        const int first = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(first, LOCK_EX), 0);
        lockWasBusy = false;
        setWriteStageHook(noteBusyLock);
        std::atomic<bool> done{false};
        WriteResult result;
        std::thread second([&] {
            result = writeFileReplacing(file.string(), "new\n");
            const std::lock_guard<std::mutex> hold(hookMutex);
            done = true;
            hookChanged.notify_all();
        });
        {
            std::unique_lock<std::mutex> hold(hookMutex);
            // Waiting for either event keeps a save that ignores the lock from hanging the test:
            // it ends, and the checks below then fail.
            hookChanged.wait(hold, [&] { return lockWasBusy || done; });
        }
        EXPECT_TRUE(lockWasBusy) << linked;
        EXPECT_FALSE(done) << linked;
        EXPECT_EQ(readAll(file), "old\n") << linked;
        ::close(first);  // the first save ends
        // The descriptor just closed was the only one holding the lock, so the second save can go
        // on and the join returns.
        second.join();
        setWriteStageHook(nullptr);
        EXPECT_TRUE(result) << linked;
        EXPECT_EQ(readAll(file), "new\n") << linked;
    }
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"linked.eqn", "plain.eqn", "second-name.eqn"}));
}

// Killed after the new contents went over the old ones, before the file was
// cut and synced: the old contents are in the backup beside it.
TEST_F(SafeFile, AWriteInPlaceKilledMidwayLeavesTheOldContentsBeside)
{
    const fs::path file = folder / "list.eqn";
    const std::string old = "[equations]\ny = x\ny = x^2\ny = x^3\n";
    std::ofstream(file) << old;
    // A second name makes the save go in place; a file with a single name would be replaced and
    // need no backup.
    fs::create_hard_link(file, folder / "other.eqn");
    failingStage = WriteStage::TargetChanged;
    EXPECT_EQ(inChildProcess([&] {
                  setWriteStageHook(dieAtFailingStage);
                  writeFileReplacing(file.string(), "y = 1\n");
                  return 1;
              }),
              0);
    // Six new bytes cover the first six of the old text. The file is a mixture at this point, so
    // the backup is the only complete copy.
    EXPECT_EQ(readAll(file).substr(0, 6), "y = 1\n");  // the new start over the old rest
    const std::vector<std::string> names = namesIn(folder);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[1].rfind("list.eqn.curvessa-old-", 0), 0u) << names[1];  // between list.eqn and other.eqn
    EXPECT_EQ(readAll(folder / names[1]), old);
}

// In a folder the user may not write, the backup goes to the user's cache.
TEST_F(SafeFile, AWriteInPlaceKilledMidwayInALockedFolderLeavesTheOldContentsInTheCache)
{
    const fs::path roFolder = folder / "ro";
    const fs::path file = roFolder / "list.eqn";
    fs::create_directory(roFolder);
    makeUsersFile(file, "old\n", fs::perms::owner_read | fs::perms::owner_write);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(roFolder.c_str(), kNobody, kNobody), 0);
    }
    fs::permissions(roFolder, fs::perms::owner_read | fs::perms::owner_exec);
    failingStage = WriteStage::TargetChanged;
    EXPECT_EQ(asOrdinaryUser([&] {
                  setWriteStageHook(dieAtFailingStage);
                  // Longer than the old text, so the file reads as complete even though the save
                  // ended before the cut.
                  writeFileReplacing(file.string(), "new and longer\n");
                  return 1;
              }),
              0);
    EXPECT_EQ(readAll(file), "new and longer\n");
    // Below the folder that XDG_CACHE_HOME names. The folder is created on the way with mode 0700,
    // so that other users cannot read old contents kept there.
    const fs::path backups = cache / "curvessa" / "old-contents";
    const std::vector<std::string> names = namesIn(backups);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(readAll(backups / names[0]), "old\n");
    EXPECT_EQ(statOf(backups).st_mode & 07777, 0700u);
    EXPECT_EQ(entries(roFolder), 1u);
}

// A write in place that fails after changing the file puts the old contents
// back; when that fails too, the backup stays and the message names it.
TEST_F(SafeFile, AFailedWriteInPlacePutsTheOldContentsBackOrKeepsThem)
{
    const fs::path file = folder / "list.eqn";
    std::ofstream(file) << "old contents\n";
    fs::create_hard_link(file, folder / "other.eqn");
    setWriteStageHook(failAfterChange);

    // The restore succeeds here, so the error is reported but the backup is no longer needed: the
    // result names none and the folder holds just the two names.
    restoreFailure = 0;
    const WriteResult restored = writeFileReplacing(file.string(), "new\n");
    EXPECT_EQ(restored.error, EIO);
    EXPECT_TRUE(restored.backup.empty());
    EXPECT_EQ(readAll(file), "old contents\n");
    EXPECT_EQ(entries(folder), 2u);

    // Now the restore fails as well. The backup is the last copy of the old contents, so it must
    // stay, and both the result and the message have to say where it is.
    restoreFailure = EIO;
    const WriteResult kept = writeFileReplacing(file.string(), "new\n");
    EXPECT_EQ(kept.error, EIO);
    ASSERT_FALSE(kept.backup.empty());
    EXPECT_EQ(fs::path(kept.backup).parent_path(), folder);
    EXPECT_EQ(readAll(kept.backup), "old contents\n");
    EXPECT_NE(writeFailureText(kept).find("; the old contents are kept in " + kept.backup), std::string::npos);
    EXPECT_EQ(entries(folder), 3u);
}

// A save killed before its rename leaves a temporary; the next save to the
// folder removes it, and nothing else: not a temporary another save holds,
// not a backup, not a user's file of a similar name.
TEST_F(SafeFile, StaleTemporariesAreRemovedByTheNextSaveToTheFolder)
{
    const fs::path file = folder / "list.eqn";
    std::ofstream(file) << "old\n";
    // The temporary is complete but not yet renamed at this stage, so the old file is untouched
    // and one extra entry is left behind.
    failingStage = WriteStage::TemporaryWritten;
    EXPECT_EQ(inChildProcess([&] {
                  setWriteStageHook(dieAtFailingStage);
                  writeFileReplacing(file.string(), "new\n");
                  return 1;
              }),
              0);
    EXPECT_EQ(readAll(file), "old\n");
    ASSERT_EQ(entries(folder), 2u);  // the stale temporary

    // Each name comes close to that of a temporary without being a stale one: the first lacks the
    // marker, the second has five characters after it where the others have six, and the third is
    // a backup. The fourth has the right form and is spared only because it is locked.
    const char* kept[] = {".list.eqn.backup", ".list.eqn.curvessa-AbC12", "list.eqn.curvessa-old-AbC123",
                          ".list.eqn.curvessa-InUse1"};
    for (const char* name : kept) std::ofstream(folder / name) << "keep\n";
    // Plays a save that is still running: the lock on its temporary has to last until the other
    // save is done.
    const int inUse = ::open((folder / kept[3]).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(inUse, LOCK_EX), 0);

    // The target is a different file, which shows that the clean-up covers the folder and not just
    // temporaries of the file being saved.
    ASSERT_TRUE(writeFileReplacing((folder / "other.eqn").string(), "other\n"));
    ::close(inUse);
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{".list.eqn.backup", ".list.eqn.curvessa-AbC12",
                                                         ".list.eqn.curvessa-InUse1", "list.eqn",
                                                         "list.eqn.curvessa-old-AbC123", "other.eqn"}));
}

}  // namespace
}  // namespace curvessa
