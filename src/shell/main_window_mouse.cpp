// The graph area's mouse modes and keys, and the control bar's commands.

#include "shell/main_window.h"

#include <QCursor>

#include <algorithm>

#include "grid/grid_view.h"
#include "grid/number_format.h"
#include "platform/graphing_controls.h"
#include "platform/user_interface.h"
#include "plot/graphing_session.h"
#include "shell/control_bar.h"
#include "shell/main_menu.h"
#include "shell/program_cursors.h"
#include "store/enter_equation.h"
#include "store/queue_screen.h"
#include "store/redraw_queue.h"
#include "store/settings.h"

namespace curvessa {
namespace {

// Ids for ShowStatusString: this one is used when a rectangle has been drawn, the next when a
// range is asked for without one.
constexpr int kClickRangeNow = 7500;
constexpr int kSelectRangeFirst = 7501;
constexpr int kEmptyStatusColour = 0;

}  // namespace

// --- The control bar ---------------------------------------------------------

void MainWindow::graphTyped()
{
    const std::string text = bar_->editText();
    // The position counts from 1, with 0 for text that is not queued.
    const int position = findAndPromote(text);
    if (position != 0) {
        // The combobox counts from 0, hence the minus one. A match at position 3 is deleted at
        // index 2 and inserted again at 0, which keeps the box in step with the queue.
        ComboboxDeleteString(position - 1);
        ComboboxInsertString(0, text);
        Equation* equation = redrawQueue.head();
        if (equation->flags & kOnScreen) return;
        BeginGraphing();
        graphQueued(*equation);
        EndGraphing();
        return;
    }
    // On failure nothing new is at the head of the queue, so nothing is drawn and the list is not
    // marked as modified.
    if (enterEquation(text) != 0) return;
    BeginGraphing();
    settings.drawingFlags |= kGraphingNew;
    graphQueued(*redrawQueue.head());
    // Inverting the flag yields an int, so the mask is cast back to the width of the flags.
    settings.drawingFlags &= static_cast<std::uint8_t>(~kGraphingNew);
    EndGraphing();
    listModified = 1;
}

void MainWindow::applySelectedRange()
{
    // Without a visible rectangle there are no corners to convert, so the range stays as it is.
    if (!selection_.visible()) {
        ShowStatusString(kSelectRangeFirst);
        return;
    }
    // All four edges from the grid the rectangle was drawn on.
    const double right = pixelToWorldX(selection_.cornerX);
    const double left = pixelToWorldX(selection_.anchorX);
    const double top = pixelToWorldY(selection_.anchorY);
    const double bottom = pixelToWorldY(selection_.cornerY);
    gridView.right = right;
    gridView.left = left;
    gridView.top = top;
    gridView.bottom = bottom;
    // The corner may lie on either side of the anchor. A rectangle dragged from right to left
    // gives a left edge greater than the right one until the ranges are sorted.
    sortRanges();
    SetStatusText("New range set: " + rangeText(), kHintColour);
    // Runs on the sorted range, and before the screen is cleared for the new grid.
    if (gridView.paperFlags & kLogPaper) updateLogScale();
    clearScreenAndTraces();
}

void MainWindow::resetToDefaultGrid()
{
    resetToDefault();
    SetStatusText("Range reset: " + rangeText(), kHintColour);
    if (gridView.paperFlags & kLogPaper) updateLogScale();
    clearScreenAndTraces();
}

void MainWindow::toggleCoordCursor()
{
    if (mouseMode_ != MouseMode::None) {
        endMouseMode();
        return;
    }
    startMouseMode(MouseMode::CoordCursor, MessageMenuId::Coord, crossCursor());
    graph_->setFocus();
}

// --- Mouse modes -------------------------------------------------------------

bool MainWindow::inGraphArea(int x, int y) const
{
    const PixelRect& r = gridView.areaRect;
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

QCursor MainWindow::crossCursor() const
{
    return programCursor((settings.drawingFlags & kBlackScheme) ? "CROSS2" : "CROSS");
}

// Callers make sure that no mode is in force. Started twice, this would keep the first mode's
// cursor as the one to restore, and the graph area's own would be lost.
void MainWindow::startMouseMode(MouseMode mode, std::optional<MessageMenuId> message, const QCursor& cursor)
{
    mouseMode_ = mode;
    if (message) menu_->showMessageMenu(*message);
    keptCursor_ = graph_->cursor();
    graph_->setCursor(cursor);
    cursorKept_ = true;
    captureGraphArea();
}

void MainWindow::endMouseMode()
{
    // A range selection starts without startMouseMode and keeps no cursor, so for it there is
    // nothing to restore.
    if (cursorKept_) {
        graph_->setCursor(keptCursor_);
        cursorKept_ = false;
    }
    releaseGraphArea();
    menu_->showMainMenu();
    mouseMode_ = MouseMode::None;
}

void MainWindow::captureGraphArea()
{
    graph_->grabMouse();
    capturing_ = true;
}

void MainWindow::releaseGraphArea()
{
    // The flag makes a second call harmless and leaves alone a mouse that was not grabbed through
    // captureGraphArea.
    if (capturing_) graph_->releaseMouse();
    capturing_ = false;
}

// The pointer stays inside the graph area while a mode holds the mouse.
QPoint MainWindow::clampToGraphArea(int x, int y) const
{
    const PixelRect& r = gridView.areaRect;
    // The last pixel inside is right - 1, so with edges 10 and 110 an x of 200 becomes 109. The
    // max covers an empty area: std::clamp needs its lower bound not to exceed the upper, and
    // equal edges of 10 then give 10.
    return {std::clamp(x, int(r.left), std::max<int>(r.left, r.right - 1)),
            std::clamp(y, int(r.top), std::max<int>(r.top, r.bottom - 1))};
}

void MainWindow::showCursorPoint(int x, int y)
{
    SetStatusText(coordFormat("At point (%X, %Y)", {pixelToWorldX(x), pixelToWorldY(y)}), kHintColour);
}

void MainWindow::showSelectedArea()
{
    // Sorted copies for the text only; the selection keeps its anchor and corner as dragged. Pixel
    // y grows downwards, so the smaller one is the top.
    const int left = std::min(selection_.anchorX, selection_.cornerX);
    const int right = std::max(selection_.anchorX, selection_.cornerX);
    const int top = std::min(selection_.anchorY, selection_.cornerY);
    const int bottom = std::max(selection_.anchorY, selection_.cornerY);
    SetStatusText(coordFormat("Selected area: (%X, %Y) - (%X, %Y)",
                              {pixelToWorldX(left), pixelToWorldY(top), pixelToWorldX(right), pixelToWorldY(bottom)}),
                  kHintColour);
}

void MainWindow::mousePressed(Qt::MouseButton button, int x, int y)
{
    if (button != Qt::LeftButton && button != Qt::RightButton) return;
    if (graphingState != kGraphingIdle) return;
    if (capturing_) {
        // The pointer is kept inside the graph area while a mode holds it.
        const QPoint inside = clampToGraphArea(x, y);
        x = inside.x();
        y = inside.y();
    }
    // Recorded even if the press turns out to be outside the area, because the arrow, Enter and
    // Escape keys start from this point.
    mousePoint_ = QPoint(x, y);
    if (!inGraphArea(x, y)) {
        beep();
    } else if (button == Qt::LeftButton) {
        if (mouseMode_ == MouseMode::None) {
            // Set up by hand instead of through startMouseMode because the selection keeps the
            // present cursor. The capture is still needed, so that endMouseMode has it to release.
            startSelection(selection_, graph_->surface(), x, y);
            mouseMode_ = MouseMode::RangeSelection;
            captureGraphArea();
            menu_->showMessageMenu(MessageMenuId::Range);
        }
    } else if (mouseMode_ == MouseMode::CoordCursor) {
        bar_->command(kCoordCursorButton);
    } else if (mouseMode_ == MouseMode::None) {
        startMouseMode(MouseMode::CoordCursor, std::nullopt, crossCursor());
        showCursorPoint(x, y);
    }
    afterEvent();
}

void MainWindow::mouseMoved(int x, int y)
{
    if (capturing_) {
        const QPoint inside = clampToGraphArea(x, y);
        // The real pointer is moved only if it has left the area. Moving it on each event would be
        // needless and could raise further move events.
        if (inside != QPoint(x, y)) QCursor::setPos(graph_->mapToGlobal(inside));
        x = inside.x();
        y = inside.y();
    }
    mousePoint_ = QPoint(x, y);
    switch (mouseMode_) {
    case MouseMode::RangeSelection:
        // The selection gets the clamped point, so the rectangle cannot reach outside the graph
        // area.
        trackSelection(selection_, graph_->surface(), x, y, settings.autoSquare);
        showSelectedArea();
        graph_->update();
        break;
    case MouseMode::CoordCursor:
    case MouseMode::InitialValue:
    case MouseMode::Annotation:
        showCursorPoint(x, y);
        break;
    case MouseMode::InitialSlope:
    case MouseMode::None:
        break;
    }
}

void MainWindow::mouseReleased(Qt::MouseButton button, int x, int y)
{
    if (button == Qt::LeftButton) {
        // The message is chosen while the mode is still known; endMouseMode below resets it to
        // None.
        if (mouseMode_ == MouseMode::RangeSelection) {
            if (selection_.visible())
                ShowStatusString(kClickRangeNow);
            else
                SetStatusText("", kEmptyStatusColour);
        }
        if (mouseMode_ != MouseMode::None || capturing_) endMouseMode();
    } else if (button == Qt::RightButton) {
        if (mouseMode_ != MouseMode::None || capturing_) endMouseMode();
    } else {
        // Other buttons end no mode and leave the remembered point untouched.
        return;
    }
    mousePoint_ = QPoint(x, y);
    afterEvent();
}

void MainWindow::mouseDoubleClicked(Qt::MouseButton, int, int)
{
    // The second press of a double click starts no selection; finding an
    // annotation under it comes with the Annotate dialog.
    afterEvent();
}

void MainWindow::moveCursorByKey(int key)
{
    QPoint p = mousePoint_;
    switch (key) {
    case Qt::Key_Left: p.rx() -= keyStep_; break;
    case Qt::Key_Up: p.ry() -= keyStep_; break;
    case Qt::Key_Right: p.rx() += keyStep_; break;
    case Qt::Key_Down: p.ry() += keyStep_; break;
    default: return;
    }
    // The step grows with each move: 1, 3, 5 pixels, so three repeats of a held key travel 9.
    // keyPressed sets it back to 1.
    keyStep_ += 2;
    // Kept within the widget here; mouseMoved narrows it to the graph area while the mouse is
    // captured.
    p.setX(std::clamp(p.x(), 0, std::max(graph_->width() - 1, 0)));
    p.setY(std::clamp(p.y(), 0, std::max(graph_->height() - 1, 0)));
    QCursor::setPos(graph_->mapToGlobal(p));
    // Called directly, so the point and the status text follow at once and the next key starts
    // from the new place.
    mouseMoved(p.x(), p.y());
}

void MainWindow::keyPressed(KeyStroke stroke)
{
    if (lastRelease_) {
        // A release and a press of the same key with the same time are taken as auto-repeat, and
        // the step goes on growing. Another key or a later time is a fresh press and starts again
        // at 1.
        if (lastRelease_->key != stroke.key || lastRelease_->time != stroke.time) keyStep_ = 1;
        lastRelease_.reset();
    }
    const int key = stroke.key;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        // Arrow keys steer the pointer in the point-picking modes; a rectangle being dragged is
        // left to the mouse.
        if (mouseMode_ != MouseMode::None && mouseMode_ != MouseMode::RangeSelection) moveCursorByKey(key);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        mouseReleased(Qt::LeftButton, mousePoint_.x(), mousePoint_.y());
        // Returns early because mouseReleased runs afterEvent itself for both of these buttons.
        return;
    case Qt::Key_Escape:
        mouseReleased(Qt::RightButton, mousePoint_.x(), mousePoint_.y());
        return;
    default:
        break;
    }
    afterEvent();
}

void MainWindow::keyReleased(KeyStroke stroke)
{
    // Only stored here: whether the key was really let go or is repeating shows at the next press,
    // which compares and then clears it.
    lastRelease_ = stroke;
    afterEvent();
}

}  // namespace curvessa
