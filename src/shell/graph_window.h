#pragma once
// The main window's client area: the persistent backing picture that all
// screen drawing goes to, copied to the screen when Qt paints, and the
// mouse and keys of the graph area, handed on as they arrive.

#include <QWidget>

#include <memory>

#include "surface/raster_surface.h"

namespace curvessa {

// A key going down or up, with the window system's time stamp in milliseconds.
struct KeyStroke {
    int key = 0;
    unsigned long time = 0;
};

// What the client area's input means is the main window's business.
class ClientAreaEvents {
public:
    virtual ~ClientAreaEvents() = default;
    virtual void clientResized(int width, int height) = 0;
    virtual void mousePressed(Qt::MouseButton button, int x, int y) = 0;
    virtual void mouseMoved(int x, int y) = 0;
    virtual void mouseReleased(Qt::MouseButton button, int x, int y) = 0;
    virtual void mouseDoubleClicked(Qt::MouseButton button, int x, int y) = 0;
    // The wheel turned by angle eighths of a degree (120 a notch), away from
    // the user when positive, with the pointer at (x, y).
    virtual void wheelTurned(int angle, int x, int y) = 0;
    virtual void keyPressed(KeyStroke stroke) = 0;
    // Releases that the window system marks as auto-repeat do not arrive.
    virtual void keyReleased(KeyStroke stroke) = 0;
};

class GraphWindow final : public QWidget {
public:
    GraphWindow(QWidget* parent, ClientAreaEvents& events);

    // A new picture of the client area's size, filled with the window's gray,
    // holding the screen's device pixels.
    void makeBackingSurface();
    RasterSurface& surface() { return *surface_; }
    // The device pixels, scale() to a pixel of the program.
    const QImage& picture() const { return surface_->image(); }

    // While a drag pans the range: the area's part of the picture is shown
    // moved by shift, the uncovered rest in the paper colour, until
    // endShift. The picture itself is not changed.
    void showShifted(const QRect& area, QPoint shift, Rgb paper);
    void endShift();
    QPoint shift() const { return shift_; }

    // A picture of the backing picture's size shown in its place, such as a
    // parameter's preview, until endOverlay; the backing picture is not changed.
    void showOverlay(const QImage& picture);
    void endOverlay();
    bool hasOverlay() const { return !overlay_.isNull(); }
    // What the window shows: the overlay while there is one, else the backing picture.
    const QImage& shownPicture() const { return hasOverlay() ? overlay_ : surface_->image(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    ClientAreaEvents& events_;
    std::unique_ptr<RasterSurface> surface_;
    QRect shiftedArea_;
    QPoint shift_;
    Rgb paper_{};
    QImage overlay_;
};

}  // namespace curvessa
