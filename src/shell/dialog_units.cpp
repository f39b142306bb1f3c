/*
 * Converts dialog units to pixels and uses the result to place controls, the OK and Cancel pair
 * and the dialog itself. A DialogUnits object measures one font when it is made, and rect() scales
 * by the two factors kept from that; placeControl() and the header's addControl() both go through
 * it. centreOver() works in plain pixels and reads the dialog's current size, so the dialog has to
 * be sized first.
 */
#include "shell/dialog_units.h"

#include <QFontDatabase>
#include <QDialog>
#include <QFontMetricsF>
#include <QPushButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace curvessa {

QFont dialogFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    return font;
}

QFont msSansSerifDialogFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetricsF metrics(font);
    // The average width of the letters, as the window system measured it.
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Letters 312 pixels wide in all average 312 / 52 = 6, which makes a unit across 1.5 pixels; a
    // height of 13 makes a unit down 1.625. Both factors stay fractional so that rounding waits
    // for the final pixel values.
    across_ = metrics.horizontalAdvance(letters) / letters.size() / 4.0;
    down_ = metrics.height() / 8.0;
}

QRect DialogUnits::rect(int x, int y, int width, int height) const
{
    // Position and size are rounded separately, so a right edge can be a pixel off: at 1.5 pixels
    // a unit, x 1 and width 1 give 2 + 2 = 4, not 3.
    return {static_cast<int>(std::lround(x * across_)), static_cast<int>(std::lround(y * down_)),
            static_cast<int>(std::lround(width * across_)), static_cast<int>(std::lround(height * down_))};
}

QSize DialogUnits::size(int width, int height) const { return rect(0, 0, width, height).size(); }

void placeControl(QWidget& control, const DialogUnits& units, int x, int y, int width, int height)
{
    QRect place = units.rect(x, y, width, height);
    // The desktop's fonts run wider than the sizes were made for: a check
    // box or radio button keeps its whole text.
    if (qobject_cast<QCheckBox*>(&control) || qobject_cast<QRadioButton*>(&control))
        place.setWidth(std::max(place.width(), control.sizeHint().width()));
    control.setGeometry(place);
}

void addOkCancel(QDialog* dialog, const DialogUnits& units, QRect ok, QRect cancel)
{
    auto* okButton = addControl<QPushButton>(dialog, units, ok, QStringLiteral("OK"));
    okButton->setDefault(true);
    auto* cancelButton = addControl<QPushButton>(dialog, units, cancel, QStringLiteral("Cancel"));
    // With auto-default left on, Cancel would become the default button on taking the focus, and
    // Enter would press it instead of OK.
    cancelButton->setAutoDefault(false);
    // accept() is virtual, so a dialog that overrides it receives the OK click in its own version.
    QObject::connect(okButton, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancelButton, &QPushButton::clicked, dialog, &QDialog::reject);
}

void centreOver(QWidget& dialog, const QWidget& clientArea)
{
    const QPoint centre = clientArea.mapToGlobal(clientArea.rect().center());
    dialog.move(centre - QPoint(dialog.width() / 2, dialog.height() / 2));
}

}  // namespace curvessa
