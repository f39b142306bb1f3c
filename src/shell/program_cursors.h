#pragma once
// The cursors the program draws itself: "CROSS", "CROSS2" and "ANNOTE".

#include <QCursor>

#include <string_view>

namespace curvessa {

// The arrow for a name the program does not know.
QCursor programCursor(std::string_view name);

}  // namespace curvessa
