#pragma once
// The main window's pending-update flags: code that changes the grid, the
// paper, the labels or the options asks here for redrawing, and the window
// does the work once at the end of the message.

#include <cstdint>

namespace curvessa {

inline constexpr std::uint8_t kRangeChanged = 0x01;   // redraw the grid and everything on it
inline constexpr std::uint8_t kLayoutChanged = 0x02;  // recompute the graph area
inline constexpr std::uint8_t kRepaintAll = 0x20;     // repaint the client area only

extern std::uint8_t pendingUpdate;

void resetPendingUpdate();

}  // namespace curvessa
