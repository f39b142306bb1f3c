#include "shell/program_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace curvessa {
namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};
constexpr int kCells = 6;  // grid cells along each side of the sheet

const QColor kPaper(250, 250, 240);
const QColor kRule(120, 200, 120);
const QColor kAxis(128, 0, 0);
const QColor kCurve(0, 0, 200);
const QColor kEdge(64, 64, 64);

// Drawn in a 1 x 1 square; the painter scales it to the pixmap.
void paintIcon(QPainter& p, int side)
{
    const double px = 1.0 / side;  // one pixel in the unit square
    const QRectF sheet(px, px, 1 - 2 * px, 1 - 2 * px);
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    p.drawRect(sheet);

    // The rules; below 24 pixels only every other one, so that the sheet stays light.
    const int step = side < 24 ? 2 : 1;
    p.setPen(QPen(kRule, px));
    for (int i = step; i < kCells; i += step) {
        const double at = sheet.left() + sheet.width() * i / kCells;
        p.drawLine(QPointF(at, sheet.top()), QPointF(at, sheet.bottom()));
        p.drawLine(QPointF(sheet.left(), at), QPointF(sheet.right(), at));
    }
    // The axes through the middle of the sheet.
    p.setPen(QPen(kAxis, std::max(px, 0.025)));
    p.drawLine(QPointF(0.5, sheet.top()), QPointF(0.5, sheet.bottom()));
    p.drawLine(QPointF(sheet.left(), 0.5), QPointF(sheet.right(), 0.5));

    // A cubic rising across the sheet.
    QPainterPath curve;
    constexpr int kSteps = 48;
    for (int i = 0; i <= kSteps; ++i) {
        const double u = -1.0 + 2.0 * i / kSteps;    // -1 .. 1 across
        const double v = 1.6 * u * u * u - 0.8 * u;  // about -0.8 .. 0.8
        const QPointF point(0.5 + 0.42 * u, 0.5 - 0.5 * v);
        if (i == 0)
            curve.moveTo(point);
        else
            curve.lineTo(point);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kCurve, std::max(1.6 * px, 0.06), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(curve);

    p.setPen(QPen(kEdge, px));
    p.drawRect(sheet);
}

}  // namespace

QIcon programIcon()
{
    QIcon icon;
    for (int side : kSizes) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(side, side);
        paintIcon(painter, side);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace curvessa
