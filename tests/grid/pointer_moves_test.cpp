/*
 * Checks zoomAbout and panByPixels by following one world point on papers with plain and
 * logarithmic axes. A case sets the paper, reads the world point under a pixel, makes the move and
 * expects that point at the required pixel, converted in both directions. The moves change
 * gridView in place, so usePaper has to set flags and range again before each one. Moves that
 * would leave the permitted range must return false, keep the old range and warn once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "grid/pointer_moves.h"
#include "grid_test_fixture.h"

namespace curvessa {
namespace {

struct Paper {
    const char* name;
    std::uint8_t flags;
    double left, right, bottom, top;
};

// The semilog entry has a logarithmic y only: its x range passes through zero, which a log scale
// cannot show.
const Paper kPapers[] = {
    {"rectangular", 0x51, -8, 8, -6, 6},
    {"off centre", 0x51, 3, 3.5, 100, 101},
    {"semilog", 0x59, -8, 8, 0.01, 1000},
    {"log-log", 0xD9, 0.001, 100, 1, 1e6},
};

void usePaper(const Paper& paper)
{
    gridView.paperFlags = paper.flags;
    setRange(paper.left, paper.right, paper.bottom, paper.top);
}

// The world point that was at one pixel is at another after the move (the
// log fields follow the new range, as the redraw after it makes them).
void expectWorldPointAt(double x, double y, int px, int py)
{
    updateLogScale();
    const PixelPoint at = worldToPixel(x, y);
    EXPECT_EQ(at.x, px);
    EXPECT_EQ(at.y, py);
    // The first term grows with the width of the range, the second with the rounding of the value
    // itself. On a log axis the first is generous: a y range of 1 to 1e6 lets a difference of
    // about 0.001 pass.
    EXPECT_NEAR(pixelToWorldX(px), x, 1e-9 * (gridView.right - gridView.left) + 1e-12 * std::fabs(x));
    EXPECT_NEAR(pixelToWorldY(py), y, 1e-9 * (gridView.top - gridView.bottom) + 1e-12 * std::fabs(y));
}

using PointerMovesTest = GridTest;

TEST_F(PointerMovesTest, WheelZoomKeepsThePointUnderThePointer)
{
    struct Pointer {
        int x, y;
    };
    // At a corner the range may change on one side only, which a zoom that ignored the pointer
    // would fail. Near the middle, at (320, 240), such a zoom would be almost right.
    const Pointer pointers[] = {{0, 0}, {639, 479}, {100, 400}, {320, 240}, {637, 3}};
    for (const Paper& paper : kPapers) {
        for (const Pointer& p : pointers) {
            for (double factor : {2.0, -2.0, 1.5, -10.0}) {
                SCOPED_TRACE(std::string(paper.name) + " at " + std::to_string(p.x) + "," + std::to_string(p.y) +
                             " by " + std::to_string(factor));
                usePaper(paper);
                const double x = pixelToWorldX(p.x);
                const double y = pixelToWorldY(p.y);
                // Zooming scales distances on the paper, so a log axis is measured by the
                // logarithm of its ratio: a factor of 2 turns 0.001 to 100, a ratio of 100000,
                // into a ratio of about 316.
                const double width = paper.flags & kLogLogPaper ? std::log(paper.right / paper.left)
                                                                : paper.right - paper.left;
                EXPECT_TRUE(zoomAbout(factor, p.x, p.y));
                expectWorldPointAt(x, y, p.x, p.y);
                const double newWidth = paper.flags & kLogLogPaper ? std::log(gridView.right / gridView.left)
                                                                   : gridView.right - gridView.left;
                // A negative factor zooms out by its magnitude: 2 halves the width, -10 makes it
                // ten times as large.
                const double expected = factor > 0 ? width / factor : width * -factor;
                EXPECT_NEAR(newWidth, expected, 1e-9 * expected);
            }
        }
    }
    EXPECT_TRUE(ui.warnings.empty());
}

TEST_F(PointerMovesTest, AtTheCentreTheWheelZoomsAsTheZoomCommand)
{
    setRange(-8, 8, -6, 6);
    gridView.areaRight = 640;  // an even width has a middle pixel
    gridView.areaBottom = 480;
    EXPECT_TRUE(zoomAbout(2, 320, 240));
    EXPECT_DOUBLE_EQ(gridView.left, -4);
    EXPECT_DOUBLE_EQ(gridView.right, 4);
    EXPECT_DOUBLE_EQ(gridView.bottom, -3);
    EXPECT_DOUBLE_EQ(gridView.top, 3);
}

TEST_F(PointerMovesTest, DragPansByTheDraggedAmount)
{
    struct Drag {
        int fromX, fromY, toX, toY;
    };
    // The third drag ends where it began and must still count as a success.
    const Drag drags[] = {{100, 100, 300, 250}, {600, 400, 10, 20}, {320, 240, 320, 240}, {5, 470, 6, 469}};
    for (const Paper& paper : kPapers) {
        for (const Drag& d : drags) {
            SCOPED_TRACE(std::string(paper.name) + " from " + std::to_string(d.fromX) + "," +
                         std::to_string(d.fromY));
            usePaper(paper);
            const double x = pixelToWorldX(d.fromX);
            const double y = pixelToWorldY(d.fromY);
            EXPECT_TRUE(panByPixels(d.fromX, d.fromY, d.toX, d.toY));
            expectWorldPointAt(x, y, d.toX, d.toY);
        }
    }
    EXPECT_TRUE(ui.warnings.empty());
}

TEST_F(PointerMovesTest, AMoveBeyondWhatCanBeShownIsUndoneAndReported)
{
    struct Case {
        const char* name;
        Paper paper;
        bool zoomOut;  // else a drag from x 400 by dragX pixels
        int dragX;
    };
    // In the second row, 300 of some 640 pixels to the left raise the range by about 5e99, which
    // takes its right end from 9.8e99 to near 1.5e100. In the third, the same distance to the
    // right lowers the left end by some 46 powers of ten.
    const Case cases[] = {
        {"zoomed out too far", {"", 0x51, -6e99, 6e99, -1, 1}, true, 0},
        {"dragged past the largest x", {"", 0x51, -1e99, 9.8e99, -1, 1}, false, -300},
        {"dragged below the log floor", {"", 0xD9, 1.1e-99, 1, 1, 2}, false, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.warnings.clear();
        usePaper(c.paper);
        EXPECT_FALSE(c.zoomOut ? zoomAbout(-2, 100, 100) : panByPixels(400, 100, 400 + c.dragX, 100));
        // Compared exactly, since undoing the move by calculating backwards could leave rounding
        // errors in the four bounds.
        EXPECT_EQ(gridView.left, c.paper.left);
        EXPECT_EQ(gridView.right, c.paper.right);
        EXPECT_EQ(gridView.bottom, c.paper.bottom);
        EXPECT_EQ(gridView.top, c.paper.top);
        EXPECT_EQ(ui.warnings, std::vector<std::string>{kMagnitudeMessage});
    }
}

}  // namespace
}  // namespace curvessa
