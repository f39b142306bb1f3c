// Point Evaluate on every kind of equation, and the point tools of the
// graph area.

#include <gtest/gtest.h>

#include "plot/point_evaluation.h"
#include "plot/point_tools.h"
#include "plot_test_fixture.h"

namespace curvessa {
namespace {

// Checks evaluating an equation at a typed value and the tools that read world points and slopes
// from pixels. An equation is entered at the head of the queue, then the value's text and two unit
// flags go to calculatePoint, which returns an outcome and the text to show. A failed evaluation
// reaches the status line only through a separate report, while a value that is no constant raises
// its warning at once. The results depend on the shared graph area, world range and coordinate
// precision, so these are set before evaluating.
class PointEvaluation : public PlotTest {
protected:
    PointEvaluation()
    {
        // Both corners are inclusive, so the area is 640 by 480 pixels. The base constructor
        // worked out the precision before this area was set, hence the second call.
        setGraphArea(10, 10, 649, 489);
        updateCoordPrecision();
    }
};

TEST_F(PointEvaluation, EachKindAtItsValue)
{
    struct Case {
        const char* equation;
        const char* value;
        bool degrees;
        // Multiplies the value by pi, and combines with degrees: 1/6 with both flags is pi/6
        // degrees, about 0.00914 radians, shown as 0.01.
        bool timesPi;
        const char* result;
    };
    // A family is evaluated at its first member, so a = 2 gives y = 2.0 at x = 1. An undefined
    // result still counts as Done. The solution of dx = -x*x*x from 1 is 1/sqrt(1 + 2t), which is
    // 0.218 at t = 10.
    const Case cases[] = {
        {"y = x^2", "3", false, false, "At x = 3.0: y = 9.0"},
        {"r = 2 sin(3t)", "30", true, false, "At t = 0.52: r = 2.0"},
        {"r = 1", "0.5", false, true, "At t = 1.57: r = 1.0"},
        {"r = t", "1/6", true, true, "At t = 0.01: r = 0.01"},
        {"x = cos t; y = sin t {0, 2pi}", "0", false, false, "At t = 0: x = 1.0; y = 0"},
        {"x^2 + y^2 = 4", "0", false, false, "At x = 0: y = 2.0, -2.0"},
        {"dx = x {0, 1}", "1", false, false, "At t = 1.0: x = 2.72"},
        {"d2x = -x {0, 0, 1}", "p/2", false, false, "At t = 1.57: x = 1.0"},
        {"y = a x {a: 2, 5, 1}", "1", false, false, "At x = 1.0: y = 2.0"},
        {"y = b x + c", "2", false, false, "At x = 2.0: y = 3.0"},
        {"y = 10^200*10^200 - 10^200*10^200", "1", false, false, "At x = 1.0: y = undefined"},
        // A first trial that leaps past what the solution can carry is tried
        // again from the basic step: these solutions exist at the target.
        {"dx = -x*x*x {0, 1}", "10", false, false, "At t = 10.0: x = 0.22"},
        {"dx = x*x {0, -1}", "100", false, false, "At t = 100.0: x = -0.01"},
    };
    for (const Case& c : cases) {
        const Equation& e = enter(c.equation);
        // Stops the whole test at the first refused equation, before calculatePoint is called on
        // it.
        ASSERT_TRUE(canEvaluatePoint(e)) << c.equation;
        const PointResult r = calculatePoint(e, c.value, c.degrees, c.timesPi);
        EXPECT_EQ(r.outcome, PointOutcome::Done) << c.equation;
        EXPECT_EQ(r.text, c.result) << c.equation;
    }
    EXPECT_TRUE(ui.warnings.empty());
}

// With a world only 2 units wide a third decimal appears: 30 degrees is 0.5236 and shows as 0.524,
// where the 16-unit world gives 0.52.
TEST_F(PointEvaluation, TheValueShownIsTheConvertedOneAtTheGridsPrecision)
{
    setWorld(-1, 1, -1, 1);
    updateCoordPrecision();
    const Equation& e = enter("r = 2 sin(3t)");
    EXPECT_EQ(calculatePoint(e, "30", true, false).text, "At t = 0.524: r = 2.0");
    EXPECT_EQ(calculatePoint(e, "1/6", true, true).text, "At t = 0.009: r = 0.055");
}

TEST_F(PointEvaluation, FailuresSayWhyAndComputeNothing)
{
    struct Case {
        const char* equation;
        const char* value;
        PointOutcome outcome;
        const char* warning;  // the warning box, or "" for none
        const char* status;   // the last status text after the report, or "" for none
    };
    // 1e999 is too large for a double and is refused like 1/0. The solution of dx = x^2 from 1 is
    // 1/(1 - t), which ends at t = 1, short of 2. Targets before the start are followed backwards:
    // from -1, dx = x*x gives -1/(1 + t), which ends at t = -1.
    const Case cases[] = {
        {"y = x^2", "1/0", PointOutcome::NotConstant, "This expression does not evaluate to a constant: 1/0", ""},
        {"y = x^2", "a", PointOutcome::NotConstant, "This expression does not evaluate to a constant: a", ""},
        {"y = x^2", "", PointOutcome::NotConstant, "This expression does not evaluate to a constant: ", ""},
        {"y = x^2", "{", PointOutcome::NotConstant, "This expression does not evaluate to a constant: {", ""},
        {"y = x^2", "((2", PointOutcome::NotConstant, "This expression does not evaluate to a constant: ((2", ""},
        {"y = x^2", "1e999", PointOutcome::NotConstant, "This expression does not evaluate to a constant: 1e999", ""},
        {"y = 1/x", "0", PointOutcome::Error, "", "Division by zero at x=0."},
        {"y = sqrt(x)", "-1", PointOutcome::Error, "", "Can't raise a negative number to a fractional power. [x=-1.0]"},
        {"dx = x^2 {0, 1}", "2", PointOutcome::Error, "",
         "Lost accuracy in ODE approximation before reaching value. Solution might not exist."},
        // The first trial step overflows and shrinks to nothing: the solution ends before the target.
        {"dx = x*x {0, 1}", "1000", PointOutcome::Error, "",
         "Lost accuracy in ODE approximation before reaching value. Solution might not exist."},
        {"dx = x (1 - x/4) {0, -3.5}", "50", PointOutcome::Error, "",
         "Lost accuracy in ODE approximation before reaching value. Solution might not exist."},
        {"dx = x*x {0, -1}", "-1000", PointOutcome::Error, "",
         "Lost accuracy in ODE approximation before reaching value. Solution might not exist."},
    };
    for (const Case& c : cases) {
        const Equation& e = enter(c.equation);
        ui.warnings.clear();
        ui.statusTexts.clear();
        printout.lines.clear();
        // The warning about a value that is no constant must appear even with the option off, and
        // the option must be off again afterwards.
        settings.warnings = false;
        const PointResult r = calculatePoint(e, c.value, false, false);
        EXPECT_EQ(r.outcome, c.outcome) << c.equation << " at " << c.value;
        if (r.outcome == PointOutcome::Error) {
            EXPECT_EQ(r.text, "Error");
            reportPointError(r);
        }
        EXPECT_FALSE(settings.warnings) << "the option is restored";
        // Compares the whole list, so a second warning or an unexpected one fails too.
        EXPECT_EQ(ui.warnings, std::string(c.warning).empty() ? std::vector<std::string>{}
                                                              : std::vector<std::string>{c.warning})
            << c.equation << " at " << c.value;
        EXPECT_EQ(ui.statusTexts.empty() ? "" : ui.statusTexts.back().text, c.status) << c.equation;
    }
}

TEST_F(PointEvaluation, ADifferentialEquationWithoutInitialValuesIsRefused)
{
    EXPECT_FALSE(canEvaluatePoint(enter("dx = x")));
    EXPECT_TRUE(canEvaluatePoint(enter("dx = x {0, 1}")));
    EXPECT_TRUE(canEvaluatePoint(enter("y < x")));
}

TEST_F(PointEvaluation, OpeningAndResultsGoToThePrintoutWithTablesOn)
{
    settings.pointTables = true;
    const Equation& e = enter("y = x^2 'a parabola");
    // This old line is missing from the expected list below, which shows that opening an
    // evaluation empties the window first. The failed 1/0 adds no line.
    printout.lines = {"an old table"};
    beginPointEvaluation(e);
    calculatePoint(e, "2", false, false);
    calculatePoint(e, "1/0", false, false);
    EXPECT_EQ(printout.lines, (std::vector<std::string>{std::string(kProductBanner), "Point Evaluate:",
                                                        "y = x^2 'a parabola", "", "At x = 2.0: y = 4.0"}));
    EXPECT_EQ(ui.statusTexts.front(), (StatusRecord{"Point Evaluate: y = x^2 'a parabola", e.color}));
}

TEST_F(PointEvaluation, TheEditTextMakesItsEquationCurrent)
{
    enter("y = 1");
    enter("y = 2");
    enter("y = 3");
    // The newest equation is first, so y = 1 stands third and 3 is returned. The other two keep
    // their order behind it, and 0 means no match, with the queue's head unchanged.
    EXPECT_EQ(bringTextToFront("y = 1"), 3);
    EXPECT_EQ(redrawQueue.head()->text, "y = 1");
    EXPECT_EQ(combobox.items, (std::vector<std::string>{"y = 1", "y = 3", "y = 2"}));
    EXPECT_EQ(bringTextToFront("y = 9"), 0);
    EXPECT_EQ(redrawQueue.head()->text, "y = 1");
}

TEST_F(PointEvaluation, TheWorldPointUnderThePixel)
{
    // The area's corner pixels and the pixel of the origin, on 16 by 12 units.
    const PixelPoint origin = worldToPixel(0, 0);
    // Zero falls between two pixels: 8/16 of 639 steps is 319.5. The pixel chosen lies half a step
    // off, 0.0125 units, so 0.01 is shown rather than 0.
    showCursorPoint(origin.x, origin.y);
    showCursorPoint(10, 10);
    // One pixel short of the last column and row, 649 and 489, so the point stops a step of about
    // 0.025 before 8 and -6.
    showCursorPoint(648, 488);
    EXPECT_EQ(statusTexts(), (std::vector<std::string>{"At point (0.01, 0.01)", "At point (-8.0, 6.0)",
                                                       "At point (7.97, -5.97)"}));
}

TEST_F(PointEvaluation, SlopesFromTheFirstPoint)
{
    const PixelPoint p = worldToPixel(1, 2);
    // The first point is read back from its pixel rather than taken as (1, 2), so a second point
    // in the same column has exactly the same x.
    const double x0 = pixelToWorldX(p.x);
    const double y0 = pixelToWorldY(p.y);
    EXPECT_DOUBLE_EQ(slopeToPoint(x0, y0, p.x + 10, p.y - 10), (pixelToWorldY(p.y - 10) - y0) / (pixelToWorldX(p.x + 10) - x0));
    // Pixel rows grow downwards, so p.y - 5 lies above the first point and gives the positive
    // sentinel. A point below it, or the same point again, gives the negative one.
    EXPECT_EQ(slopeToPoint(x0, y0, p.x, p.y - 5), kUndefined);
    EXPECT_EQ(slopeToPoint(x0, y0, p.x, p.y + 5), -kUndefined);
    EXPECT_EQ(slopeToPoint(x0, y0, p.x, p.y), -kUndefined);
}

}  // namespace
}  // namespace curvessa
