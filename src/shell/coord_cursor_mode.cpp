#include "shell/coord_cursor_mode.h"

#include "grid/grid_view.h"
#include "grid/number_format.h"
#include "platform/user_interface.h"
#include "shell/program_cursors.h"
#include "settings/settings.h"

namespace curvessa {

void showPointerPlace(int x, int y)
{
    SetStatusText(coordFormat("At point (%X, %Y)", {pixelToWorldX(x), pixelToWorldY(y)}), kHintColour);
}

QCursor CoordCursorMode::cursor()
{
    return programCursor((settings.drawingFlags & kBlackScheme) ? "CROSS2" : "CROSS");
}

}  // namespace curvessa
