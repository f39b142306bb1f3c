#pragma once
// Holds the graph area's mouse for the mouse mode in force: the capture
// that keeps the pointer inside the area, the cursor the mode shows (and
// the one it replaced), the mode's message menu, and the cursor keys that
// walk the pointer in growing steps while a key is held down.

#include <QCursor>
#include <QPoint>

#include <optional>

#include "shell/graph_window.h"
#include "shell/main_menu.h"
#include "shell/mouse_mode.h"

namespace curvessa {

class GraphPointer {
public:
    GraphPointer(GraphWindow& graph, MainMenu& menu) : graph_(graph), menu_(menu) {}

    MouseMode mode() const { return handler_ ? handler_->mode() : MouseMode::None; }

    // The mode takes the mouse; with a message its menu replaces the main
    // menu, with a cursor that cursor replaces the graph area's own.
    void start(MouseModeHandler& handler, std::optional<MessageMenuId> message,
               std::optional<QCursor> cursor = std::nullopt);
    // The mode lets go: cursor, mouse and the main menu come back.
    void end();
    // A button's release at the point ends whatever holds the mouse; the
    // left one accepts first, and the mode may go on.
    void finish(bool accepted, QPoint at);

    // Where a press lands: kept inside the graph area while a mode holds it.
    QPoint press(int x, int y);
    // Where a release lands: the same, without remembering it.
    QPoint place(int x, int y) const { return capturing_ ? keptInside(x, y) : QPoint(x, y); }
    // The pointer moved; while held it is put back inside the area.
    void move(int x, int y);
    void remember(int x, int y) { point_ = QPoint(x, y); }
    QPoint point() const { return point_; }

    // The cursor keys; true when the key was one of the four arrows.
    bool keyPressed(KeyStroke stroke);
    void keyReleased(KeyStroke stroke) { lastRelease_ = stroke; }

private:
    QPoint keptInside(int x, int y) const;
    void walk(int key);

    GraphWindow& graph_;
    MainMenu& menu_;
    MouseModeHandler* handler_ = nullptr;
    bool capturing_ = false;
    std::optional<QCursor> keptCursor_;
    QPoint point_;  // where the mouse was last seen, in client pixels
    int keyStep_ = 1;
    // The last release of a key: the step starts again at 1 with the next
    // press, unless that press has the same key and time stamp, which makes
    // the pair one auto-repeat of a key that was held down all along.
    std::optional<KeyStroke> lastRelease_;
};

}  // namespace curvessa
