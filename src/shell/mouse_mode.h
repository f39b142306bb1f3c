#pragma once
// A mouse mode of the graph area: while it holds the mouse, where the
// pointer goes, what ends the mode and whether the cursor keys move the
// pointer are its own business. The graph pointer holds the mouse for it.

#include <cstdint>

namespace curvessa {

enum class MouseMode : std::uint8_t {
    None = 0,
    RangeSelection = 1,
    CoordCursor = 2,
    InitialValue = 4,
    InitialSlope = 8,
    Annotation = 16,
};

class MouseModeHandler {
public:
    virtual ~MouseModeHandler() = default;
    virtual MouseMode mode() const = 0;
    // The pointer is at (x, y), kept inside the graph area.
    virtual void moved(int x, int y) = 0;
    // The left button's release, or Return, with the pointer at (x, y) kept
    // inside the graph area; true when that ends the mode. The right button
    // or Escape ends it without this.
    virtual bool accepted(int /*x*/, int /*y*/) { return true; }
    // The mode lets go of the mouse, however it ends.
    virtual void leaving() {}
    // Whether the cursor keys walk the pointer while the mode holds it.
    virtual bool cursorKeysMove() const { return true; }
};

}  // namespace curvessa
