#pragma once
// Range selection: the left button drags a rectangle over the graph area,
// the status line shows the world area under it, and the "Range" button
// makes that area the new coordinate window.

#include "shell/graph_window.h"
#include "shell/mouse_mode.h"
#include "shell/selection_rect.h"

namespace curvessa {

class RangeSelectionMode final : public MouseModeHandler {
public:
    explicit RangeSelectionMode(GraphWindow& graph) : graph_(graph) {}

    MouseMode mode() const override { return MouseMode::RangeSelection; }
    void moved(int x, int y) override;
    bool accepted(int x, int y) override;
    bool cursorKeysMove() const override { return false; }

    // A new rectangle where the button went down.
    void begin(int x, int y);
    // The shown rectangle inverted away (before a graph is drawn).
    void remove();
    // The rectangle is no longer on the screen (a repaint drew over it).
    void forget() { forgetSelection(selection_); }
    const SelectionRect& selection() const { return selection_; }

    // The Range button: the rectangle's area becomes the coordinate window,
    // or the status line asks for a rectangle first.
    void applyToGrid();

private:
    void showSelectedArea() const;

    GraphWindow& graph_;
    SelectionRect selection_;
};

}  // namespace curvessa
