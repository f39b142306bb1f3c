/*
 * Checks the colours and pens that the paper and the curves are drawn with. Two tests write a
 * scheme into the settings and reload the table, then read it back through functions such as
 * tableColour and paperColours, so the reload has to come before the first read. The pen test
 * installs a recording surface instead and looks at the pen left selected on it. Luminance,
 * contrast and distance turn readability into numbers that can be held to a threshold.
 */
#include "grid/colour_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/user_interface.h"

#include "paper_test_fixture.h"
#include "recording_surface.h"

namespace curvessa {
namespace {

class ColourTableTest : public PaperTest {};

TEST_F(ColourTableTest, EachSchemeHasItsColours)
{
    struct Case {
        std::uint8_t scheme;
        Rgb colour1, colour5;
        Rgb background, ink, grid;
    };
    const Case cases[] = {
        {0, {255, 255, 0}, {255, 255, 255}, {128, 128, 128}, kWhite, {0, 255, 0}},
        {kWhiteScheme, {128, 0, 128}, {128, 128, 0}, kWhite, kBlack, {200, 200, 200}},
        {kBlackScheme, {255, 255, 0}, {255, 255, 255}, kBlack, kWhite, {0, 255, 0}},
        {kMonochrome, kBlack, kBlack, kWhite, kBlack, kBlack},
    };
    for (const Case& c : cases) {
        setColourScheme(c.scheme);
        reloadColourTable();
        SCOPED_TRACE(int(c.scheme));
        EXPECT_EQ(tableColour(1), c.colour1);
        EXPECT_EQ(tableColour(5), c.colour5);
        // Entry 0 is blue in the three colour schemes, while monochrome answers black for each
        // index read here.
        EXPECT_EQ(tableColour(0), (c.scheme == kMonochrome ? kBlack : Rgb{0, 0, 255}));
        EXPECT_EQ(paperColours().background, c.background);
        EXPECT_EQ(paperColours().ink, c.ink);
        EXPECT_EQ(gridPen(), (Pen{PenStyle::Dotted, 1, c.grid}));
        EXPECT_EQ(axisPen().colour, c.scheme == kMonochrome ? kBlack : kFrameColour);
    }
    // The loop ends in monochrome, so this also shows that the resting pen keeps its dark red
    // there.
    EXPECT_EQ(restingPen(), (Pen{PenStyle::Solid, 1, {128, 0, 0}}));
}

// The relative luminance and contrast ratio of the web's accessibility guidelines.
double luminance(Rgb c)
{
    // Undoes the gamma of one channel: 128 is 0.502 of full scale, takes the power branch and
    // gives about 0.216.
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// The order of the arguments does not matter. The 0.05 keeps black from dividing by zero: black on
// white gives 1.05 / 0.05 = 21.
double contrast(Rgb a, Rgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Straight-line distance in RGB, which separates hues that may be equally bright: {128, 0, 128}
// and {128, 128, 0} are about 181 apart.
double distance(Rgb a, Rgb b)
{
    return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b);
}

// The paper a new user starts on: text readable, every curve darker than the
// grid and apart from it and from every other curve.
TEST_F(ColourTableTest, TheNewcomerPaperKeepsCurvesApartFromTheGridAndEachOther)
{
    setColourScheme(kWhiteScheme);
    reloadColourTable();
    const PaperColours paper = paperColours();
    EXPECT_GE(contrast(paper.ink, paper.background), 4.5);
    EXPECT_GE(contrast(tableColour(kHintColour), kWindowBackground), 4.5) << "status line hints and results";
    for (int i = 0; i < kColourCount; ++i) {
        SCOPED_TRACE(i);
        const Rgb curve = tableColour(i);
        EXPECT_LT(luminance(curve), luminance(paper.grid)) << "the grid is lighter than the curve";
        EXPECT_GE(contrast(curve, paper.grid), 1.5);
        EXPECT_GE(distance(curve, paper.grid), 100.0);
        EXPECT_GE(contrast(curve, paper.background), 2.5);
        // Starting at i + 1 takes each pair once and leaves out a curve against itself, whose
        // distance is 0.
        for (int j = i + 1; j < kColourCount; ++j) EXPECT_GE(distance(curve, tableColour(j)), 100.0) << j;
    }
}

TEST_F(ColourTableTest, GraphPenFollowsWideLinesAndRefusesABadIndex)
{
    RecordingSurface surface;
    ScopedSurface scoped(surface);
    EXPECT_TRUE(selectGraphPen(4));
    EXPECT_EQ(surface.state().pen, (Pen{PenStyle::Solid, 1, {255, 0, 0}}));
    settings.drawingFlags |= kWideLines;
    EXPECT_TRUE(selectGraphPen(0));
    EXPECT_EQ(surface.state().pen, (Pen{PenStyle::Solid, 2, {0, 0, 255}}));
    // A refused index warns and leaves the last accepted pen selected, here the wide blue one.
    EXPECT_FALSE(selectGraphPen(8));
    EXPECT_EQ(ui.warnings, (std::vector<std::string>{"Can't get color"}));
    EXPECT_EQ(surface.state().pen.colour, (Rgb{0, 0, 255}));
    selectRestingPen();
    EXPECT_EQ(surface.state().pen, restingPen());
}

}  // namespace
}  // namespace curvessa
