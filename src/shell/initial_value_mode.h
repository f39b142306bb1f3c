#pragma once
// Picking the initial values of a differential equation with the mouse: a
// click gives t and x; for second and higher order a rubber-band line from
// that point gives the slope, and "Set Initial Values" asks for the rest.
// The values go into the equation text in the edit field as its block.

#include <QCursor>

#include "plot/point_tools.h"
#include "shell/graph_window.h"
#include "shell/mouse_mode.h"

namespace curvessa {

class ControlBar;

class InitialValueMode final : public MouseModeHandler {
public:
    InitialValueMode(GraphWindow& graph, ControlBar& bar, QWidget& owner)
        : graph_(graph), bar_(bar), owner_(owner)
    {
    }

    // A new pick for an equation of this order (1 to 4).
    void begin(int count);

    MouseMode mode() const override { return slopePhase_ ? MouseMode::InitialSlope : MouseMode::InitialValue; }
    void moved(int x, int y) override;
    bool accepted(int x, int y) override;
    void leaving() override;

    // A repaint drew over the line: it is no longer there to be removed.
    void forgetLine() { line_.shown = false; }

    // The cross of the coordinate cursor.
    static QCursor cursor();

private:
    bool firstPoint(int x, int y);
    bool slopePoint(int x, int y);
    void track(int x, int y);
    void writeBlock(double slope, double second, double third);

    GraphWindow& graph_;
    ControlBar& bar_;
    QWidget& owner_;
    int count_ = 1;
    bool slopePhase_ = false;
    int anchorX_ = 0;  // the first point, in pixels and in the world
    int anchorY_ = 0;
    double t0_ = 0.0;
    double x0_ = 0.0;
    SlopeLine line_;
};

}  // namespace curvessa
