#include "shell/coord_cursor_mode.h"

#include "shell/program_cursors.h"
#include "settings/settings.h"

namespace curvessa {

QCursor CoordCursorMode::cursor()
{
    return programCursor((settings.drawingFlags & kBlackScheme) ? "CROSS2" : "CROSS");
}

}  // namespace curvessa
