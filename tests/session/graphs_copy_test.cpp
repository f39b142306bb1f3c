/*
 * Draws copies of the graphs onto a recording surface and checks what was recorded, along with the
 * texts offered for copying and the memory they may take. The tests set shared globals
 * (graphLabels, settings, gridView, the redraw queue), call the copy functions and compare the
 * results; for pictures they also check that the borrowed settings come back unchanged. The
 * fixture fixes the graph area and the size of a label character, so expected pixels can be worked
 * out by hand. Requests above copyMemoryLimit are refused with a warning, which is read from ui.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "../plot/plot_test_fixture.h"
#include "grid/graph_paper.h"
#include "session/graphs_copy.h"

namespace curvessa {
namespace {

const std::string kNoMemory = "Not enough free memory to perform this operation.";

class GraphsCopy : public PlotTest {
protected:
    GraphsCopy()
    {
        // The area is 649 - 10 = 639 wide and 489 - 10 = 479 high. Its corner at 10, 10 differs
        // from the copy's margin of 2, so an area that was not moved for the copy would show.
        setGraphArea(10, 10, 649, 489);
        graphLabels.labelCharWidth = 8;
        graphLabels.labelLineHeight = 16;
    }
    // The limit is a global that one test lowers to 4. Restoring it in the destructor works even
    // when an assertion ends that test early.
    ~GraphsCopy() override { copyMemoryLimit = savedLimit_; }

    static void setLabels(const char* title, const char* left, const char* right)
    {
        graphLabels.title = title;
        graphLabels.leftLabel = left;
        graphLabels.rightLabel = right;
    }

    // The frames drawn: the wide hollow rectangles.
    static std::vector<SurfaceRect> frames(const RecordingSurface& s)
    {
        std::vector<SurfaceRect> all;
        for (const auto& r : s.rectangles)
            if (r.pen.width == 2 && r.brush.style == BrushStyle::Hollow) all.push_back(r.rect);
        return all;
    }

private:
    // Read while the fixture is being built, so it holds the limit from before the test body.
    std::size_t savedLimit_ = copyMemoryLimit;
};

TEST_F(GraphsCopy, PictureSizeHasLabelMarginsOnlyInBitmaps)
{
    struct Case {
        const char* what;
        int argument;
        bool labelsAlways;
        const char* title;
        const char* left;
        const char* right;
        // Left and top are 0, so the last two numbers are width and height: 674 x 505 with all
        // three labels, 644 x 484 with no margin for them.
        SurfaceRect size;
    };
    // The graph area is 639 x 479; a side margin is 8 + 7, the title's 16 + 5.
    const Case cases[] = {
        {"bitmap with every label", kColourBitmapCopy, true, "T", "L", "R", {0, 0, 639 + 30 + 5, 479 + 21 + 5}},
        {"monochrome bitmap, title only", kMonochromeBitmapCopy, true, "T", "", "", {0, 0, 644, 479 + 21 + 5}},
        {"bitmap, labels not always drawn", kColourBitmapCopy, false, "T", "L", "R", {0, 0, 644, 484}},
        {"bitmap, empty labels", kColourBitmapCopy, true, "", "", "", {0, 0, 644, 484}},
        {"vector picture with every label", kColourVectorCopy, true, "T", "L", "R", {0, 0, 644, 484}},
        {"monochrome vector picture", kMonochromeVectorCopy, true, "T", "L", "", {0, 0, 644, 484}},
    };
    for (const Case& c : cases) {
        settings.labelFlags = c.labelsAlways ? kShowLabels : 0;
        setLabels(c.title, c.left, c.right);
        EXPECT_EQ(graphsCopyRect(c.argument), c.size) << c.what;
        EXPECT_EQ(settings.labelFlags, c.labelsAlways ? kShowLabels : 0) << c.what;
    }
}

TEST_F(GraphsCopy, DrawsUnderTheCopysRulesAndPutsTheSetupBack)
{
    struct Case {
        const char* what;
        int argument;
        std::uint8_t screenFlags;
        int frames;          // the frame is drawn again after the graphs in a vector picture
        bool titleShown;     // labels are always drawn on the screen
        bool clipped;        // a vector picture has no clip regions
        bool colouredGraph;  // the graph in its own colour, not black
    };
    const Case cases[] = {
        {"colour bitmap on a monochrome screen", kColourBitmapCopy, kMonochrome, 1, true, true, true},
        {"monochrome bitmap on a colour screen", kMonochromeBitmapCopy, 0, 1, true, true, false},
        {"colour vector picture", kColourVectorCopy, kMonochrome, 2, false, false, true},
        {"monochrome vector picture", kMonochromeVectorCopy, 0, 2, false, false, false},
    };
    for (const Case& c : cases) {
        // With the queue emptied, the copy holds one graph, and the colour check below concerns
        // just that one.
        resetRedrawQueue();
        settings.drawingFlags = 0;
        settings.labelFlags = kShowLabels | kShowLegends;
        setLabels("Title", "", "");
        Equation& e = enter("y = x");
        // Looked up while drawingFlags is still 0, so this is the equation's own colour even where
        // the screen is made monochrome next.
        const Rgb graphColour = tableColour(e.color);
        settings.drawingFlags = c.screenFlags;
        graph(e);
        // Kept after graphing, so a later difference can only come from drawGraphsCopy.
        const GridView screen = gridView;

        RecordingSurface copy;
        drawGraphsCopy(copy, c.argument);

        EXPECT_EQ(settings.drawingFlags, c.screenFlags) << c.what;
        EXPECT_EQ(settings.labelFlags, kShowLabels | kShowLegends) << c.what;
        EXPECT_EQ(gridView.areaLeft, screen.areaLeft) << c.what;
        EXPECT_EQ(gridView.areaBottom, screen.areaBottom) << c.what;

        // The area moves to the margins: 2 pixels in, below the title's margin when it has one.
        const int top = c.titleShown ? 16 + 5 + 2 : 2;
        // With the title, top is 23 and the frame is {1, 22, 643, 504}; without it, top is 2 and
        // the frame is {1, 1, 643, 483}.
        const SurfaceRect frame{1, top - 1, 2 + 639 + 2, top + 479 + 2};
        // Comparing with a list of equal frames checks their number and their place at once.
        EXPECT_EQ(frames(copy), std::vector<SurfaceRect>(static_cast<std::size_t>(c.frames), frame)) << c.what;

        // The title may be recorded as a boxed text or as a plain one; either counts as shown.
        const bool hasTitle = std::ranges::any_of(copy.boxes, [](const auto& b) { return b.text == "Title"; }) ||
                              std::ranges::count(copy.textsOnly(), std::string("Title")) > 0;
        EXPECT_EQ(hasTitle, c.titleShown) << c.what;
        EXPECT_EQ(std::ranges::any_of(copy.lines, [](const auto& l) { return l.clip.has_value(); }), c.clipped)
            << c.what;
        // Only the pens of lines are compared, so a monochrome copy must not hold a single line in
        // the graph's colour.
        EXPECT_EQ(std::ranges::any_of(copy.lines, [&](const auto& l) { return l.pen.colour == graphColour; }),
                  c.colouredGraph)
            << c.what;
    }
}

TEST_F(GraphsCopy, PrintoutTextBreaksBetweenLinesOnly)
{
    struct Case {
        std::vector<std::string> lines;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {{}, std::nullopt},
        {{"x = 1"}, "x = 1"},
        {{"a", "b", "c"}, "a\nb\nc"},
        {{"", ""}, "\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(printoutText(c.lines), c.text) << c.lines.size() << " lines";
    // An empty list also gives no text, but unlike a lack of memory it is no failure and must not
    // warn.
    EXPECT_TRUE(ui.warnings.empty());
}

TEST_F(GraphsCopy, EquationsTextIsTheChosenEntryOrTheWholeQueueNewestFirst)
{
    EXPECT_EQ(equationsText(-1), std::nullopt) << "empty queue";
    enter("y = x");
    enter("y = x^2");
    struct Case {
        // An index into the queue, where the newest entry is 0; -1 stands for no choice.
        int selection;
        std::string text;
    };
    const Case cases[] = {
        {-1, "y = x^2\ny = x"},
        {0, "y = x^2"},
        {1, "y = x"},
        {2, "y = x^2\ny = x"},  // beyond the list: no choice
    };
    for (const Case& c : cases) EXPECT_EQ(equationsText(c.selection), c.text) << c.selection;
}

TEST_F(GraphsCopy, TextsThatDoNotFitShowTheMemoryWarning)
{
    enter("y = x");
    // "abcde" and "y = x" have five characters each, so even without a line break they are over a
    // limit of 4.
    copyMemoryLimit = 4;
    EXPECT_EQ(printoutText({"abcde"}), std::nullopt);
    EXPECT_EQ(equationsText(-1), std::nullopt);
    EXPECT_EQ(equationsText(0), std::nullopt);
    EXPECT_EQ(ui.warnings, std::vector<std::string>(3, kNoMemory));
    // Each line asks room for its break, the last one too.
    EXPECT_EQ(printoutText({"abc"}), "abc") << "exactly the limit";
}

TEST_F(GraphsCopy, PictureBytesDoNotOverflow)
{
    EXPECT_EQ(pictureBytes({0, 0, 644, 484}), 644u * 484u * 4u);
    EXPECT_EQ(pictureBytes({0, 0, 0, 484}), 0u);
    // 30000 x 30000 x 4 is 3,600,000,000, more than a signed 32-bit integer holds (2,147,483,647).
    // The product has to be formed in a wider or unsigned type, or the size could wrap and slip
    // under the limit.
    EXPECT_FALSE(reserveCopyMemory(pictureBytes({0, 0, 30000, 30000})));
    EXPECT_EQ(ui.warnings, std::vector<std::string>{kNoMemory});
}

}  // namespace
}  // namespace curvessa
