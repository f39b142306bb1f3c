// The control bar's commands, and the graph area's mouse and keys handed to
// the mouse mode in force.

#include "shell/main_window.h"

#include <QCursor>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <utility>

#include "grid/colour_table.h"
#include "grid/grid_view.h"
#include "grid/pointer_moves.h"
#include "platform/pending_update.h"
#include "grid/number_format.h"
#include "platform/graphing_controls.h"
#include "platform/user_interface.h"
#include "expr/compiler.h"
#include "grid/labels.h"
#include "plot/point_evaluation.h"
#include "plot/graphing_session.h"
#include "plot/point_marks.h"
#include "shell/annotate_dialog.h"
#include "shell/command_table.h"
#include "shell/control_bar.h"
#include "shell/help_window.h"
#include "shell/main_menu.h"
#include "queue/enter_equation.h"
#include "session/queue_screen.h"
#include "queue/redraw_queue.h"
#include "settings/settings.h"

namespace curvessa {
// --- The control bar ---------------------------------------------------------

void MainWindow::graphTyped()
{
    const std::string text = bar_->editText();
    // A nonzero result means the text was already queued and its equation is now the head; only
    // the zero case goes on to enter a new one.
    if (bringTextToFront(text) != 0) {
        Equation* equation = redrawQueue.head();
        if (equation->flags & kOnScreen) return;
        BeginGraphing();
        graphQueued(*equation);
        EndGraphing();
        return;
    }
    // A nonzero result means that nothing was entered, so the head must not be drawn as if it were
    // the new equation.
    if (enterEquation(text) != 0) return;
    BeginGraphing();
    // The flag covers this one drawing and is cleared before EndGraphing; left set, it would mark
    // later drawings as new too.
    settings.drawingFlags |= kGraphingNew;
    graphQueued(*redrawQueue.head());
    settings.drawingFlags &= static_cast<std::uint8_t>(~kGraphingNew);
    EndGraphing();
    // Only a newly entered equation changes the list; drawing a queued one again, above, does not.
    listModified = 1;
}

void MainWindow::resetToDefaultGrid()
{
    resetToDefault();
    SetStatusText("Range reset: " + rangeText(), kHintColour);
    if (gridView.paperFlags & kLogPaper) updateLogScale();
    clearScreenAndTraces();
}

void MainWindow::startInitialValuePick()
{
    // One mode holds the mouse at a time, so a request made during another mode is dropped.
    if (pointer_->mode() != MouseMode::None) return;
    // The mode is given its derivative order before it starts, read from the text as it stands in
    // the bar now.
    initialValue_.begin(derivativeOrder(bar_->editText()));
    pointer_->start(initialValue_, MessageMenuId::SetInitialValue, InitialValueMode::cursor());
    graph_->setFocus();
}

void MainWindow::startAnnotationPlacement(int index, bool added)
{
    if (pointer_->mode() != MouseMode::None) return;
    // The index must name an existing annotation; with three of them, 0 to 2 pass and 3 is
    // ignored.
    if (index < 0 || index >= static_cast<int>(graphLabels.annotations.size())) return;
    annotation_.begin(index, added);
    pointer_->start(annotation_, MessageMenuId::Annotate, AnnotationMode::cursor());
    graph_->setFocus();
}

void MainWindow::openVariablesPanel()
{
    // One panel at a time: a second request brings the open one forward instead of building
    // another.
    if (panel_) {
        panel_->raise();
        panel_->activateWindow();
        return;
    }
    // The hooks are the panel's way back into the window. They capture this, so they must not be
    // called once the window is gone.
    VariablesPanel::Hooks hooks;
    hooks.graphNewest = [this](int n) {
        redrawNewest(n);
        afterEvent();
    };
    hooks.help = [this] { showHelp(*this, kHelpVariablesPanel); };
    hooks.graphing = [] { return graphingState != kGraphingIdle; };
    // Made on the first opening and reused afterwards. It has to exist before the panel gets its
    // hooks, as both preview hooks use it unchecked.
    if (!preview_) preview_ = std::make_unique<ParameterPreviewView>(*graph_);
    hooks.preview = [this](char letter, double value, const std::string& text) {
        return preview_->show(letter, value, text);
    };
    hooks.endPreview = [this](std::function<void()> then) { preview_->end(std::move(then)); };
    panel_ = new VariablesPanel(*this, *graph_, std::move(hooks));
    panel_->show();
}

void MainWindow::toggleCoordCursor()
{
    // Ends whichever mode is in force, not just the coordinate cursor, so the same command also
    // serves to leave the others.
    if (pointer_->mode() != MouseMode::None) {
        pointer_->end();
        return;
    }
    pointer_->start(coordCursor_, MessageMenuId::Coord, CoordCursorMode::cursor());
    graph_->setFocus();
}

// --- The graph area's mouse and keys ----------------------------------------

bool MainWindow::inGraphArea(int x, int y) const
{
    const PixelRect& r = gridView.areaRect;
    // The right and bottom edges are excluded: with left 10 and right 110, x may be 10 to 109.
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

bool MainWindow::pointerMayMoveRange(int x, int y) const
{
    // The shared condition for wheel zooming and for starting a middle-button drag, so neither can
    // change the range under a drawing or a mouse mode.
    return graphingState == kGraphingIdle && pointer_->mode() == MouseMode::None && inGraphArea(x, y);
}

// As the Zoom buttons: the range changed, and the pending-update step redraws
// the paper and AutoRedraw's graphs.
void MainWindow::rangeMovedByPointer(bool kept)
{
    if (kept) pendingUpdate = kRangeChanged;
    afterEvent();
}

void MainWindow::wheelTurned(int angle, int x, int y)
{
    if (!pointerMayMoveRange(x, y)) {
        // Part of a notch gathered earlier is dropped, or it would add to a later, unrelated turn.
        wheelAngle_ = 0;
        return;
    }
    // A fine wheel sends parts of a notch; a zoom step is a whole notch.
    wheelAngle_ += angle;
    // Qt counts 120 to a notch. Three turns of 50 make 150: one notch is used and 30 stays for the
    // next event. Division truncates towards zero, so -150 likewise gives -1 and leaves -30.
    const int notches = wheelAngle_ / 120;
    if (notches == 0) return;
    wheelAngle_ -= notches * 120;
    // Each notch is one Zoom In (away from the user) or Zoom Out, in one step.
    double step = notches > 0 ? scaleFactor() : -scaleFactor();
    // A value below -1 stands for shrinking by its size. With a scale factor of 2, a turn towards
    // the user gives -2 and so 0.5; two such notches zoom by 0.25, two the other way by 4.
    if (step < -1) step = -1 / step;
    // Values from -1 to 0 have no usable meaning as a zoom, and NaN fails this test too.
    if (!(step > 0)) return;
    const QueueSnapshot before = takeSnapshot();
    const bool kept = zoomAbout(std::pow(step, std::abs(notches)), x, y);
    keepForUndo(before);
    rangeMovedByPointer(kept);
}

void MainWindow::mousePressed(Qt::MouseButton button, int x, int y)
{
    if (button == Qt::MiddleButton) {
        // If the drag may not start, panFrom_ stays empty, and the later moves and the release
        // then do no panning.
        if (pointerMayMoveRange(x, y)) panFrom_ = QPoint(x, y);
        return;
    }
    if (button != Qt::LeftButton && button != Qt::RightButton) return;
    if (graphingState != kGraphingIdle) return;
    // From here on the point returned by the pointer is used, not the raw one, both for the area
    // test and as the start of a selection.
    const QPoint at = pointer_->press(x, y);
    if (!inGraphArea(at.x(), at.y())) {
        beep();
    } else if (button == Qt::LeftButton) {
        if (pointer_->mode() == MouseMode::None) {
            rangeSelection_.begin(at.x(), at.y());
            pointer_->start(rangeSelection_, MessageMenuId::Range);
        }
    } else if (pointer_->mode() == MouseMode::CoordCursor) {
        bar_->command(kCoordCursorButton);
    } else if (pointer_->mode() == MouseMode::None) {
        // Unlike toggleCoordCursor, this start passes no message menu.
        pointer_->start(coordCursor_, std::nullopt, CoordCursorMode::cursor());
        // The pointer has not moved yet, so the first coordinates are shown here instead of
        // waiting for a move.
        showCursorPoint(at.x(), at.y());
    }
    afterEvent();
}

void MainWindow::mouseMoved(int x, int y)
{
    // The picture follows a middle-button drag; the release draws it anew.
    if (panFrom_ && graphingState == kGraphingIdle) {
        const GridView& g = gridView;
        // The offset is measured from where the drag began, not from the last move: begun at (100,
        // 80) and now at (130, 70), it is (30, -10).
        graph_->showShifted(QRect(QPoint(g.areaLeft, g.areaTop), QPoint(g.areaRight, g.areaBottom)),
                            QPoint(x, y) - *panFrom_, paperColours().background);
    }
    pointer_->move(x, y);
    showMarkLabel(x, y);
}

// The coordinates of a marked point of interest beside the pointer resting on it.
void MainWindow::showMarkLabel(int x, int y)
{
    // No label is looked up during a drag, when the picture is shifted away from the positions of
    // its marks.
    const QueuePoint* mark = panFrom_ ? nullptr : markNear(x, y);
    if (mark)
        QToolTip::showText(graph_->mapToGlobal(QPoint(x, y)), QString::fromStdString(markLabel(*mark)), graph_);
    else if (markLabelShown_)
        QToolTip::hideText();
    // Remembered so that the next move hides a tip only if this method showed one.
    markLabelShown_ = mark != nullptr;
}

void MainWindow::mouseReleased(Qt::MouseButton button, int x, int y)
{
    if (button == Qt::MiddleButton) {
        // The start is cleared before anything else, so the drag is over on every path, even if no
        // pan follows.
        const std::optional<QPoint> from = std::exchange(panFrom_, std::nullopt);
        graph_->endShift();
        // The drag pans by the distance the pointer went, wherever it was let go.
        if (from && graphingState == kGraphingIdle && *from != QPoint(x, y)) {
            const QueueSnapshot before = takeSnapshot();
            const bool kept = panByPixels(from->x(), from->y(), x, y);
            keepForUndo(before);
            rangeMovedByPointer(kept);
        }
        return;
    }
    if (button != Qt::LeftButton && button != Qt::RightButton) return;
    // The left button is passed as true and the right as false, which is how Enter and Escape in
    // keyPressed differ as well.
    pointer_->finish(button == Qt::LeftButton, pointer_->place(x, y));
    pointer_->remember(x, y);
    afterEvent();
}

void MainWindow::mouseDoubleClicked(Qt::MouseButton button, int x, int y)
{
    // The second press of a double click starts no selection; on an
    // annotation it opens the Annotate dialog with that one picked.
    if (button == Qt::LeftButton && graphingState == kGraphingIdle && pointer_->mode() == MouseMode::None &&
        inGraphArea(x, y)) {
        // Zero is a valid index; a negative one means there is no annotation at this point.
        if (const int index = annotationAt(x, y); index >= 0) runAnnotate(*this, *graph_, index);
    }
    afterEvent();
}

void MainWindow::keyPressed(KeyStroke stroke)
{
    // The mode gets the key first; Enter and Escape are read as button releases only if it did not
    // use it.
    if (!pointer_->keyPressed(stroke)) {
        const QPoint at = pointer_->point();
        switch (stroke.key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            mouseReleased(Qt::LeftButton, at.x(), at.y());
            // mouseReleased has already called afterEvent, so returning here keeps it from running
            // twice.
            return;
        case Qt::Key_Escape:
            mouseReleased(Qt::RightButton, at.x(), at.y());
            return;
        default:
            break;
        }
    }
    afterEvent();
}

void MainWindow::keyReleased(KeyStroke stroke)
{
    pointer_->keyReleased(stroke);
    afterEvent();
}

}  // namespace curvessa
