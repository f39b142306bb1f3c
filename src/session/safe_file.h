#pragma once
// The one way the program writes a file: lists, the settings file, point
// tables and pictures. A save never loses the user's file and never changes
// what the file is: its permissions, owner, group and links stay as they were.

#include <cstdint>
#include <string>
#include <string_view>

namespace curvessa {

// What is known about a save's target (after following symbolic links).
struct TargetFacts {
    bool exists = false;
    bool directory = false;
    bool regular = false;         // a plain file; anything else existing is special (pipe, device)
    bool userMayWrite = false;    // the real user may write it (access W_OK)
    bool ownedByUser = false;     // its owner is the user saving
    bool groupKeepable = false;   // a new file can be given its group
    bool singleLink = false;      // one name only
    bool folderWritable = false;  // its folder takes a new name (W_OK and X_OK)
};

enum class WriteWay : std::uint8_t {
    Refuse,   // not written at all
    Replace,  // a complete copy beside it, synced, renamed over it
    InPlace,  // the file itself is written from the prepared contents
};

// How a target is written:
// - a folder is refused; a new file is made by Replace when its folder is
//   writable, else refused;
// - a pipe or device (or a link to one) is written in place, never replaced;
// - a regular file the user may not write is refused;
// - a regular file with several links, another owner or a group a new file
//   cannot get is written in place, as is one in a folder that is not writable;
// - every other regular file is replaced.
WriteWay chooseWriteWay(const TargetFacts& facts);

// The outcome of a write: 0 when everything was written, synced and closed,
// else the errno value of the first failure. A failed write in place that
// could not put the old contents back leaves them in the file named backup.
struct WriteResult {
    int error = 0;
    std::string backup;
    explicit operator bool() const { return error == 0; }
};

// Writes contents to path, following symbolic links to the file they name,
// in the way chooseWriteWay gives. Every write, sync and close is checked and
// the file-size limit is checked before anything is written.
// - An existing regular file is locked (flock) for the whole write, so two
//   saves queue; a save that finds the file replaced while it waited looks
//   at it afresh.
// - Replace: on a failure the file is left as it was and no temporary file
//   remains. Temporaries are named .NAME.curvessa-XXXXXX and locked while
//   they are written; unlocked ones of the user's own, left by a save that
//   was killed, are removed by the next save to their folder.
// - In place: the old contents are first copied, synced, to a backup
//   (NAME.curvessa-old-XXXXXX beside the file; when that folder is not
//   writable, in the user's cache folder under curvessa/old-contents, or
//   without one in curvessa-old-contents-UID in the temporary folder); a write
//   that fails after changing the file puts them back, and the backup is
//   removed once the file is complete and synced or put back. When no backup
//   can be made the file is not touched and the write fails with the reason;
//   a file the user may not read is written without one.
// - A pipe or device is opened without waiting: a pipe that nothing reads
//   fails at once with ENXIO, and a reader that leaves early gives EPIPE
//   (SIGPIPE is held back meanwhile) instead of ending the program.
WriteResult writeFileReplacing(const std::string& path, std::string_view contents);

// Ends the writes in progress with EINTR: one waiting for a pipe's reader to
// take its bytes or for a lock, and one about to write its next piece. Only
// notes the request, so a signal handler may call it; a handler installed
// without SA_RESTART lets a waiting write see it at once. A request that
// comes while no write is in progress ends nothing; once it has ended a
// write, every later write fails with EINTR at once (the run is stopping)
// until allowWritesAgain.
void stopWritesInProgress();
void allowWritesAgain();

// The reason a write failed, in words for a message: the system's text for
// the errno, plainer words for a pipe, and where the old contents are kept
// when a backup was left.
std::string writeFailureText(const WriteResult& result);

// For tests: called at each stage of a write; a nonzero errno it returns
// fails the write there. A null hook (the default) does nothing.
enum class WriteStage : std::uint8_t {
    LockBusy,          // the target is locked by another save: about to wait
    TemporaryWritten,  // the complete temporary is synced, not yet renamed
    BackupMade,        // the old contents are safe, the file not yet changed
    TargetChanged,     // new contents written in place, not yet cut or synced
    Restoring,         // a failed write in place is about to put the old back
};
using WriteStageHook = int (*)(WriteStage);
void setWriteStageHook(WriteStageHook hook);

// Whether writeFileReplacing would go ahead with the target (0) or refuse it
// at once (the errno it would give): for work whose file comes last, so that
// a target it cannot write is told before the work is done.
WriteResult checkFileWritable(const std::string& path);

}  // namespace curvessa
