#pragma once
// Entering a typed equation: from the control bar, an equation list or the
// variables panel.

#include <string_view>

#include "expr/equation_status.h"

namespace curvessa {

// Compiles the text into a new equation at the front of the redraw queue and
// returns 0; on failure shows the one message of its status in the warning
// box and returns the status, with the queue as it was. The text ends at a
// null character.
CompileStatus enterEquation(std::string_view text);

}  // namespace curvessa
