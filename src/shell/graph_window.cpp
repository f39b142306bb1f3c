/*
 * Keeps the graph area's picture in an off-screen surface and copies from it when Qt paints, so
 * drawing code changes the surface and then calls update(). Overlay and shift alter only what
 * paintEvent shows, never the surface. Input and size changes go straight to the ClientAreaEvents
 * reference, which has to outlive this widget's events. A resize does not remake the surface here:
 * until makeBackingSurface is called, painting goes on from the old one.
 */
#include "shell/graph_window.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "grid/colour_table.h"

namespace curvessa {

GraphWindow::GraphWindow(QWidget* parent, ClientAreaEvents& events) : QWidget(parent), events_(events)
{
    // Qt no longer erases the background before a paint, so paintEvent has to cover the whole area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves would arrive only while a button is held.
    setMouseTracking(true);
    makeBackingSurface();
}

// A device pixel ratio of 1.25 is rounded up to scale 2, and a widget 0 pixels wide still gets a
// surface 1 pixel wide.
void GraphWindow::makeBackingSurface()
{
    // A screen with several device pixels to a pixel gets a picture of its own pixels.
    const int scale = std::max(1, static_cast<int>(std::ceil(devicePixelRatioF())));
    overlay_ = QImage();
    surface_ = std::make_unique<RasterSurface>(std::max(width(), 1), std::max(height(), 1), scale);
    surface_->setPen({PenStyle::None, 1, kBlack});
    surface_->setBrush({BrushStyle::Solid, kWindowBackground});
    surface_->rectangle({0, 0, surface_->width(), surface_->height()});
    surface_->setPen({});
    surface_->setBrush({});
}

void GraphWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    // Beyond a picture made before the window grew (while a graph was drawn), the window's gray.
    painter.fillRect(area, QColor(kWindowBackground.r, kWindowBackground.g, kWindowBackground.b));
    const int s = surface_->scale();
    // The source is in device pixels: at scale 2, the area at (10, 20) of 30x40 is read from (20,
    // 40), 60x80.
    painter.drawImage(QRectF(area), shownPicture(), QRectF(area.x() * s, area.y() * s, area.width() * s, area.height() * s));
    // endShift clears only shift_, so a null shift is what marks an old shiftedArea_ as no longer
    // in use.
    if (shift_.isNull() || shiftedArea_.isEmpty()) return;
    // The clip keeps the moved picture from spilling over what surrounds the area.
    painter.setClipRect(shiftedArea_);
    painter.fillRect(shiftedArea_, QColor(paper_.r, paper_.g, paper_.b));
    const QRect source = shiftedArea_;
    painter.drawImage(QRectF(source.translated(shift_)), surface_->image(),
                      QRectF(source.x() * s, source.y() * s, source.width() * s, source.height() * s));
}

void GraphWindow::showShifted(const QRect& area, QPoint shift, Rgb paper)
{
    shiftedArea_ = area;
    shift_ = shift;
    paper_ = paper;
    update();
}

void GraphWindow::endShift()
{
    if (shift_.isNull()) return;
    shift_ = {};
    update();
}

void GraphWindow::showOverlay(const QImage& picture)
{
    overlay_ = picture;
    update();
}

void GraphWindow::endOverlay()
{
    if (overlay_.isNull()) return;
    overlay_ = QImage();
    update();
}

void GraphWindow::resizeEvent(QResizeEvent*) { events_.clientResized(width(), height()); }

void GraphWindow::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    events_.mousePressed(event->button(), p.x(), p.y());
}

void GraphWindow::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    events_.mouseMoved(p.x(), p.y());
}

void GraphWindow::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    events_.mouseReleased(event->button(), p.x(), p.y());
}

void GraphWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    events_.mouseDoubleClicked(event->button(), p.x(), p.y());
}

void GraphWindow::wheelEvent(QWheelEvent* event)
{
    const QPoint p = event->position().toPoint();
    events_.wheelTurned(event->angleDelta().y(), p.x(), p.y());
}

void GraphWindow::keyPressEvent(QKeyEvent* event)
{
    events_.keyPressed({event->key(), static_cast<unsigned long>(event->timestamp())});
}

void GraphWindow::keyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat()) events_.keyReleased({event->key(), static_cast<unsigned long>(event->timestamp())});
}

}  // namespace curvessa
