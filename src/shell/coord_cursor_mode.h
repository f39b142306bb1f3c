#pragma once
// The coordinate cursor: a cross over the graph area and the world point
// under it on the status line, from the "Coord" button or the right button.

#include <QCursor>

#include "plot/point_tools.h"
#include "shell/mouse_mode.h"

namespace curvessa {

class CoordCursorMode final : public MouseModeHandler {
public:
    MouseMode mode() const override { return MouseMode::CoordCursor; }
    // The point under the cursor, or a marked point of interest near it.
    void moved(int x, int y) override;

    // The cross, in the colour that shows on the screen scheme in force.
    static QCursor cursor();
};

}  // namespace curvessa
