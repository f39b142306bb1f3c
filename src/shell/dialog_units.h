#pragma once
// Dialogs laid out as their resources give them: positions and sizes in
// dialog units, a quarter of the dialog font's average character width
// across and an eighth of its height down.

#include <QFont>
#include <QRect>
#include <QSize>

class QWidget;

namespace curvessa {

// The dialogs' 8-point sans face.
QFont dialogFont();

class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    QRect rect(int x, int y, int width, int height) const;
    QSize size(int width, int height) const;

private:
    double across_;
    double down_;
};

// Places the control at (x, y) with the size, all in dialog units.
void placeControl(QWidget& control, const DialogUnits& units, int x, int y, int width, int height);

// Moves the dialog so that its centre lies on the centre of the client area.
void centreOver(QWidget& dialog, const QWidget& clientArea);

}  // namespace curvessa
