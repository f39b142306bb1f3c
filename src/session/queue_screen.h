#pragma once
// The redraw queue's operations on the screen: clearing it, graphing the
// newest equations again, deleting equations, and what the traces and the
// on-screen marks do meanwhile.

#include <string>
#include <vector>

#include "expr/equation.h"

namespace curvessa {

// The "Delete" command: the equation whose text is in the combobox's edit
// field leaves the queue; "Deleted: ..." or string 7520 on the status line.
void deleteSelected(const std::string& editText);

// Frees every equation, empties the combobox, the Printout window, the title,
// the side labels and the annotations: a list and its labels are one document.
void clearQueue();

// clearQueue, a full redraw requested, "Redraw queue cleared." on the status line.
void deleteAllCommand();

void markAllOffScreen();
// Frees every trace and marks every equation off screen.
void forgetTraces();

// The "Clear" command: the paper drawn again, every equation off screen; the
// traces stay, so a later redraw replays them.
void clearScreen();

// For a changed grid, paper or option, after which old traces no longer fit:
// traces freed, the window repainted, and AutoRedraw posted when it is on.
void clearScreenAndTraces();

// Graphs a queued equation, then moves or drops it as the plot ended: after
// a failed plot the equation is gone.
void graphQueued(Equation& equation);

// Graphs the n newest equations, newest first, between BeginGraphing and
// EndGraphing; stops at an abort. Nothing when n is 0. The first justEntered
// of them are graphed as the control bar graphs an equation just typed: one
// that cannot be drawn on this grid leaves the queue.
void redrawNewest(int n, int justEntered = 0);

// The dots flag of every equation after the dots option changed; relations
// never draw dots.
void syncDotsFlag();

// The on-screen equations for a printed page, numbered from 1 in queue order:
// "%3d. " and the text in lines of at most 70 characters, one string per line.
std::vector<std::string> listOnScreen();

}  // namespace curvessa
