/*
 * Routes pointer and arrow key input to the mouse mode that holds the graph area. start() takes
 * the mouse, and finish() or end() gives it back; in between, move() keeps the point inside the
 * area and passes it to the handler. Arrow keys join the same path, since walk() computes a new
 * point and calls move().
 */
#include "shell/graph_pointer.h"

#include <algorithm>

#include "grid/grid_view.h"

namespace curvessa {

void GraphPointer::start(MouseModeHandler& handler, std::optional<MessageMenuId> message,
                         std::optional<QCursor> cursor)
{
    handler_ = &handler;
    if (message) menu_.showMessageMenu(*message);
    if (cursor) {
        keptCursor_ = graph_.cursor();
        graph_.setCursor(*cursor);
    }
    graph_.grabMouse();
    capturing_ = true;
}

void GraphPointer::end()
{
    // The handler is told first, while it still has the mouse and its cursor, and is cleared last,
    // so mode() names it until the main menu is back.
    if (handler_) handler_->leaving();
    if (keptCursor_) {
        graph_.setCursor(*keptCursor_);
        keptCursor_.reset();
    }
    if (capturing_) graph_.releaseMouse();
    capturing_ = false;
    menu_.showMainMenu();
    handler_ = nullptr;
}

void GraphPointer::finish(bool accepted, QPoint at)
{
    // A handler that returns false from accepted() keeps the mouse, for a mode with more points to
    // take.
    if (accepted && handler_ && !handler_->accepted(at.x(), at.y())) return;
    if (handler_ || capturing_) end();
}

QPoint GraphPointer::keptInside(int x, int y) const
{
    const PixelRect& r = gridView.areaRect;
    // The right and bottom edges are exclusive: an area from 10 to 200 allows x from 10 to 199.
    // The max keeps the upper bound from falling below the lower in an empty area, where
    // std::clamp would be undefined.
    return {std::clamp(x, int(r.left), std::max<int>(r.left, r.right - 1)),
            std::clamp(y, int(r.top), std::max<int>(r.top, r.bottom - 1))};
}

QPoint GraphPointer::press(int x, int y)
{
    point_ = place(x, y);
    return point_;
}

void GraphPointer::move(int x, int y)
{
    point_ = QPoint(x, y);
    if (capturing_) {
        point_ = keptInside(x, y);
        if (point_ != QPoint(x, y)) QCursor::setPos(graph_.mapToGlobal(point_));
    }
    if (handler_) handler_->moved(point_.x(), point_.y());
}

bool GraphPointer::keyPressed(KeyStroke stroke)
{
    if (lastRelease_) {
        // Held keys can arrive as release and press pairs. A press matching the release in key and
        // time keeps the step, so it grows 1, 3, 5; any other starts again at 1.
        if (lastRelease_->key != stroke.key || lastRelease_->time != stroke.time) keyStep_ = 1;
        lastRelease_.reset();
    }
    switch (stroke.key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        // Arrows count as handled even when no mode wants them.
        if (handler_ && handler_->cursorKeysMove()) walk(stroke.key);
        return true;
    default:
        return false;
    }
}

// The pointer steps 1, 3, 5, ... pixels while the key is held down.
void GraphPointer::walk(int key)
{
    QPoint p = point_;
    switch (key) {
    case Qt::Key_Left: p.rx() -= keyStep_; break;
    case Qt::Key_Up: p.ry() -= keyStep_; break;
    case Qt::Key_Right: p.rx() += keyStep_; break;
    case Qt::Key_Down: p.ry() += keyStep_; break;
    default: return;
    }
    keyStep_ += 2;
    // This limit is the whole widget; move() narrows the point to the graph area while the mouse
    // is held.
    p.setX(std::clamp(p.x(), 0, std::max(graph_.width() - 1, 0)));
    p.setY(std::clamp(p.y(), 0, std::max(graph_.height() - 1, 0)));
    QCursor::setPos(graph_.mapToGlobal(p));
    move(p.x(), p.y());
}

}  // namespace curvessa
