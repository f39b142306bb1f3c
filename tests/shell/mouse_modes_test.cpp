// The graph area's mouse modes and the control bar's range buttons.

#include "shell_fixture.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenuBar>

#include <vector>

#include "grid/grid_view.h"
#include "grid/number_format.h"
#include "platform/string_table.h"
#include "shell/main_menu.h"
#include "shell/selection_rect.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

// Sends mouse and key events to the graph area and buttons of the window that ShellTest supplies,
// then reads the outcome from the window's mouse mode, the status text, the message menu and the
// global gridView. Expected positions are worked out in pixels and turned into world coordinates
// with the same pixelToWorld functions, so a test has to convert them before anything changes the
// grid's range.
class MouseModesTest : public ShellTest {
protected:
    GraphWindow& area() { return window().graphWindow(); }
    // Turns fractions of the graph area into a pixel, so tests don't depend on the window's size:
    // 0 gives the left or top edge, 1 the right or bottom one. The int cast drops the fraction of
    // a pixel.
    QPoint areaPoint(double fx, double fy)
    {
        return {gridView.areaLeft + int(fx * (gridView.areaRight - gridView.areaLeft)),
                gridView.areaTop + int(fy * (gridView.areaBottom - gridView.areaTop))};
    }
    // Passes through the midpoint on the way, so that the area sees a real movement with the
    // button held and not just a press and a release.
    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(&area(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(&area(), (from + to) / 2);
        QTest::mouseMove(&area(), to);
        QTest::mouseRelease(&area(), Qt::LeftButton, Qt::NoModifier, to);
    }
    // Checks two things that could drift apart: the menu's own record of the message it shows, and
    // whether that message's action is really visible.
    bool messageMenuShows(MessageMenuId which)
    {
        return window().mainMenu().messageMenuShown() == which &&
               window().mainMenu().messageAction(which)->isVisible();
    }
};

TEST_F(MouseModesTest, ADragSelectsARangeThatTheRangeButtonApplies)
{
    // With squaring off, the selection's corner is exactly where the mouse is, which the
    // coordinates and edge pixels below rely on.
    settings.autoSquare = false;
    const QPoint from = areaPoint(0.25, 0.25);
    const QPoint to = areaPoint(0.75, 0.6);
    // A separate copy, because the window goes on painting into its picture.
    const QImage before = area().picture().copy();

    QTest::mousePress(&area(), Qt::LeftButton, Qt::NoModifier, from);
    EXPECT_EQ(window().mouseMode(), MouseMode::RangeSelection);
    EXPECT_TRUE(messageMenuShows(MessageMenuId::Range));
    // The status text is compared while the button is still down; the release replaces it.
    QTest::mouseMove(&area(), to);
    EXPECT_EQ(status(), coordFormat("Selected area: (%X, %Y) - (%X, %Y)",
                                    {pixelToWorldX(from.x()), pixelToWorldY(from.y()), pixelToWorldX(to.x()),
                                     pixelToWorldY(to.y())}));
    QTest::mouseRelease(&area(), Qt::LeftButton, Qt::NoModifier, to);

    EXPECT_EQ(window().mouseMode(), MouseMode::None);
    EXPECT_FALSE(window().mainMenu().messageMenuShown());
    EXPECT_EQ(status(), loadString(7500));
    // The rectangle is shown as a dashed outline: its edge pixels black and
    // white in turn, inside and outside untouched.
    const QImage& after = area().picture();
    const QPoint inside = (from + to) / 2;
    EXPECT_EQ(after.pixel(inside), before.pixel(inside));
    EXPECT_EQ(after.pixel(from - QPoint(2, 2)), before.pixel(from - QPoint(2, 2)));
    // One pixel from the middle of each side. The far sides lie at to - 1, since the rectangle
    // takes in its left and top coordinates but not its right and bottom ones.
    for (const QPoint edge : {QPoint(inside.x(), from.y()), QPoint(from.x(), inside.y()),
                              QPoint(inside.x(), to.y() - 1), QPoint(to.x() - 1, inside.y())}) {
        // The dash colour depends on the pixel's position, so it is computed for each edge pixel
        // and not assumed to be black or white.
        const Rgb dash = selectionDash(edge.x(), edge.y());
        EXPECT_TRUE(pixelIs(after, edge.x(), edge.y(), dash)) << edge.x() << "," << edge.y();
    }

    // Converted before the Range button is pressed: the button changes gridView, and the same
    // pixels would then stand for other coordinates.
    const double left = pixelToWorldX(from.x());
    const double right = pixelToWorldX(to.x());
    const double top = pixelToWorldY(from.y());
    const double bottom = pixelToWorldY(to.y());
    QTest::mouseClick(&bar().button(kRangeButton), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(gridView.left, left);
    EXPECT_DOUBLE_EQ(gridView.right, right);
    EXPECT_DOUBLE_EQ(gridView.top, top);
    EXPECT_DOUBLE_EQ(gridView.bottom, bottom);
    // rfind() with position 0 matches only at the start, so this tests the prefix and leaves the
    // numbers after it open.
    EXPECT_EQ(status().rfind("New range set: (", 0), 0u) << status();
    // Applying the range uses the selection up.
    EXPECT_FALSE(window().selection().visible());
}

TEST_F(MouseModesTest, ADragWithoutHeightLeavesNoRangeToApply)
{
    settings.autoSquare = false;
    const GridView before = gridView;
    // Both ends have the same y, so the selection has width but no height.
    drag(areaPoint(0.2, 0.5), areaPoint(0.7, 0.5));
    EXPECT_EQ(status(), "");
    EXPECT_EQ(window().statusLine().colourIndex(), 0);

    // With no usable selection the button explains itself in the status line and leaves the range
    // alone.
    QTest::mouseClick(&bar().button(kRangeButton), Qt::LeftButton);
    EXPECT_EQ(status(), "Select a new range with the mouse BEFORE pressing the Range button.");
    EXPECT_EQ(gridView.left, before.left);
    EXPECT_EQ(gridView.right, before.right);
}

// Calls selectionCorner() directly with a grid of its own, so the numbers don't depend on the
// window's size.
TEST_F(MouseModesTest, AutoSquareKeepsTheSelectionsShapeInsideTheGraphArea)
{
    GridView grid;
    grid.areaTop = 10;
    grid.areaBottom = 410;
    grid.squareRatio = 0.5;
    // Both corners of the rectangle are the point (100, 200), as when a drag has just begun.
    const SelectionRect anchor{100, 200, 100, 200};
    // With squaring on, the width sets the height and the mouse's y gives just the direction. For
    // (300, 260) the width 200 x 0.5 makes the height 100, so y is 200 + 100 = 300. For (900, 100)
    // the height would be 400, but only 190 is left above the anchor; y stops at 10 and the width
    // becomes 190 / 0.5 = 380, so x is 480. In the last row x may go negative: the cut is made at
    // the top and bottom.
    const struct {
        int px, py;
        bool autoSquare;
        SurfacePoint corner;
    } cases[] = {
        {300, 260, false, {300, 260}},  // the mouse as it is
        {300, 260, true, {300, 300}},   // height = width x ratio, downwards
        {300, 100, true, {300, 100}},   // upwards
        {20, 150, true, {20, 160}},     // to the left and up
        {900, 100, true, {480, 10}},    // cut at the top; the width follows
        {900, 300, true, {520, 410}},   // cut at the bottom
        {-400, 300, true, {-320, 410}}, // to the left, cut at the bottom
    };
    for (const auto& c : cases) {
        const SurfacePoint corner = selectionCorner(anchor, c.px, c.py, c.autoSquare, grid);
        EXPECT_EQ(corner, c.corner) << c.px << "," << c.py;
    }
}

TEST_F(MouseModesTest, ClicksOutsideTheGraphAreaBeepAndChangeNothing)
{
    // Two pixels past the bottom right corner of the graph area, yet still a point of the widget.
    // The assertion makes sure that no child widget covers it.
    const QPoint outside(gridView.areaRight + 2, gridView.areaBottom + 2);
    ASSERT_EQ(area().childAt(outside), nullptr);
    const int beeps = window().beepCount();
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        QTest::mouseClick(&area(), button, Qt::NoModifier, outside);
        EXPECT_EQ(window().mouseMode(), MouseMode::None);
    }
    // One beep for each click: the press and the release of a click don't beep separately.
    EXPECT_EQ(window().beepCount(), beeps + 2);
}

// Here the mode lasts as long as the button is held, unlike the control bar's button, which leaves
// it on until it is ended.
TEST_F(MouseModesTest, TheRightButtonShowsCoordinatesUntilReleased)
{
    const QPoint p = areaPoint(0.5, 0.5);
    QTest::mousePress(&area(), Qt::RightButton, Qt::NoModifier, p);
    EXPECT_EQ(window().mouseMode(), MouseMode::CoordCursor);
    EXPECT_FALSE(window().mainMenu().messageMenuShown());  // no message menu this way
    EXPECT_EQ(status(), coordFormat("At point (%X, %Y)", {pixelToWorldX(p.x()), pixelToWorldY(p.y())}));
    QTest::mouseRelease(&area(), Qt::RightButton, Qt::NoModifier, p);
    EXPECT_EQ(window().mouseMode(), MouseMode::None);
}

TEST_F(MouseModesTest, TheCoordCursorButtonStartsTheModeThatKeysMoveAndEscEnds)
{
    QTest::mouseClick(&bar().button(kCoordCursorButton), Qt::LeftButton);
    EXPECT_EQ(window().mouseMode(), MouseMode::CoordCursor);
    EXPECT_TRUE(messageMenuShows(MessageMenuId::Coord));
    EXPECT_EQ(window().mainMenu().messageAction(MessageMenuId::Coord)->text().toStdString(),
              "Press ESC or click either mouse button to turn off the coordinate cursor.");

    const QPoint start = areaPoint(0.5, 0.5);
    // Puts the cursor at a known point, from which the key steps are counted.
    QTest::mouseMove(&area(), start);
    // Held down, the arrow moves 1, 3, 5 pixels; let go, it starts at 1 again.
    for (int i = 0; i < 3; ++i) QTest::keyPress(&area(), Qt::Key_Right);
    QTest::keyRelease(&area(), Qt::Key_Right);
    QTest::keyClick(&area(), Qt::Key_Down);
    // Three presses without a release between them move 1 + 3 + 5 = 9 pixels to the right, and the
    // single Down moves 1.
    const QPoint moved = start + QPoint(9, 1);
    EXPECT_EQ(status(), coordFormat("At point (%X, %Y)", {pixelToWorldX(moved.x()), pixelToWorldY(moved.y())}));

    QTest::keyClick(&area(), Qt::Key_Escape);
    EXPECT_EQ(window().mouseMode(), MouseMode::None);
    EXPECT_FALSE(window().mainMenu().messageMenuShown());
    // Once the message is gone, the ordinary menu entries are back.
    EXPECT_TRUE(window().mainMenu().action(1000)->isVisible());
}

// One key event as the window system delivers it.
struct KeyEventRow {
    QEvent::Type type;
    // Goes into the event as its timestamp. It matters where a release isn't marked as a repeat: a
    // press with the same time continues the hold, while one 250 later starts afresh.
    unsigned long time;
    bool autoRepeat;
};

struct HeldKeyCase {
    const char* name;
    std::vector<KeyEventRow> events;  // all of the right arrow
    int moved;                        // pixels to the right in all
};

// GoogleTest finds this by its name and signature and prints the case's name in failure messages
// instead of the object's bytes.
void PrintTo(const HeldKeyCase& c, std::ostream* os) { *os << c.name; }

// Adds a parameter to the fixture, so that TEST_P runs once for each key sequence.
class HeldKeyTest : public MouseModesTest, public ::testing::WithParamInterface<HeldKeyCase> {};

// A key held down repeats; however the window system reports the repeats,
// the step grows until the key is really let go.
TEST_P(HeldKeyTest, TheCoordCursorAcceleratesUntilTheKeyIsLetGo)
{
    const HeldKeyCase c = GetParam();
    QTest::mouseClick(&bar().button(kCoordCursorButton), Qt::LeftButton);
    const QPoint start = areaPoint(0.5, 0.5);
    QTest::mouseMove(&area(), start);
    for (const KeyEventRow& row : c.events) {
        // Built by hand, because the test needs to set the repeat mark and the timestamp itself.
        // sendEvent() delivers at once, so an event on the stack is enough.
        QKeyEvent event(row.type, Qt::Key_Right, Qt::NoModifier, QString(), row.autoRepeat);
        event.setTimestamp(row.time);
        QApplication::sendEvent(&area(), &event);
    }
    const QPoint moved = start + QPoint(c.moved, 0);
    EXPECT_EQ(status(), coordFormat("At point (%X, %Y)", {pixelToWorldX(moved.x()), pixelToWorldY(moved.y())}));
}

constexpr auto kDown = QEvent::KeyPress;
constexpr auto kUp = QEvent::KeyRelease;

// The first three rows describe the same hold, a press and two repeats, in three ways, and each
// must give 1 + 3 + 5 = 9. In the last row the release at 150 is real, so the press at 400 moves 1
// again: 1 + 3 + 1 = 5. The names become part of the test names and so must be unique and purely
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Shell, HeldKeyTest,
    ::testing::Values(
        HeldKeyCase{"RepeatsAsPressesOnly", {{kDown, 100, false}, {kDown, 133, true}, {kDown, 166, true}}, 9},
        HeldKeyCase{"RepeatReleasesMarked",
                    {{kDown, 100, false}, {kUp, 133, true}, {kDown, 133, true}, {kUp, 166, true}, {kDown, 166, true}},
                    9},
        HeldKeyCase{"RepeatReleasesUnmarked",
                    {{kDown, 100, false}, {kUp, 133, false}, {kDown, 133, false}, {kUp, 166, false}, {kDown, 166, false}},
                    9},
        HeldKeyCase{"LetGoStartsAgainAtOne",
                    {{kDown, 100, false}, {kDown, 133, true}, {kUp, 150, false}, {kDown, 400, false}},
                    1 + 3 + 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The same item switches both ways, so the second trigger has to undo the first.
TEST_F(MouseModesTest, TheCoordCursorMenuItemTurnsTheCursorOnAndOff)
{
    QAction* item = window().mainMenu().action(5600);
    item->trigger();
    EXPECT_EQ(window().mouseMode(), MouseMode::CoordCursor);
    item->trigger();
    EXPECT_EQ(window().mouseMode(), MouseMode::None);
}

TEST_F(MouseModesTest, ZoomAndDefaultGridButtons)
{
    const double width = gridView.right - gridView.left;
    QTest::mouseClick(&bar().button(kZoomInButton), Qt::LeftButton);
    QCoreApplication::processEvents();  // the zoom is a posted command
    // Zooming in halves the visible width; the tolerance allows for rounding in the arithmetic.
    EXPECT_NEAR(gridView.right - gridView.left, width / 2, 1e-9);

    QTest::mouseClick(&bar().button(kDefaultGridButton), Qt::LeftButton);
    // Compared exactly, because the reset restores the default constants and doesn't calculate
    // back from the zoomed range.
    EXPECT_EQ(gridView.left, kDefaultLeft);
    EXPECT_EQ(gridView.right, kDefaultRight);
    EXPECT_EQ(status().rfind("Range reset: (-8.0, ", 0), 0u) << status();
}

}  // namespace
}  // namespace curvessa
