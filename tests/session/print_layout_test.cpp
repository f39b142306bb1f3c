/*
 * Checks the arithmetic that carries the screen's graph and equation list onto a printed page,
 * from the document's name through scaling, label space and strips to the message shown at the
 * end. The plain tests call functions that work from their arguments alone, mostly through tables
 * of cases. The PrintArea tests call functions that also read shared records, namely graphLabels,
 * gridView and redrawQueue, so each one sets those records before its calls. Expected values are
 * exact device units, so a change of rounding or margin in the layout shows up here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../plot/plot_test_fixture.h"
#include "session/print_layout.h"

namespace curvessa {
namespace {

// The fixed prefix takes 11 of the 31 bytes, which leaves 20 for the name. The 24-byte
// "12345678901234567890.eqn" therefore loses exactly its extension. With 19 digits the text stands
// at 30 bytes and a two-byte letter would end at 32, so the result stays at 30. A path that ends
// in a slash has no file name and is treated like an empty one.
TEST(PrintLayout, DocumentNameIsCutTo31BytesOnACharacterBoundary)
{
    struct Case {
        std::string list;
        std::string name;
    };
    const Case cases[] = {
        {"", "Curvessa - Untitled"},
        {"work.eqn", "Curvessa - work.eqn"},
        // The file's name, not the folders it lies in.
        {"/srv/lessons/week1.eqn", "Curvessa - week1.eqn"},
        {"lessons/", "Curvessa - Untitled"},
        {"12345678901234567890.eqn", "Curvessa - 12345678901234567890"},
        // A two-byte letter across byte 31 is left out whole.
        {"1234567890123456789\xC3\xA9.eqn", "Curvessa - 1234567890123456789"},
    };
    for (const Case& c : cases) EXPECT_EQ(documentName(c.list), c.name) << c.list;
}

// The bits may be combined, so the order in which they are tested matters: draft is looked at
// before super draft. The wide-lines bit has no say in the quality, and no bits at all gives
// proof.
TEST(PrintLayout, DraftWinsOverSuperDraftAndProofIsWhatIsLeft)
{
    const std::pair<int, PrintQuality> cases[] = {
        {kPrintSuperDraft, PrintQuality::SuperDraft},
        {kPrintDraft, PrintQuality::Draft},
        {kPrintSuperDraft | kPrintDraft, PrintQuality::Draft},
        {kPrintProof, PrintQuality::Proof},
        {kPrintProof | kPrintWideLines, PrintQuality::Proof},
        {kPrintSuperDraft | kPrintWideLines, PrintQuality::SuperDraft},
        {0, PrintQuality::Proof},
    };
    for (const auto& [bits, quality] : cases) EXPECT_EQ(qualityToRun(bits), quality) << bits;
}

// The scale is the smaller of the two ratios of viewport to window, so the whole window fits. On
// the short page 484 / 605 = 0.8 beats 650 / 650 = 1, while in draft 4875 / 650 = 7.5 beats 7000 /
// 555, about 12.6. An aspect of 1.0009 must give exactly the result of 1.0, which keeps a tiny
// measuring difference from stretching the page.
TEST(PrintLayout, PageMappingIsIsotropicAndCorrectsNonSquareScreenPixels)
{
    struct Case {
        const char* what;
        int ww, wh, vw, vh;
        double aspect;
        double x, y;
    };
    const Case cases[] = {
        {"super draft on a tall page: one pixel a pixel", 650, 605, 650, 7000, 1.0, 1.0, 1.0},
        {"super draft on a short page: shrunk to fit", 650, 605, 650, 484, 1.0, 0.8, 0.8},
        {"draft: the page width", 650, 555, 4875, 7000, 1.0, 7.5, 7.5},
        {"draft on a landscape page: the height", 650, 555, 7000, 1110, 1.0, 2.0, 2.0},
        {"aspect within the tolerance counts as square", 650, 605, 650, 7000, 1.0009, 1.0, 1.0},
        // The window height stretched by 2 fits the viewport's 1210 rows at
        // scale 1; mapped back, each logical row is 2 printer rows.
        {"pixels twice as tall as wide", 650, 605, 650, 7000, 2.0, 1.0, 2.0},
    };
    for (const Case& c : cases) {
        const PageScale s = pageMapping(c.ww, c.wh, c.vw, c.vh, c.aspect);
        EXPECT_DOUBLE_EQ(s.x, c.x) << c.what;
        EXPECT_DOUBLE_EQ(s.y, c.y) << c.what;
    }
}

class PrintArea : public PlotTest {};

// The bare graph is 649 - 10 = 639 wide and 499 - 20 = 479 high, and 5 is added to the width even
// without labels. A title adds 19 to the height, and each side label adds 14 to the width. An
// empty label must add nothing.
TEST_F(PrintArea, BlockSizeCountsOnlyTheLabelsThatAreNotEmpty)
{
    setGraphArea(10, 20, 649, 499);
    graphLabels.labelLineHeight = 14;
    graphLabels.labelCharWidth = 7;
    EXPECT_EQ(graphBlockSize().width, 639 + 5);
    EXPECT_EQ(graphBlockSize().height, 479);
    graphLabels.title = "T";
    graphLabels.leftLabel = "L";
    EXPECT_EQ(graphBlockSize().width, 639 + 14 + 5);
    EXPECT_EQ(graphBlockSize().height, 479 + 19);
    graphLabels.rightLabel = "R";
    EXPECT_EQ(graphBlockSize().width, 639 + 28 + 5);
}

TEST_F(PrintArea, ProofAreaKeepsTheScreenGridsShape)
{
    struct Case {
        const char* what;
        PageMetrics page;
        // In these cases the room is the page height less twice the last page metric, for example
        // 7016 - 2 * 100 = 6816.
        int room;
        double screenRatio;  // squareRatio on the screen (square pixels)
        ProofArea area;
    };
    const Case cases[] = {
        // Portrait A4 at 600 dpi: the width decides; 4955 * 0.75 rows high.
        {"portrait", {4960, 7016, 600, 600, 0, 100}, 6816, 0.75, {2, 2, 4957, 3719, 1.0, 0.75}},
        // Landscape: the room below the header decides and the width follows.
        {"too short for the width", {7016, 4960, 600, 600, 0, 100}, 4760, 0.75, {2, 2, 6343, 4757, 1.0, 0.75}},
        // A printer with twice as many dots down keeps the shape in inches.
        {"non-square printer dots", {2400, 6000, 300, 600, 0, 50}, 5900, 0.75, {2, 2, 2397, 3596, 2.0, 1.5}},
    };
    for (const Case& c : cases) {
        // proofGraphArea takes the screen's shape from gridView and not from its arguments, so
        // both fields must be set before the call.
        gridView.deviceAspect = 1.0;
        gridView.squareRatio = c.screenRatio;
        const ProofArea a = proofGraphArea(c.page, c.room, 100, 50);
        EXPECT_EQ(a.left, c.area.left) << c.what;
        EXPECT_EQ(a.top, c.area.top) << c.what;
        EXPECT_EQ(a.right, c.area.right) << c.what;
        EXPECT_EQ(a.bottom, c.area.bottom) << c.what;
        EXPECT_DOUBLE_EQ(a.deviceAspect, c.area.deviceAspect) << c.what;
        EXPECT_DOUBLE_EQ(a.squareRatio, c.area.squareRatio) << c.what;
        // The frame around the area stays in the room below the header.
        EXPECT_LT(a.bottom + 2, c.room) << c.what;
    }
}

// Compared with the unlabelled areas above, which begin at 2 and end 3 dots short of the page
// width, each side label costs 62 dots (64 - 2 and 65 - 3) and the title costs 108 rows (110 - 2).
TEST_F(PrintArea, ProofAreaLeavesRoomForTheLabels)
{
    gridView.deviceAspect = 1.0;
    gridView.squareRatio = 0.75;
    graphLabels.title = "Title";
    graphLabels.leftLabel = "L";
    graphLabels.rightLabel = "R";
    graphLabels.labelLineHeight = 100;
    graphLabels.labelCharWidth = 50;
    const ProofArea a = proofGraphArea({4960, 7016, 600, 600, 0, 100}, 6816, 100, 50);
    EXPECT_EQ(a.top, 110);
    EXPECT_EQ(a.left, 64);
    EXPECT_EQ(a.right, 4960 - 65);
    // The block is the area with its labels around it: 4895 - 64 = 4831 dots, 57 for each side
    // label and 5 more make 4950, which still fits the 4960 dots of the page.
    const BlockSize block = proofBlockSize(a);
    EXPECT_EQ(block.width, a.right - a.left + 2 * 57 + 5);
    EXPECT_EQ(block.height, 105 + (a.bottom - a.top) + 7);
}

// Each try is the band divided by the next whole number, rounded up: 1000 / 3 gives 334 and 1000 /
// 10 gives the 100 that succeeds. Rounding makes small bands repeat, as 7 / 4 and 7 / 5 both give
// 2, and such a repeat has to be passed over. Zero means that no strip can be made.
TEST(PrintLayout, StripHeightIsTheFirstThatCanBeMade)
{
    struct Case {
        int band;
        int largest;  // the tallest bitmap that can be made
        int rows;
    };
    const Case cases[] = {
        {1000, 5000, 1000},
        {1000, 100, 100},  // 1000, 500, 334, 250, 200, 167, 143, 125 and 112 rows fail
        {1000, 0, 0},      // not even one row
        {7, 1, 1},
        {0, 100, 0},
    };
    for (const Case& c : cases) {
        // Keeps the heights in the order asked for; a strictly falling list proves that none came
        // up twice.
        std::vector<int> tried;
        const int rows = chooseStripRows(c.band, [&](int r) {
            tried.push_back(r);
            return r <= c.largest;
        });
        EXPECT_EQ(rows, c.rows) << c.band << " " << c.largest;
        // No height is tried twice.
        for (std::size_t i = 1; i < tried.size(); ++i) EXPECT_LT(tried[i], tried[i - 1]);
    }
}

// A strip is its first row and its number of rows. The second argument is the end of the band, not
// its height: from 5 to 6 there is one row. A strip height of 0, which chooseStripRows can return,
// must give an empty list instead of a loop without progress.
TEST(PrintLayout, StripsCoverTheBandExactlyWithTheLastOneShorter)
{
    using Strips = std::vector<std::pair<int, int>>;
    EXPECT_EQ(stripsOf(0, 10, 4), (Strips{{0, 4}, {4, 4}, {8, 2}}));
    EXPECT_EQ(stripsOf(0, 8, 4), (Strips{{0, 4}, {4, 4}}));
    EXPECT_EQ(stripsOf(5, 6, 100), (Strips{{5, 1}}));
    EXPECT_EQ(stripsOf(0, 10, 0), Strips{});
}

TEST_F(PrintArea, HeaderAndListingLines)
{
    enter("y = x^2");
    enter("y = sin x");
    enter("y = 3");
    for (auto& e : redrawQueue.entries) e->flags |= kOnScreen;
    redrawQueue.entries[1]->flags &= static_cast<std::uint8_t>(~kOnScreen);
    EXPECT_EQ(headerLine(40), (PageLine{10, 20, std::string(kProductBanner)}));
    const std::vector<PageLine> expected = {
        {10, 520, "Equations on screen:"},
        {10, 560, "  1. y = 3"},
        {10, 600, "  2. y = x^2"},
    };
    EXPECT_EQ(listingLines(500, 40), expected);
}

// Zero stands for no message, which covers success and both kinds of abort. A code without a
// meaning of its own, such as -7, gets the same message as a general failure.
TEST(PrintLayout, ResultMessages)
{
    const std::pair<int, int> cases[] = {
        {kPrintDone, 0},     {kPrintAppAbort, 0},      {kPrintUserAbort, 0},
        {kPrintOutOfDisk, 7706}, {kPrintOutOfMemory, 7560}, {kPrintBitmapIncompatible, 7705},
        {kPrintNotStarted, 7700}, {kPrintCopyFailed, 7707},   {kPrintFailed, 7707}, {-7, 7707},
    };
    for (const auto& [code, message] : cases) EXPECT_EQ(printResultMessage(code), message) << code;
}

}  // namespace
}  // namespace curvessa
