#include "grid/colour_table.h"

#include <gtest/gtest.h>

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
        {kWhiteScheme, {128, 0, 128}, {128, 128, 0}, kWhite, kBlack, {0, 128, 0}},
        {kBlackScheme, {255, 255, 0}, {255, 255, 255}, kBlack, kWhite, {0, 255, 0}},
        {kMonochrome, kBlack, kBlack, kWhite, kBlack, kBlack},
    };
    for (const Case& c : cases) {
        setColourScheme(c.scheme);
        reloadColourTable();
        SCOPED_TRACE(int(c.scheme));
        EXPECT_EQ(tableColour(1), c.colour1);
        EXPECT_EQ(tableColour(5), c.colour5);
        EXPECT_EQ(tableColour(0), (c.scheme == kMonochrome ? kBlack : Rgb{0, 0, 255}));
        EXPECT_EQ(paperColours().background, c.background);
        EXPECT_EQ(paperColours().ink, c.ink);
        EXPECT_EQ(gridPen(), (Pen{PenStyle::Dotted, 1, c.grid}));
        EXPECT_EQ(axisPen().colour, c.scheme == kMonochrome ? kBlack : kFrameColour);
    }
    EXPECT_EQ(restingPen(), (Pen{PenStyle::Solid, 1, {128, 0, 0}}));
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
    EXPECT_FALSE(selectGraphPen(8));
    EXPECT_EQ(ui.warnings, (std::vector<std::string>{"Can't get color"}));
    EXPECT_EQ(surface.state().pen.colour, (Rgb{0, 0, 255}));
    selectRestingPen();
    EXPECT_EQ(surface.state().pen, restingPen());
}

}  // namespace
}  // namespace curvessa
