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
// else the errno value of the first failure.
struct WriteResult {
    int error = 0;
    explicit operator bool() const { return error == 0; }
};

// Writes contents to path, following symbolic links to the file they name,
// in the way chooseWriteWay gives. Every write, sync and close is checked and
// the file-size limit is checked before anything is written. On a failure a
// replaced file is left as it was and no temporary file remains.
WriteResult writeFileReplacing(const std::string& path, std::string_view contents);

// Whether writeFileReplacing would go ahead with the target (0) or refuse it
// at once (the errno it would give): for work whose file comes last, so that
// a target it cannot write is told before the work is done.
WriteResult checkFileWritable(const std::string& path);

}  // namespace curvessa
