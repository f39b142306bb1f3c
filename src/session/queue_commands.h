#pragma once
// The redraw queue's menu and internal commands, as the shell's command
// dispatch calls them; each may also run without a window.

#include <string>

#include "platform/command_ids.h"

namespace curvessa {

// 2050: graphs the newest equation again (from its trace when it has one).
void lastGraphCommand();
// 2100: graphs every queued equation that is not on screen.
void redrawAllCommand();
// 2150: deletes the equation whose text is in the combobox's edit field,
// which the shell reads.
void deleteCommand(const std::string& editText);
// 2200
void deleteAllEquationsCommand();
// 3050
void clearScreenCommand();
// 7000: the newest autoRedrawCount equations.
void autoRedrawCommand();
// 7100: repaints the window now, then graphs every queued equation. Without
// a window (the batch mode) it draws on the current surface.
void graphAllCommand();

}  // namespace curvessa
