#pragma once
// What a plot does to the redraw queue: an aborted equation goes to the
// oldest end, a failed one leaves, a drawn one counts as on screen; and the
// status-line report of an equation's place on the screen.

#include <cstdint>

#include "expr/equation.h"

namespace curvessa {

// How a plot ended, as far as the queue cares.
enum class PlotEnding : std::uint8_t { Finished, Aborted, Failed };

// What the queue does after a plot: an aborted equation is demoted while
// other graphs are on screen (not while printing); a failed one is dropped,
// so the caller must not use it afterwards.
void settleAfterPlot(Equation& equation, PlotEnding ending);

// After an aborted plot of the newest equation: its combobox item moves to
// the end of the list, the equation to the oldest end, marked off screen.
void demoteEquation(Equation* equation);

// After a failed plot: the equation leaves the queue and the combobox and is freed.
void dropEquation(Equation* equation);

// After a successful plot: one more graph on screen (never more than the
// queue holds), and the status of the newest equation.
void noteGraphDrawn();

// "ON SCREEN: ..." or "OFF SCREEN: ..." for the equation at that index from
// the newest, in its colour; -1 (or an index past the end) empties the status line.
void showQueueStatus(int index);

}  // namespace curvessa
