// The desktop's ways in: the usual shortcuts, the wheel that zooms about the
// pointer and the middle-button drag that pans.

#include "shell_fixture.h"

#include <QAction>
#include <QWheelEvent>

#include "grid/grid_view.h"
#include "shell/desktop_shortcuts.h"
#include "shell/file_dialogs.h"
#include "shell/main_menu.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

// Counts what the shortcuts ask for and opens nothing.
class CountingDialogs final : public FileDialogs {
public:
    // No choice comes back, so the counter is the one trace a test has that the command reached
    // the dialog.
    std::optional<OpenChoice> chooseOpenFile(QWidget&) override
    {
        ++opens;
        return std::nullopt;
    }
    std::optional<SaveMode> chooseSaveFile(QWidget&) override
    {
        ++saves;
        return std::nullopt;
    }
    // Discard lets Ctrl+Q close the window with an unsaved graph in the queue and no question put
    // to the user.
    ExitAnswer askSaveBeforeExit(QWidget&) override { return ExitAnswer::Discard; }
    int opens = 0;
    int saves = 0;
};

class DesktopTest : public ShellTest {
protected:
    GraphWindow& graph() { return window().graphWindow(); }

    // Sends one wheel event straight to the graph window, with the position in that widget's own
    // pixels. Qt counts the angle in eighths of a degree, so 120 is one notch of a usual wheel and
    // 60 half a notch. The events are processed before returning, so that a redraw queued by the
    // zoom is done when the test looks.
    void turnWheel(int angle, QPoint at)
    {
        QWheelEvent event(at, graph().mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&graph(), &event);
        QCoreApplication::processEvents();
    }

    // The defaulted comparison is exact on all four doubles, so a range that merely drifted by
    // rounding counts as moved.
    struct Range {
        double left, right, bottom, top;
        bool operator==(const Range&) const = default;
    };
    static Range range() { return {gridView.left, gridView.right, gridView.bottom, gridView.top}; }

    // Turns fractions of the graph area into a whole pixel, measured from its left top corner,
    // with fy growing downwards. In an area 400 pixels wide that starts at 50, fx = 0.25 gives 50
    // + 100 = 150.
    QPoint areaPoint(double fx, double fy) const
    {
        return {gridView.areaLeft + int(fx * (gridView.areaRight - gridView.areaLeft)),
                gridView.areaTop + int(fy * (gridView.areaBottom - gridView.areaTop))};
    }

    CountingDialogs dialogs;
    // Declared after the dialogs it refers to, so it is built after them and destroyed before
    // them.
    ScopedFileDialogs scopedDialogs{dialogs};
};

TEST_F(DesktopTest, TheUsualKeysSitOnTheirMenuItems)
{
    const std::pair<int, QKeySequence> items[] = {
        {kOpenListCommand, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {kSaveListCommand, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {kPrintCommand, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {kExitCommand, QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {kNewListCommand, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {kSaveAsCommand, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {kUndoCommand, QKeySequence(Qt::CTRL | Qt::Key_Z)},
    };
    for (const auto& [id, key] : items) {
        SCOPED_TRACE(id);
        // An item may carry further shortcuts, so the key need only be among them.
        EXPECT_TRUE(window().mainMenu().action(id)->shortcuts().contains(key));
    }
    // No key is given twice, nor to a menu item of another command.
    QList<QKeySequence> seen;
    // Commands without a key in the table above are here too, so that a clash with one of theirs
    // also shows.
    for (const int id : {kOpenListCommand, kSaveListCommand, kSaveSetupCommand, kPrintCommand, kPrinterSetupCommand,
                         kExitCommand, kScaleCommand, kHelpContentsCommand, kOperatorTableCommand, kHelpSearchCommand,
                         kNewListCommand, kSaveAsCommand, kUndoCommand})
        for (const QKeySequence& key : window().mainMenu().action(id)->shortcuts()) {
            EXPECT_FALSE(seen.contains(key)) << key.toString().toStdString();
            seen.append(key);
        }
}

TEST_F(DesktopTest, ShortcutsRunTheirCommands)
{
    // Qt runs a window's shortcuts only while that window is active, so without activation the key
    // presses below would prove nothing.
    if (!QTest::qWaitForWindowActive(&window())) GTEST_SKIP() << "this platform does not activate windows";
    // The keys go to the edit field, where the user's focus usually is, so the shortcuts have to
    // work although the field handles keys of its own.
    QTest::keyClick(&editField(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(dialogs.opens, 1);
    QTest::keyClick(&editField(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogs.saves, 1);
    QTest::keyClick(&editField(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialogs.saves, 2);

    // Ctrl+N empties the queue; Ctrl+Z undoes the typing in the field while
    // there is some, then the New.
    typeAndGraph("y = x");
    QTest::keyClick(&editField(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(redrawQueue.count(), 0);
    // The typed letter gives the field an undo step of its own. The first Ctrl+Z must use that one
    // up and leave the emptied queue as it is.
    QTest::keyClicks(&editField(), QStringLiteral("y"));
    QTest::keyClick(&editField(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(redrawQueue.count(), 0);
    while (editField().isUndoAvailable()) editField().undo();
    // With the field's history used up, the same key now reaches the window's Undo, which brings
    // back the equation that New removed.
    QTest::keyClick(&editField(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(redrawQueue.count(), 1);
    EXPECT_EQ(redrawQueue.head()->text, "y = x");

    const Range before = range();
    QTest::keyClick(&editField(), Qt::Key_Minus, Qt::ControlModifier);
    // Zooming out multiplies the width by the scale factor of 2 and zooming in divides it again: a
    // width of 20 becomes 40, then 20.
    EXPECT_DOUBLE_EQ(gridView.right - gridView.left, 2 * (before.right - before.left));
    QTest::keyClick(&editField(), Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(gridView.right - gridView.left, before.right - before.left);

    // This comes last because it closes the window that the other keys need.
    QTest::keyClick(&editField(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window().isVisible());
}

TEST_F(DesktopTest, TheWheelZoomsAboutThePointer)
{
    typeAndGraph("y = x^2");
    // The point lies off the centre on purpose: at the centre, a zoom about the middle of the area
    // would pass as well.
    const QPoint at = areaPoint(0.25, 0.7);
    const double x = pixelToWorldX(at.x());
    const double y = pixelToWorldY(at.y());
    const double width = gridView.right - gridView.left;

    turnWheel(120, at);  // one notch away from the user: zoom in by the scale factor
    EXPECT_DOUBLE_EQ(gridView.right - gridView.left, width / 2);
    // The world point that was under the pointer must still fall on the same pixel in the new
    // range.
    const PixelPoint stays = worldToPixel(x, y);
    EXPECT_EQ(stays.x, at.x());
    EXPECT_EQ(stays.y, at.y());
    // Redrawn through the queue as Zoom does: AutoRedraw draws the newest graph again.
    EXPECT_TRUE(redrawQueue.head()->flags & kOnScreen);

    // Half notches add up to one.
    turnWheel(-60, at);
    // The first half notch is kept but moves nothing. The range changes when the sum reaches -120,
    // so the width is still halved here.
    EXPECT_DOUBLE_EQ(gridView.right - gridView.left, width / 2);
    turnWheel(-60, at);
    EXPECT_DOUBLE_EQ(gridView.right - gridView.left, width);
    // Halving and doubling the range may leave rounding errors, so the tolerance goes with the
    // width: 2e-11 for a width of 20.
    EXPECT_NEAR(pixelToWorldX(at.x()), x, 1e-12 * width);
    EXPECT_NEAR(pixelToWorldY(at.y()), y, 1e-12 * width);
}

TEST_F(DesktopTest, TheWheelLeavesTheRangeAloneWhereItMayNotMoveIt)
{
    const Range before = range();
    turnWheel(120, QPoint(gridView.areaRight + 1, gridView.areaTop + 5));  // beside the graph area
    EXPECT_EQ(range(), before);

    window().mainMenu().action(kCoordCursorCommand)->trigger();  // the coordinate cursor holds the mouse
    // The point is inside the area, so nothing but the cursor's mode can keep the wheel from
    // zooming.
    turnWheel(120, areaPoint(0.5, 0.5));
    EXPECT_EQ(range(), before);
}

TEST_F(DesktopTest, AMiddleDragPansByTheDraggedAmount)
{
    typeAndGraph("y = sin x");
    const QPoint from = areaPoint(0.3, 0.3);
    const QPoint to = areaPoint(0.6, 0.8);
    const double x = pixelToWorldX(from.x());
    const double y = pixelToWorldY(from.y());
    const double width = gridView.right - gridView.left;
    const double height = gridView.top - gridView.bottom;

    QTest::mousePress(&graph(), Qt::MiddleButton, Qt::NoModifier, from);
    // The move stops half way, so the release has to pan by its own position and not by the last
    // move.
    QTest::mouseMove(&graph(), (from + to) / 2);
    QTest::mouseRelease(&graph(), Qt::MiddleButton, Qt::NoModifier, to);
    QCoreApplication::processEvents();

    // The point that was grabbed must end under the release. Dragging right by 0.3 of a range 20
    // wide lowers its left edge by about 6.
    const PixelPoint moved = worldToPixel(x, y);
    EXPECT_EQ(moved.x, to.x());
    EXPECT_EQ(moved.y, to.y());
    // Panning shifts both edges of an axis alike, so the width and height stay, up to rounding.
    EXPECT_NEAR(gridView.right - gridView.left, width, 1e-12 * width);
    EXPECT_NEAR(gridView.top - gridView.bottom, height, 1e-12 * height);
    EXPECT_TRUE(redrawQueue.head()->flags & kOnScreen);
    EXPECT_EQ(window().mouseMode(), MouseMode::None);  // no range selection began
}

}  // namespace
}  // namespace curvessa
