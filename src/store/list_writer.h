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

// Writes the file; 0 when it was written, 1 (after a warning) when it was
// not. A file that existed stays as it was unless the new one was written
// completely.
int SaveListFile(const std::string& path, SaveMode mode);

}  // namespace curvessa
