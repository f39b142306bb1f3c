#pragma once
// The coordinate cursor: a cross over the graph area and the world point
// under it on the status line, from the "Coord" button or the right button.

#include <QCursor>

#include "shell/mouse_mode.h"

namespace curvessa {

// The world point under the pointer on the status line.
void showPointerPlace(int x, int y);

class CoordCursorMode final : public MouseModeHandler {
public:
    MouseMode mode() const override { return MouseMode::CoordCursor; }
    void moved(int x, int y) override { showPointerPlace(x, y); }

    // The cross, in the colour that shows on the screen scheme in force.
    static QCursor cursor();
};

}  // namespace curvessa
