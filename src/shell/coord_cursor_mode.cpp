/*
 * Writes the text for each mouse position to the status line, and picks the cross by the scheme
 * flag set when cursor() is called.
 */
#include "shell/coord_cursor_mode.h"

#include "platform/user_interface.h"
#include "plot/point_marks.h"
#include "shell/program_cursors.h"
#include "settings/settings.h"

namespace curvessa {

void CoordCursorMode::moved(int x, int y) { SetStatusText(cursorPointText(x, y), kHintColour); }

QCursor CoordCursorMode::cursor()
{
    return programCursor((settings.drawingFlags & kBlackScheme) ? "CROSS2" : "CROSS");
}

}  // namespace curvessa
