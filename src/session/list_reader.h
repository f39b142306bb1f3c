#pragma once
// Reading settings files and equation lists: a small state machine over
// section headers and key=value lines.

#include <cstdint>
#include <string>

namespace curvessa {

enum class ListSection : std::uint8_t {
    None = 0,
    Labels = 1,
    Grid = 2,
    Options = 4,
    Annotations = 8,
    Equations = 16,
};

// Takes one line (at most 200 characters) in the given section and returns
// the section for the next line. A header ends the section before it and
// does its own work ([saved-setup] puts back the defaults, [annotations]
// drops the annotations); a key line changes the value it names. The line
// is trimmed and lower-cased where the format says so.
ListSection ReadListLine(std::string& line, ListSection section);

// Ends a [grid] section that is still open at the end of a file: a range
// whose two edges are equal is refused with a message, and the range from
// before the section is put back. The next header does the same.
void finishGridSection();

// The reader as at start: no annotation slot filled, no [grid] section open.
void resetListReader();

// The default setup: options, paper, log base, theta range, labels and
// annotations. The grid range, the colour scheme, wide lines and dots stay.
void ResetSetup();

}  // namespace curvessa
