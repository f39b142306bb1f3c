#pragma once
// Writing equation lists and the settings file.

#include <cstdint>
#include <string>

namespace curvessa {

enum class SaveMode : std::uint8_t {
    ListOnly = 1,      // labels, annotations and equations
    ListAndSetup = 2,  // the same with the grid and the options
    SetupOnly = 4,     // grid and options, the screen-only options too: the settings file
};

// The whole text of the file, lines ending in a line feed.
std::string listFileText(SaveMode mode);

// Writes the file through writeFileReplacing; 0 when every byte was written
// and synced, 1 (after the warning "Unable to write to file %s--try again.")
// on any failure, a write error or a file the user may not write included.
// A failed write in place that left a backup names it after the warning.
int SaveListFile(const std::string& path, SaveMode mode);

}  // namespace curvessa
