#pragma once
// Dialogs laid out as their resources give them: positions and sizes in
// dialog units, a quarter of the dialog font's average character width
// across and an eighth of its height down.

#include <QFont>
#include <QRect>
#include <QSize>

#include <utility>

class QDialog;
class QWidget;

namespace curvessa {

// The dialogs' 8-point sans face.
QFont dialogFont();
// The 8-point "MS Sans Serif" of a few dialogs: the same sans face unless
// the machine has a font of that name.
QFont msSansSerifDialogFont();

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

// Makes a control of the dialog and places it; the arguments before the
// parent are the control's own.
template <typename Control, typename... Args>
Control* addControl(QWidget* dialog, const DialogUnits& units, QRect place, Args&&... args)
{
    auto* control = new Control(std::forward<Args>(args)..., dialog);
    placeControl(*control, units, place.x(), place.y(), place.width(), place.height());
    return control;
}

// The default button, which confirms the dialog (accept), and Cancel (reject).
void addOkCancel(QDialog* dialog, const DialogUnits& units, QRect ok, QRect cancel);

// Moves the dialog so that its centre lies on the centre of the client area.
void centreOver(QWidget& dialog, const QWidget& clientArea);

}  // namespace curvessa
