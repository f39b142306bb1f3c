// The Point menu in the window: Point Evaluate, the coordinate display, the
// initial-value pick driven with the mouse, annotation placement and the
// variables panel.

#include "shell_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolTip>

#include "expr/variable_texts.h"
#include "grid/colour_table.h"
#include "grid/grid_view.h"
#include "grid/labels.h"
#include "grid/number_format.h"
#include "platform/graphing_controls.h"
#include "platform/pending_update.h"
#include "plot/point_marks.h"
#include "queue/enter_equation.h"
#include "queue/redraw_queue.h"
#include "shell/initial_values_dialog.h"
#include "shell/main_menu.h"
#include "shell/point_evaluate_dialog.h"
#include "shell/printout_panel.h"
#include "shell/variables_panel.h"

namespace curvessa {
namespace {

// Drives the graph window with mouse and key events and reads the outcome from the status line,
// the edit field, the queue and the picture. Tests that expect whole-number coordinates call
// pixelUnits() first, after which world() turns a world point into the pixel to click. A pick
// begins with startPick(), goes on with one or more clicks, and ends with the mouse mode back at
// None. Dialogs and warning boxes hold up the call that opens them, so their answers are arranged
// beforehand.
class PointToolsTest : public ShellTest {
protected:
    GraphWindow& area() { return window().graphWindow(); }

    // One world unit per pixel, the origin at the area's lower-left corner,
    // so that every pixel's world point is a whole number.
    static void pixelUnits()
    {
        // The range is written straight into the shared grid, with no redraw. In an area 400
        // pixels wide it runs from 0 to 400, so the pixel 10 to the right of the left edge is x =
        // 10.
        gridView.left = 0;
        gridView.right = gridView.areaRight - gridView.areaLeft;
        gridView.bottom = 0;
        gridView.top = gridView.areaBottom - gridView.areaTop;
    }
    // Pixel rows count downwards and world y upwards, hence the subtraction: world(10, 20) lies 10
    // right of the lower-left corner and 20 above it.
    static QPoint world(int x, int y) { return {gridView.areaLeft + x, gridView.areaBottom - y}; }

    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        // The pointer travels to the place before the button goes down, as it does with a real
        // mouse, so modes that follow the pointer have seen the position.
        QTest::mouseMove(&area(), at);
        QTest::mousePress(&area(), button, Qt::NoModifier, at);
        QTest::mouseRelease(&area(), button, Qt::NoModifier, at);
    }
    void startPick(const std::string& equation)
    {
        // The pick works on the equation in the edit field, so the text has to be there before the
        // command.
        editField().setText(QString::fromStdString(equation));
        window().dispatchCommand(kSetInitialValueCommand);
    }
};

// --- The initial-value pick ---------------------------------------------------

TEST_F(PointToolsTest, APickWritesTheBlockForEachOrder)
{
    pixelUnits();
    struct Case {
        const char* equation;
        const char* second;  // typed into "Set Initial Values"
        const char* third;
        const char* block;
    };
    // The block holds the clicked point, then the slope, then the typed values. From (10, 20) to
    // (30, 30) the slope is (30 - 20) / (30 - 10) = 0.5. The second row shows an old block
    // replaced while the remark after it stays; the last shows typed expressions written as
    // numbers, -1/4 as -0.25.
    const Case cases[] = {
        {"dx = x - t", "", "", "dx = x - t {10, 20}"},
        {"d2x = -x {0, 1, 0} 'spring", "", "", "d2x = -x {10, 20, 0.5} 'spring"},
        {"d3x = x", "2", "", "d3x = x {10, 20, 0.5, 2}"},
        {"d4x = -x", "p", "-1/4", "d4x = -x {10, 20, 0.5, 3.14, -0.25}"},
    };
    for (const Case& c : cases) {
        startPick(c.equation);
        EXPECT_EQ(window().mouseMode(), MouseMode::InitialValue) << c.equation;
        EXPECT_EQ(window().mainMenu().messageMenuShown(), MessageMenuId::SetInitialValue);
        QTest::mouseMove(&area(), world(10, 20));
        EXPECT_EQ(status(), "At point (10.0, 20.0)");
        // Only the third and fourth orders have a text here and open the dialog. It appears during
        // the second click, so the answer is prepared before either click is made.
        if (*c.second) {
            whenOpen<InitialValuesDialog>([c](InitialValuesDialog& d) {
                // The third field is open for the fourth order alone.
                EXPECT_EQ(d.thirdField().isEnabled(), *c.third != 0);
                d.secondField().setText(QString::fromUtf8(c.second));
                d.thirdField().setText(QString::fromUtf8(c.third));
                d.accept();
            });
        }
        click(world(10, 20));
        // First-order equations are done after one click, having no slope to pick. rfind with
        // position 0 tests just the start of the text, so "d2x" does not match.
        if (std::string(c.equation).rfind("dx", 0) != 0) {
            EXPECT_EQ(window().mouseMode(), MouseMode::InitialSlope) << c.equation;
            QTest::mouseMove(&area(), world(30, 30));
            EXPECT_EQ(status(), "IV point (10.0, 20.0) slope = 0.5");
            click(world(30, 30));
        }
        EXPECT_EQ(window().mouseMode(), MouseMode::None) << c.equation;
        EXPECT_FALSE(window().mainMenu().messageMenuShown());
        EXPECT_EQ(editField().text().toStdString(), c.block);
    }
}

TEST_F(PointToolsTest, TheSlopeLineLeavesOnlyTheFirstPointsDot)
{
    pixelUnits();
    startPick("d2x = -x");
    const QImage before = area().picture().copy();
    click(world(40, 40));
    const QColor dot = area().picture().pixelColor(world(40, 40));
    // Twenty moves, ending at (193, 102). Every one redraws the line from the first point, so a
    // line that was not removed would remain in the picture compared below.
    for (int i = 0; i < 20; ++i) QTest::mouseMove(&area(), world(60 + 7 * i, 45 + 3 * i));
    EXPECT_NE(area().picture(), before);
    // A slope of (10 - 40) / (100 - 40) = -0.5, which a second-order equation accepts at once,
    // ending the pick.
    click(world(100, 10));
    EXPECT_EQ(window().mouseMode(), MouseMode::None);
    QImage after = area().picture().copy();
    // The dot is the one change meant to stay. With its pixel set back, the rest must equal the
    // picture from before the first click.
    after.setPixelColor(world(40, 40), before.pixelColor(world(40, 40)));
    EXPECT_EQ(after, before) << "the band removed itself";
    EXPECT_EQ(dot, QColor(128, 128, 128)) << "the dot on the gray scheme";
}

TEST_F(PointToolsTest, AVerticalSlopeKeepsThePhaseAndCancelStartsItOver)
{
    pixelUnits();
    startPick("d3x = x");
    click(world(50, 50));
    // Same x as the first point, so the run is 0 and the click is not taken.
    click(world(50, 80));
    EXPECT_EQ(window().mouseMode(), MouseMode::InitialSlope) << "a vertical line has no slope";
    EXPECT_EQ(editField().text().toStdString(), "d3x = x");

    whenOpen<InitialValuesDialog>([](InitialValuesDialog& d) { d.reject(); });
    // This line has slope 1, so the dialog opens, and it is the dialog's Cancel that refuses the
    // click.
    click(world(60, 60));
    EXPECT_EQ(window().mouseMode(), MouseMode::InitialSlope) << "Cancel starts the slope phase over";
    EXPECT_EQ(editField().text().toStdString(), "d3x = x");

    // A refused entry keeps the dialog open; the next one is taken.
    whenOpen<InitialValuesDialog>([](InitialValuesDialog& d) {
        d.secondField().setText(QStringLiteral("1/0"));
        d.accept();
        // Checked between the two accept() calls, because after the second one the dialog is
        // closed in any case.
        EXPECT_TRUE(d.isVisible());
        d.secondField().setText(QStringLiteral("3"));
        d.accept();
    });
    click(world(70, 70));
    EXPECT_EQ(window().mouseMode(), MouseMode::None);
    // The first point is still (50, 50) after the vertical line and the Cancel. The slope comes
    // from the last click: (70 - 50) / (70 - 50) = 1.
    EXPECT_EQ(editField().text().toStdString(), "d3x = x {50, 50, 1, 3}");

    // Escape ends a pick without a block.
    startPick("d2x = x");
    // One click is enough to reach the slope phase, so Escape is tried with a point already
    // picked.
    click(world(5, 5));
    QTest::keyClick(&area(), Qt::Key_Escape);
    EXPECT_EQ(window().mouseMode(), MouseMode::None);
    EXPECT_EQ(editField().text().toStdString(), "d2x = x");
}

TEST_F(PointToolsTest, PicksAtTheEdgesAndOutsideGiveBlocksThatReadBack)
{
    // The right and bottom edges lie just outside the area, so its last pixel is at right - 1,
    // bottom - 1. The ordinary range is kept here, with no pixelUnits(), so the blocks have to
    // carry whatever numbers these pixels give.
    const PixelRect r = gridView.areaRect;
    const QPoint places[] = {{r.left, r.top},         {r.right - 1, r.bottom - 1}, {r.left - 40, r.top - 40},
                             {r.right + 40, r.bottom + 40}, {0, 0},                 {r.left, r.bottom - 1}};
    for (const QPoint p : places) {
        startPick("d2x = -x");
        click(p);
        // Five pixels in from the left edge, a column none of the places uses, so the line is not
        // vertical and this click can end the pick.
        click(QPoint(r.left + 5, (r.top + r.bottom) / 2));
        EXPECT_EQ(window().mouseMode(), MouseMode::None) << p.x() << "," << p.y();
        const std::string text = editField().text().toStdString();
        // The block was made by the program, and entering it again shows that the parser takes the
        // numbers as written: one set of initial values, no error.
        EXPECT_EQ(enterEquation(text), 0) << text;
        EXPECT_EQ(redrawQueue.head()->initialValues.size(), 1u) << text;
    }
}

// --- The coordinate display ---------------------------------------------------

TEST_F(PointToolsTest, TheCoordinateCursorShowsThePointUnderThePixel)
{
    pixelUnits();
    // The number of decimals is not worked out again when pixelUnits() writes the range, so it is
    // asked for here. At one unit per pixel none are needed, where the picks above, without this
    // call, show "(10.0, 20.0)".
    updateCoordPrecision();
    QTest::mouseClick(&bar().button(kCoordCursorButton), Qt::LeftButton);
    QTest::mouseMove(&area(), world(0, 0));
    EXPECT_EQ(status(), "At point (0, 0)");
    QTest::mouseMove(&area(), world(120, 35));
    EXPECT_EQ(status(), "At point (120, 35)") << "decimals as one pixel needs";
    QTest::keyClick(&area(), Qt::Key_Escape);
}

// --- Points of interest ------------------------------------------------------

// The menu item marks the points of the graph on screen, lists them, labels
// the one under the pointer and lends its point to the coordinate cursor; a
// zoom finds them again, and the item again takes them away.
TEST_F(PointToolsTest, PointsOfInterestAreMarkedListedLabelledAndSnappedTo)
{
    typeAndGraph("y = x^2 - 4");
    const Equation& e = *redrawQueue.head();
    const PixelPoint root = worldToPixel(2, 0);
    const QImage before = area().picture().copy();
    const double scale = before.devicePixelRatio();
    // Looks three pixels to the right of the root, where the ring passes, scaled from the
    // program's pixels to those of the picture.
    const auto ringPixel = [&](const QImage& image) {
        return pixelIs(image, static_cast<int>((root.x + 3) * scale), static_cast<int>(root.y * scale),
                       tableColour(e.color));
    };
    // Shows that the curve itself does not colour this pixel, so that a hit later on can only be
    // the ring.
    EXPECT_FALSE(ringPixel(before));

    QAction* item = window().mainMenu().action(kPointsOfInterestCommand);
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(ringPixel(area().picture()));
    const std::vector<std::string> lines = window().printout().lines();
    EXPECT_NE(std::ranges::find(lines, "Root of y = x^2 - 4 at x = 2"), lines.end());
    EXPECT_NE(std::ranges::find(lines, "Minimum of y = x^2 - 4 at x = 0, y = -4"), lines.end());

    // Slightly off the root, yet near enough to get its label.
    QTest::mouseMove(&area(), QPoint(root.x + 2, root.y - 1));
    EXPECT_EQ(QToolTip::text().toStdString(), "Root (2, 0)");
    QTest::mouseMove(&area(), QPoint(root.x + 20, root.y - 20));
    // A tooltip fades some time after the pointer has left, so the test waits for it.
    QTRY_VERIFY(!QToolTip::isVisible());

    QTest::mouseClick(&bar().button(kCoordCursorButton), Qt::LeftButton);
    QTest::mouseMove(&area(), QPoint(root.x - 3, root.y + 2));
    // The pointer is three pixels left of the root and two below, but the display gives the exact
    // point: the cursor has snapped to it.
    EXPECT_EQ(status(), "At point (2, 0): root of y = x^2 - 4");
    QTest::keyClick(&area(), Qt::Key_Escape);

    // Zoomed in, the points are found again for the new range.
    const std::size_t listed = window().printout().lines().size();
    QTest::mouseClick(&bar().button(kZoomInButton), Qt::LeftButton);
    // The zoom has to finish, with no update pending and the graphing idle, before the redraw is
    // asked for.
    QTRY_VERIFY(pendingUpdate == 0 && graphingState == kGraphingIdle);
    QTest::mouseClick(&bar().button(kRedrawAllButton), Qt::LeftButton);
    QTRY_VERIFY(window().printout().lines().size() > listed);
    // Exactly the 31 characters up to the minus sign are compared; the numbers after it depend on
    // the zoomed range.
    EXPECT_EQ(window().printout().lines()[listed].substr(0, 31), "Points of interest for x from -");

    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(ringPixel(area().picture()));
}

// --- Annotation placement -----------------------------------------------------

TEST_F(PointToolsTest, AnAnnotationGoesWhereTheClickIs)
{
    pixelUnits();
    ASSERT_TRUE(addAnnotation(0, 0, "peak"));
    window().startAnnotationPlacement(0, true);
    EXPECT_EQ(window().mouseMode(), MouseMode::Annotation);
    EXPECT_EQ(window().mainMenu().messageMenuShown(), MessageMenuId::Annotate);
    QTest::mouseMove(&area(), world(70, 90));
    EXPECT_EQ(status(), "At point (70.0, 90.0)");
    // Copied after the pointer has moved, so that only the click can account for a difference.
    const QImage before = area().picture().copy();
    click(world(70, 90));
    EXPECT_EQ(window().mouseMode(), MouseMode::None);
    // The annotation was added at (0, 0); the click replaces that with the world point under the
    // pointer.
    EXPECT_EQ(graphLabels.annotations[0].x, 70);
    EXPECT_EQ(graphLabels.annotations[0].y, 90);
    EXPECT_NE(area().picture(), before) << "a new annotation is drawn at once";

    // One annotation exists, so index 5 names none and no placement begins.
    window().startAnnotationPlacement(5, false);
    EXPECT_EQ(window().mouseMode(), MouseMode::None) << "no such annotation";
}

// --- Point Evaluate -----------------------------------------------------------

TEST_F(PointToolsTest, PointEvaluateCalculatesForTheEquationInTheEditField)
{
    typeAndGraph("r = 2 sin(3t)");
    typeAndGraph("y = x^2");
    // y = x^2 was graphed last and is the current one, so the edit field is set to the other
    // equation to see which of them the dialog takes.
    editField().setText(QStringLiteral("r = 2 sin(3t)"));
    std::string result;
    std::string letter;
    whenOpen<PointEvaluateDialog>([&](PointEvaluateDialog& d) {
        letter = d.findChildren<QLabel*>().at(1)->text().toStdString();
        d.valueField().setText(QStringLiteral("1/6"));
        d.degrees().setChecked(true);
        d.timesPi().setChecked(true);
        d.calculate();
        result = d.result().text().toStdString();
        // The value stays selected after a calculation, so typing the next one replaces it.
        EXPECT_EQ(d.valueField().selectedText(), QStringLiteral("1/6"));
        d.reject();
    });
    window().dispatchCommand(kEvaluateCommand);
    EXPECT_EQ(letter, "t");
    EXPECT_EQ(redrawQueue.head()->text, "r = 2 sin(3t)") << "the edit field's equation became current";
    EXPECT_EQ(bar().combobox().itemText(0).toStdString(), "r = 2 sin(3t)");
    // The typed 1/6 is multiplied by pi for one box and by kDegree for the other, giving t = kPi /
    // 6 * kDegree. The equation then takes the sine of three times that.
    EXPECT_EQ(result, coordFormat("At t = %X: r = %Y", {kPi / 6 * kDegree, 2 * std::sin(3 * kPi / 6 * kDegree)}));
}

TEST_F(PointToolsTest, PointEvaluateRefusesBadValuesWithoutChangingTheResult)
{
    typeAndGraph("y = x^2");
    // Among these are a division by zero, an empty text, unclosed brackets, a number beyond the
    // range of a double, and a family variable in place of a constant.
    const char* const values[] = {"1/0", "", "{", "((2", "1e999", "\x01\x7f\xc3\xa9", "a"};
    std::vector<std::string> warnings;
    std::string result;
    whenOpen<PointEvaluateDialog>([&](PointEvaluateDialog& d) {
        d.valueField().setText(QStringLiteral("2"));
        // A good value first, so that there is a result for the refused ones to leave unchanged.
        d.calculate();
        result = d.result().text().toStdString();
        for (const char* value : values) {
            d.valueField().setText(QString::fromUtf8(value));
            BoxSeen seen;
            answerNextBox(seen, QMessageBox::Ok);
            d.calculate();
            warnings.push_back(seen.text);
            EXPECT_EQ(d.result().text().toStdString(), result) << value;
        }
        // Eleven characters typed, ten read.
        d.valueField().setText(QStringLiteral("12345678901"));
        d.calculate();
        // The ten digits read are 1234567890, or 1.23x10^9, whose square is about 1.52x10^18. Had
        // the eleventh been read, the exponent of x would be 10.
        EXPECT_EQ(d.result().text().toStdString(), "At x = 1.23x10^9: y = 1.52x10^18");
        d.reject();
    });
    window().dispatchCommand(kEvaluateCommand);
    EXPECT_EQ(result, "At x = 2.0: y = 4.0");
    // Stops here if a warning is missing, before the list is indexed.
    ASSERT_EQ(warnings.size(), std::size(values));
    EXPECT_EQ(warnings[0], "This expression does not evaluate to a constant: 1/0");
    EXPECT_EQ(warnings[5], "This expression does not evaluate to a constant: \x01\x7f\xc3\xa9");
}

TEST_F(PointToolsTest, PointEvaluateDoesNotOpenForAnEquationWithoutInitialValues)
{
    typeAndGraph("dx = x {0, 1}");
    // Only the equation without a block is in the edit field. The one with initial values, graphed
    // before it, must not be evaluated in its place.
    enterEquation("dx = x");
    editField().setText(QStringLiteral("dx = x"));
    BoxSeen seen;
    answerNextBox(seen, QMessageBox::Ok);
    window().dispatchCommand(kEvaluateCommand);
    QTest::qWait(20);
    EXPECT_EQ(seen.text, "Can't evaluate a point for this type of graph.");
}

// --- The variables panel ------------------------------------------------------

TEST(VariablesPanelPlace, BesideTheClientAreaWhereThereIsRoom)
{
    // The panel is placed as if 100 wide, one pixel more than its size, which decides the second
    // case: 100 - 100 = 0 still fits.
    const QSize panel(99, 240);  // given 100 pixels
    struct Case {
        QRect client;
        int screenWidth;
        QPoint place;
    };
    // In the first row x = 300 - 100 and y = 100 + (400 - 240) / 2 = 180. In the fourth the right
    // side has 1150 - 1080 = 70 pixels, too few, so the panel ends at the screen's edge: 1150 -
    // 100 = 1050. In the last, half of 101 - 240 = -139 is expected as -70, where division towards
    // zero would give -69.
    const Case cases[] = {
        {{300, 100, 600, 400}, 1280, {200, 180}},   // left of it
        {{100, 100, 600, 400}, 1280, {0, 180}},     // just fits on the left
        {{80, 100, 600, 400}, 1280, {680, 180}},    // no room left, more on the right
        {{40, 100, 1040, 400}, 1150, {1050, 180}},  // more on the right, but not enough: at the screen's edge
        {{60, 100, 1180, 400}, 1280, {0, 180}},     // more on the left: at the screen's left edge
        {{80, 0, 600, 101}, 1280, {680, -70}},      // centred vertically, even above the screen
    };
    for (const Case& c : cases)
        EXPECT_EQ(variablesPanelPlace(c.client, panel, c.screenWidth), c.place) << c.client.x() << "," << c.client.width();
}

TEST_F(PointToolsTest, UpdateRewritesTheFamilyAndTheUpToDateOneMovesToTheFront)
{
    typeAndGraph("y = a x^2 {a: 1,3,1}");
    window().dispatchCommand(kVariablesPanelCommand);
    VariablesPanel* panel = window().variablesPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->field(0).text(), QStringLiteral("1"));
    panel->field(0).setText(QStringLiteral("2"));
    panel->field(1).setText(QStringLiteral("4"));
    panel->update();
    // The changed family is a new equation in front, and the old one stays in the queue behind it.
    ASSERT_EQ(redrawQueue.count(), 2);
    EXPECT_EQ(redrawQueue.head()->text, "y = a x^2 {a: 2,4,1}");
    EXPECT_TRUE(redrawQueue.head()->flags & kOnScreen);

    typeAndGraph("y = x");
    panel->update();
    // Two families and y = x. The fields did not change, so this update moved the matching family
    // forward and added nothing.
    EXPECT_EQ(redrawQueue.count(), 3);
    EXPECT_EQ(redrawQueue.head()->text, "y = a x^2 {a: 2,4,1}");
    EXPECT_EQ(bar().combobox().itemText(0).toStdString(), "y = a x^2 {a: 2,4,1}");

    // While it is open the analysis reads its fields.
    panel->field(3).setText(QStringLiteral("7"));
    // The equation has no block of its own, so b comes from the open panel. It is the fourth in
    // the queue, the count that the refused update below must leave alone.
    typeAndGraph("y = b");
    EXPECT_EQ(redrawQueue.head()->bValue, 7);

    // A field that is no constant: its warning, and nothing changes.
    panel->field(2).setText(QStringLiteral("(("));
    BoxSeen seen;
    answerNextBox(seen, QMessageBox::Ok);
    panel->update();
    EXPECT_EQ(seen.text, "This expression does not evaluate to a constant: ((");
    EXPECT_EQ(redrawQueue.count(), 4);

    // Closed, it leaves its texts for the next opening.
    panel->close();
    // Deferred deletions are not run by ordinary event processing at this level, so they are
    // delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window().variablesPanel(), nullptr);
    // The text is kept as typed, even though the update refused it as no constant.
    EXPECT_EQ(variableTexts.aStepText, "((");
    EXPECT_EQ(currentVariableTexts().bText, "7");
    window().dispatchCommand(kVariablesPanelCommand);
    ASSERT_NE(window().variablesPanel(), nullptr);
    EXPECT_EQ(window().variablesPanel()->field(2).text(), QStringLiteral("(("));

    // Escape closes it as Close does.
    window().variablesPanel()->field(1).setText(QStringLiteral("9"));
    // The key goes to the field, where the focus would be while typing, and must still reach the
    // panel.
    QTest::keyClick(&window().variablesPanel()->field(1), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window().variablesPanel(), nullptr);
    EXPECT_EQ(variableTexts.aToText, "9");
}

}  // namespace
}  // namespace curvessa
