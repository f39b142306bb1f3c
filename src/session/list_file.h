#pragma once
// Loading equation lists and the settings file, and the list names the
// grapher is started with.

#include <cstdint>
#include <string>
#include <vector>

namespace curvessa {

// The name "Save" offers and writes to; empty until a list was opened or saved.
// The program document's list name (session/document.h).
extern std::string& currentListName;

// The name a list is shown by: its file name without the folders, or
// "Untitled" when no list was opened or saved.
std::string shownListName(const std::string& path);

// 1 after an equation typed by the user was entered and graphed, 0 after
// the list was saved; the save-before-exit question asks only when it is 1.
extern std::uint8_t& listModified;

// Reads a list or the settings file. With clearFirst the queue, the labels
// and the annotations go first. Returns how many equation lines were read
// (at most 255), accepted or not. A file that cannot be opened is reported,
// except a missing "curvessa.ini".
std::uint8_t LoadListFile(const std::string& path, bool clearFirst);

// The Open List command after its dialog: loads the file, then redraws as
// the loaded setup requires, and with graphAll graphs the equations read.
void openListFile(const std::string& path, bool clearFirst, bool graphAll);

// What a start without a settings file begins with. Classic: the record's
// defaults (AutoRedraw count 1, gray paper), as batch runs and every file
// written before the newcomer defaults assume. Newcomer: the window's start
// for someone new, every queued graph kept on screen (count 25) and the
// white paper, whose curves stand out from its grid. A settings file that
// exists is always read on the classic defaults: a missing key means what
// it meant when the file was written.
enum class FreshDefaults { Classic, Newcomer };

// At start-up: "curvessa.ini" from the current folder, then each named list,
// one argument one name (".eqn" added to a name without '.'); graphs the
// queue when AutoRedraw is on.
void LoadStartupFiles(const std::vector<std::string>& arguments,
                      FreshDefaults defaults = FreshDefaults::Classic);

}  // namespace curvessa
