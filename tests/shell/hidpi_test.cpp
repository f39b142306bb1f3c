// A screen with several device pixels to a pixel: the graph is drawn in the
// device's pixels, everything else keeps to the program's pixels. The suite
// runs this once more with QT_SCALE_FACTOR=2.

#include "shell_fixture.h"

#include "shell/selection_rect.h"

#include <cmath>

#include "grid/grid_view.h"
#include "plot/trace.h"

namespace curvessa {
namespace {

using HiDpi = ShellTest;

TEST_F(HiDpi, TheGraphIsDrawnInDevicePixelsAndTheMouseInTheProgramsPixels)
{
    GraphWindow& area = window().graphWindow();
    const int s = static_cast<int>(std::ceil(area.devicePixelRatioF()));
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == QLatin1String("2")) {
        EXPECT_EQ(s, 2);
    }
    EXPECT_EQ(area.picture().size(), area.size() * s);
    EXPECT_EQ(area.picture().devicePixelRatio(), s);

    typeAndGraph("y = x");
    // The trace holds the program's pixels, inside the graph area.
    const Equation& line = *redrawQueue.head();
    int points = 0;
    for (int i = 0;; ++i) {
        const TracePoint p = readTracePoint(line.trace, i);
        if (p.x == kTraceEnd) break;
        if (p.isMarker()) continue;
        ++points;
        EXPECT_GE(p.x, gridView.areaLeft);
        EXPECT_LE(p.x, gridView.areaRight);
    }
    EXPECT_GT(points, 1);
    const int middle = (gridView.areaTop + gridView.areaBottom) / 2;
    EXPECT_TRUE(pixelIs(area.picture(), (gridView.areaLeft - 1) * s, middle * s, kFrameColour));
    EXPECT_TRUE(pixelIs(area.picture(), (gridView.areaLeft - 1) * s + s - 1, middle * s + s - 1, kFrameColour));

    // A drag selects in the program's pixels and outlines them in the device's pixels.
    const QImage before = area.picture();
    const QPoint from(gridView.areaLeft + 40, gridView.areaTop + 30);
    const QPoint to(gridView.areaLeft + 140, gridView.areaTop + 90);
    QTest::mousePress(&area, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(&area, to);
    QTest::mouseRelease(&area, Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_EQ(window().selection().anchorX, from.x());
    EXPECT_EQ(window().selection().anchorY, from.y());
    EXPECT_EQ(window().selection().cornerX, to.x());
    const QPoint inside = (from + QPoint(5, 5)) * s;
    EXPECT_EQ(area.picture().pixel(inside), before.pixel(inside));
    const QPoint edge(from.x() + 5, from.y());
    for (int dy = 0; dy < s; ++dy)
        for (int dx = 0; dx < s; ++dx)
            EXPECT_TRUE(pixelIs(area.picture(), edge.x() * s + dx, edge.y() * s + dy, selectionDash(edge.x(), edge.y())));
}

}  // namespace
}  // namespace curvessa
