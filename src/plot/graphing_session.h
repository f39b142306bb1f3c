#pragma once
// The bracket around every graphing that starts from the user interface,
// and what a plotter does when the user pauses it or the window is repainted
// under it.

#include "expr/equation.h"

namespace curvessa {

// The graphing state becomes 1; the control bar switches to graphing (not
// while printing), the Printout window is emptied when point tables are on,
// and drawing is clipped to the graph area.
void BeginGraphing();
// The clip removed, the control bar idle again (not while printing), the
// graphing state 0.
void EndGraphing();

// The pause text on the status line, then the wait until the graph is
// restarted or aborted; the status line says which.
void ShowPause(const Equation& equation, char firstLetter, double firstValue, char secondLetter,
               double secondValue);

// Draws again what has been drawn so far of the equation being plotted, and
// clears the repaint mark.
void RedrawPartial(const Equation& equation);

}  // namespace curvessa
