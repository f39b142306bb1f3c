#pragma once
// The main window's frame: the client area with the graph, the control bar
// above it, the status line below and the Printout window, how they are
// placed for a size, and the picture painted behind them.

#include <QSize>

#include "grid/grid_view.h"

class QMainWindow;

namespace curvessa {

class ClientAreaEvents;
class ControlBar;
class GraphWindow;
class PrintoutPanel;
class StatusLine;

class WindowFrame {
public:
    // The parts are made as children of the window; Qt owns them.
    WindowFrame(QMainWindow& window, ClientAreaEvents& events);

    GraphWindow& graph() const { return *graph_; }
    ControlBar& bar() const { return *bar_; }
    StatusLine& statusLine() const { return *statusLine_; }
    PrintoutPanel& printout() const { return *printout_; }
    // A screen over 1000 pixels wide: larger fonts and a wider Printout.
    bool wideScreen() const { return wideScreen_; }

    // Every button of the control bar stays in view, and the graph area keeps some room.
    QSize minimumClientSize() const;
    // The control bar across the top and the status line along the bottom.
    void placeBarAndStatus(int width, int height) const;
    // The graph area between them, its aspect, and the Printout beside it.
    void layoutArea() const;
    // The whole client area on the current surface: background, the status
    // line's frame, the paper, and every graph from its trace.
    void paintClientArea() const;

private:
    GraphAreaMetrics areaMetrics() const;
    void drawStatusFrame() const;

    bool wideScreen_;
    GraphWindow* graph_;
    ControlBar* bar_;
    StatusLine* statusLine_;
    PrintoutPanel* printout_;
};

}  // namespace curvessa
