// A parameter's preview and the values of its slider: the texts a position
// gives, the position a typed value gives, which letters may move, and a
// preview that leaves the queue, the traces, the list and the variables as
// they were, also when the user's next move stops it.

#include <gtest/gtest.h>

#include <cmath>

#include "../plot/plot_test_fixture.h"
#include "expr/evaluator.h"
#include "plot/point_evaluation.h"
#include "session/parameter_preview.h"
#include "session/slider_scale.h"
#include "session/variables_update.h"

namespace curvessa {
namespace {

TEST(SliderScale, PositionsTextsAndTypedValuesMeet)
{
    struct Case {
        const char* from;
        const char* to;
        int position;
        const char* text;       // what the field shows at the position
        double typed;           // a value typed into the field
        int typedPosition;      // where it puts the slider
    };
    const Case cases[] = {
        {"-10", "10", 0, "-10", -10, 0},
        {"-10", "10", 100, "0", 0.04, 100},
        {"-10", "10", 101, "0.1", 0.06, 101},
        {"-10", "10", 135, "3.5", 3.5, 135},
        {"-10", "10", 200, "10", 1e9, 200},     // beyond the end: the end
        {"-10", "10", 250, "10", -1e9, 0},      // a position beyond the end reads as the end
        {"1", "3", 1, "1.01", 2, 100},          // the family's range of a
        {"0", "1/3", 1, "0.001667", 1.0 / 3, 200},
        {"-1000000", "1000000", 199, "990000", 0, 100},
        {"pi", "2pi", 0, "3.1416", 6, 182},
        {"0", "0.0001", 3, "0.0000015", 0.00005, 100},
    };
    for (const Case& c : cases) {
        const std::optional<SliderScale> scale = sliderScale(c.from, c.to);
        ASSERT_TRUE(scale) << c.from << " " << c.to;
        EXPECT_EQ(scale->textAt(c.position), c.text) << c.from << " " << c.to << " @" << c.position;
        // The value is the one the text reads as: the one Update applies.
        EXPECT_EQ(scale->valueAt(c.position), evaluateConstant(c.text).value);
        EXPECT_LE(scale->textAt(c.position).size(), kValueFieldRead);
        EXPECT_EQ(scale->positionOf(c.typed), c.typedPosition) << c.typed;
    }

    // No range: not constants, the ends the wrong way round or equal, beyond the largest value.
    const std::pair<const char*, const char*> refused[] = {
        {"", "1"}, {"1", "x"}, {"1", "1"}, {"3", "1"}, {"0", "1e7"}, {"-2000000", "0"}, {"1/0", "2"}, {"((", "1"}};
    for (const auto& [from, to] : refused) EXPECT_FALSE(sliderScale(from, to)) << from << " " << to;

    // a starts on the family's range when it is one, else on -10 to 10.
    EXPECT_EQ(defaultSliderScale('a', "1", "3").to(), 3);
    EXPECT_EQ(defaultSliderScale('a', "3", "1").to(), kDefaultSliderTo);
    EXPECT_EQ(defaultSliderScale('b', "1", "3").from(), kDefaultSliderFrom);
}

TEST(ParameterValueText, FitsAFieldAndComesWithinItsResolution)
{
    struct Case {
        double value;
        double resolution;
        const char* text;
    };
    const Case cases[] = {
        {0.30000000000000004, 0.1, "0.3"}, {-0.0, 0.1, "0"},          {-2.5, 0.1, "-2.5"},
        {1.0 / 3, 0.0, "0.33333333"},        {999999.123456, 1, "999999.123"}, {-999999.999, 0.0, "-1000000"},
        {1e-12, 1e-3, "0"},                  {2e6, 1, ""},                 {std::nan(""), 1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(parameterValueText(c.value, c.resolution), c.text) << c.value;

    // Texts for each letter: a as a family of one member, its step kept.
    const VariableTexts a = withParameterText(VariableTexts{"1", "3", "0.5", "1", "1"}, 'a', "2");
    EXPECT_EQ(a.aFromText, "2");
    EXPECT_EQ(a.aToText, "2");
    EXPECT_EQ(a.aStepText, "0.5");
    EXPECT_EQ(withParameterText({}, 'c', "4").cText, "4");
}

class ParameterPreview : public PlotTest {
protected:
    ParameterPreview() { setGraphArea(10, 10, 329, 249); }

    static void graphAll()
    {
        BeginGraphing();
        for (auto& e : redrawQueue.entries) settleAfterPlot(*e, graphEquation(*e));
        EndGraphing();
    }

    struct Kept {
        std::vector<std::string> texts;
        std::vector<std::vector<std::uint8_t>> traces;
        std::vector<std::uint8_t> flags;
        std::uint8_t modified;
        double a, b, c;
        std::uint8_t drawingFlags;
        bool operator==(const Kept&) const = default;
    };
    static Kept kept()
    {
        Kept k{{}, {}, {}, listModified, variableValues['a'], variableValues['b'], variableValues['c'],
               settings.drawingFlags};
        for (const auto& e : redrawQueue.entries) {
            k.texts.push_back(e->text);
            k.traces.push_back(e->trace);
            k.flags.push_back(e->flags);
        }
        return k;
    }
};

TEST_F(ParameterPreview, MovesTheGraphsOfTheLetterAndTouchesNothing)
{
    enter("y = b x");
    enter("y = x^2 + c");
    enter("y = a x {a: 1,3,1}");
    graphAll();
    EXPECT_EQ(graphsUsingParameter('b'), 1);
    EXPECT_EQ(graphsUsingParameter('a'), 1);
    // A family of three members on screen holds a; b and c may move.
    EXPECT_FALSE(parameterCanMove('a'));
    EXPECT_TRUE(parameterCanMove('b'));
    EXPECT_FALSE(parameterCanMove('x'));
    const Kept before = kept();

    RecordingSurface frame;
    ASSERT_EQ(drawPreviewGraphs(frame, 'b', 2.5), PreviewEnding::Drawn);
    EXPECT_EQ(kept(), before);
    EXPECT_EQ(graphingState, kGraphingIdle);
    EXPECT_TRUE(printout.lines.empty());

    // The user's next move stops a frame at the next pump; still nothing changed.
    controls.at(controls.pumps + 3, ScriptedAction::Abort);
    EXPECT_EQ(drawPreviewGraphs(frame, 'b', 3.5), PreviewEnding::Aborted);
    EXPECT_EQ(kept(), before);
    EXPECT_EQ(graphingState, kGraphingIdle);
}

TEST_F(ParameterPreview, ASingleMemberOfAMayMove)
{
    enter("y = a x {a: 2,2,1}");
    graphAll();
    EXPECT_TRUE(parameterCanMove('a'));
    RecordingSurface frame;
    EXPECT_EQ(drawPreviewGraphs(frame, 'a', -1), PreviewEnding::Drawn);
    EXPECT_EQ(redrawQueue.head()->aStart, 2);
}

}  // namespace
}  // namespace curvessa
