#pragma once
// The Copy commands of the Edit menu on the desktop's clipboard: the graphs
// as a bitmap (an image) or as a vector picture (image/svg+xml, with the
// same drawing as an image beside it for programs that paste no SVG), the
// Printout lines and the queued equations as plain text.

#include <string>
#include <vector>

namespace curvessa {

// With a graphs copy argument (session/graphs_copy.h); the status line says
// what is being copied and when it is done.
void copyGraphs(int argument);

// Nothing is copied from an empty Printout.
void copyTables(const std::vector<std::string>& printoutLines);

// The combobox's chosen entry (-1 for none); nothing while the queue is empty.
void copyEquations(int selection);

}  // namespace curvessa
