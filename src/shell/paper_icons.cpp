/*
 * Paints a small sample of each graph paper with QPainter and serves the samples as pixmaps.
 * drawIcon picks the painting function for a kind, and these build on the shared helpers for rules
 * and axes. Later strokes cover earlier ones, so rules come first, then axes, then a curve if
 * there is one, and the edge last. paperIcon paints the whole set on its first call and afterwards
 * only converts the kept images.
 */
#include "shell/paper_icons.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>

namespace curvessa {
namespace {

constexpr int kSide = kPaperIconSize;
constexpr int kMiddle = kSide / 2;
constexpr int kCell = 5;  // pixels between the rules of most papers

const QColor kSheet(255, 255, 255);
const QColor kRule(160, 160, 200);
const QColor kAxis(128, 0, 0);
const QColor kCurve(0, 0, 200);
const QColor kEdge(64, 64, 64);

void drawAxes(QPainter& p)
{
    p.setPen(kAxis);
    p.drawLine(kMiddle, 1, kMiddle, kSide - 2);
    p.drawLine(1, kMiddle, kSide - 2, kMiddle);
}

// Rules every kCell pixels from the middle outwards, across and down.
void drawRules(QPainter& p, int across)
{
    p.setPen(kRule);
    // With 5 pixels the offsets are 5, 10 and 15, giving rules at 11, 6 and 1 on one side and 21,
    // 26 and 31 on the other. The rule at 31 falls under the edge that drawIcon paints last.
    for (int d = across; kMiddle - d > 0; d += across) {
        p.drawLine(kMiddle - d, 1, kMiddle - d, kSide - 2);
        p.drawLine(kMiddle + d, 1, kMiddle + d, kSide - 2);
    }
    for (int d = kCell; kMiddle - d > 0; d += kCell) {
        p.drawLine(1, kMiddle - d, kSide - 2, kMiddle - d);
        p.drawLine(1, kMiddle + d, kSide - 2, kMiddle + d);
    }
}

void drawRect(QPainter& p)
{
    drawRules(p, kCell);
    drawAxes(p);
}

// Wider columns, as multiples of pi lie, and one wave of the sine.
void drawTrig(QPainter& p)
{
    drawRules(p, 7);
    drawAxes(p);
    QPainterPath wave;
    for (int x = 1; x < kSide - 1; ++x) {
        // The period is 28 pixels, four columns of 7, so zeros and peaks fall on the axis or a
        // rule: x = 23 gives the sine 1 and y = 16 - 8 = 8. The minus is there because y grows
        // downwards.
        const QPointF point(x, kMiddle - 8 * std::sin((x - kMiddle) * 3.1415926536 / 14));
        if (x == 1)
            wave.moveTo(point);
        else
            wave.lineTo(point);
    }
    p.setPen(kCurve);
    p.drawPath(wave);
}

void drawPolar(QPainter& p)
{
    p.setPen(kRule);
    for (int r = 4; r < kMiddle; r += 4) p.drawEllipse(QPoint(kMiddle, kMiddle), r, r);
    p.drawLine(3, 3, kSide - 4, kSide - 4);
    p.drawLine(3, kSide - 4, kSide - 4, 3);
    drawAxes(p);
}

// Rows that crowd towards the top of each decade.
void drawLog(QPainter& p)
{
    p.setPen(kRule);
    for (int x = kCell; x < kSide - 1; x += kCell) p.drawLine(x, 1, x, kSide - 2);
    constexpr int kDecade = 15;
    // Decades start at 30 and 15. In the lower one k = 2 lies round(15 * 0.301) = 5 pixels up, at
    // 25, and k = 9 lies 14 up, at 16.
    for (int base = kSide - 2; base > 1; base -= kDecade) {
        for (int k = 2; k <= 9; ++k) {
            const int y = base - static_cast<int>(std::lround(kDecade * std::log10(k)));
            // In the upper decade k = 8 and 9 come out at 1, beside the edge, and are left out.
            if (y > 1) p.drawLine(1, y, kSide - 2, y);
        }
    }
    p.setPen(kAxis);
    p.drawLine(1, 1, 1, kSide - 2);
    p.drawLine(1, kSide - 2, kSide - 2, kSide - 2);
}

void drawDots(QPainter& p)
{
    p.setPen(kRule.darker(150));
    // Starting at 16 % 5 = 1 puts the middle, 16, on the lattice, so the axes run through dots.
    for (int x = kMiddle % kCell; x < kSide; x += kCell)
        for (int y = kMiddle % kCell; y < kSide; y += kCell) p.drawPoint(x, y);
    drawAxes(p);
}

QImage drawIcon(PaperIcon icon)
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(kSheet);
    QPainter p(&image);
    switch (icon) {
    case PaperIcon::Rect: drawRect(p); break;
    case PaperIcon::Trig: drawTrig(p); break;
    case PaperIcon::Polar: drawPolar(p); break;
    case PaperIcon::Log: drawLog(p); break;
    case PaperIcon::None: break;
    case PaperIcon::Axes: drawAxes(p); break;
    case PaperIcon::Dots: drawDots(p); break;
    }
    p.setPen(kEdge);
    p.drawRect(0, 0, kSide - 1, kSide - 1);
    // The painter must let go of the image before it is handed on.
    p.end();
    return image;
}

}  // namespace

QPixmap paperIcon(PaperIcon icon)
{
    // Images, not pixmaps, so that they may outlive the application object.
    static const std::array<QImage, kPaperIconCount> icons = [] {
        std::array<QImage, kPaperIconCount> drawn;
        for (int i = 0; i < kPaperIconCount; ++i) drawn[static_cast<std::size_t>(i)] = drawIcon(PaperIcon(i));
        return drawn;
    }();
    // The enum's value is the index, so kPaperIconCount has to grow with PaperIcon.
    return QPixmap::fromImage(icons[static_cast<std::size_t>(icon)]);
}

}  // namespace curvessa
