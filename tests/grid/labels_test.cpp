/*
 * Checks the graph's labels and annotations, from measuring the font and building vertical text to
 * hit testing, drawing and clearing the margins. The state is the global graphLabels together with
 * the area and range in gridView, and drawing goes to a RecordingSurface whose lists are then
 * compared. The surface must be current before the font is measured, because the measured cell of
 * 14 x 7 decides the size of annotation boxes and margins.
 */
#include "grid/labels.h"

#include <gtest/gtest.h>

#include "paper_test_fixture.h"
#include "recording_surface.h"

namespace curvessa {
namespace {

class LabelsTest : public PaperTest {
protected:
    LabelsTest()
    {
        setCurrentSurface(&surface);
        measureLabelFont();  // 14 x 7 on the recording surface
        placeArea(30, 40, 600, 400);
        setRange(-8, 8, -6, 6);
    }
    RecordingSurface surface;
};

TEST_F(LabelsTest, MeasuresTheLabelFontAndPutsTheStateBack)
{
    surface.setFont({FontFace::Symbol, 18, 10});
    // Discards the constructor's measurement, so the sizes below come from the new call, made
    // while another font is selected.
    resetGraphLabels();
    measureLabelFont();
    EXPECT_EQ(graphLabels.labelLineHeight, 14);
    EXPECT_EQ(graphLabels.labelCharWidth, 7);
    EXPECT_EQ(surface.state().font.face, FontFace::Symbol);
}

TEST_F(LabelsTest, VerticalTextCentresTheColumn)
{
    struct Case {
        const char* text;
        int lineHeight;
        int height;
        const char* expected;
    };
    // A newline goes in front while n + 1 lines stay below the height, and n grows by 2 each time.
    // For the empty text n runs 0, 2, 4, 6 and stops at 8, which makes four newlines.
    const Case cases[] = {
        {"AB", 12, 100, "\n\n\nA\nB\n"},  // n 2, 4, 6, 8: 12 x 9 >= 100 stops
        {"AB", 12, 36, "A\nB\n"},         // 12 x 3 is not below 36
        {"", 12, 100, "\n\n\n\n"},
        {"Left", 0, 100, "L\ne\nf\nt\n"},  // unmeasured: no centring, no endless loop
        {"\xC3\xA9\xC2\xB0", 12, 100, "\n\n\n\xC3\xA9\n\xC2\xB0\n"},  // two characters, not four bytes
    };
    for (const Case& c : cases) {
        graphLabels.labelLineHeight = static_cast<std::int8_t>(c.lineHeight);
        EXPECT_EQ(verticalText(c.text, c.height), c.expected) << c.text << " " << c.height;
    }
    // The work buffer holds 255 characters.
    graphLabels.labelLineHeight = 1;
    EXPECT_LE(verticalText(std::string(40, 'x'), 30000).size(), 255u);
    graphLabels.labelLineHeight = 12;
    // Each character takes two bytes with its newline: 127 pairs make 254, and one more would need
    // 256.
    EXPECT_EQ(verticalText(std::string(200, 'x'), 10).size(), 254u);
    // A full buffer ends before a character it cannot hold whole.
    std::string accents;
    for (int i = 0; i < 100; ++i) accents += "\xC3\xA9";
    std::string column;
    for (int i = 0; i < 85; ++i) column += "\xC3\xA9\n";  // 255 bytes
    EXPECT_EQ(verticalText(accents, 10), column);
}

TEST_F(LabelsTest, AnnotationTableHoldsTenAndMovesUpOnDelete)
{
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(addAnnotation(i, i, "note " + std::to_string(i)));
    EXPECT_FALSE(addAnnotation(0, 0, "eleventh"));
    EXPECT_EQ(graphLabels.annotations.size(), 10u);
    // Later entries move up, so "note 4" takes index 3. Indexes outside the table, such as 42 and
    // -1, are ignored.
    deleteAnnotation(3);
    deleteAnnotation(42);
    deleteAnnotation(-1);
    ASSERT_EQ(graphLabels.annotations.size(), 9u);
    EXPECT_EQ(graphLabels.annotations[3].text, "note 4");
    // The text is cut to 39 bytes, or to 38 where the 39th would split a two-byte character.
    EXPECT_TRUE(addAnnotation(0, 0, std::string(50, 'a')));
    EXPECT_EQ(graphLabels.annotations.back().text.size(), 39u);
    // The table is full again, so an entry has to go before another can be added.
    deleteAnnotation(0);
    EXPECT_TRUE(addAnnotation(0, 0, std::string(38, 'a') + "\xC3\xA9"));
    EXPECT_EQ(graphLabels.annotations.back().text, std::string(38, 'a'));  // not half the é
    deleteAnnotation(9);
    EXPECT_TRUE(addAnnotation(0, 0, "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
                                    "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"));  // 40 bytes
    EXPECT_EQ(graphLabels.annotations.back().text.size(), 38u);  // no half character
    clearLabelTexts();
    EXPECT_TRUE(graphLabels.annotations.empty());
    // Clearing the texts keeps the font measurement, which does not depend on them.
    EXPECT_EQ(graphLabels.labelLineHeight, 14);
}

TEST_F(LabelsTest, AnnotationAtFindsTheLatestBoxContainingThePoint)
{
    addAnnotation(0, 0, "first");    // 5 characters: 35 x 14 pixels
    addAnnotation(0.1, 0, "second");
    addAnnotation(20, 20, "far away");  // outside the range
    // The literal is in two pieces because \xB0C would be read as a single hex escape.
    addAnnotation(5, 5, "\xC2\xB0" "C");  // two characters: 14 pixels wide
    const PixelPoint degrees = worldToPixel(5, 5);
    const PixelPoint first = worldToPixel(0, 0);
    const PixelPoint second = worldToPixel(0.1, 0);
    struct Case {
        int px, py;
        int index;
    };
    // The far edges belong to the box: five characters of 7 pixels reach as far as x + 35. With
    // 600 pixels for 16 units, 0.1 shifts the second box by 3 or 4 pixels, so the two overlap and
    // the later one wins.
    const Case cases[] = {
        {first.x, first.y, 0},               // only the first starts this far left
        {second.x + 2, second.y + 5, 1},     // both contain it: the later one
        {first.x + 35, first.y + 14, 1},
        {second.x + 42, second.y + 14, 1},   // the far corner of the second
        {second.x + 43, second.y, -1},
        {first.x - 1, first.y, -1},
        {first.x, first.y + 15, -1},
        {gridView.areaRight - 1, gridView.areaTop + 1, -1},
        {degrees.x + 14, degrees.y, 3},
        {degrees.x + 15, degrees.y, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(annotationAt(c.px, c.py), c.index) << c.px << "," << c.py;
}

TEST_F(LabelsTest, AnnotationsAreDrawnClippedInThePaperColours)
{
    setColourScheme(kBlackScheme);
    addAnnotation(-2, 3, "peak");
    drawAnnotations();
    ASSERT_EQ(surface.texts.size(), 1u);
    const PixelPoint at = worldToPixel(-2, 3);
    EXPECT_EQ(surface.texts[0].x, at.x);
    EXPECT_EQ(surface.texts[0].y, at.y);
    EXPECT_EQ(surface.texts[0].colour, kWhite);
    // Drawing must not leave its clip or background mode behind for whatever is drawn next.
    EXPECT_EQ(surface.state().clip, std::nullopt);
    EXPECT_EQ(surface.state().backgroundMode, BackgroundMode::Opaque);
}

TEST_F(LabelsTest, LabelsGoInTheirMargins)
{
    graphLabels.title = "Title";
    graphLabels.leftLabel = "AB";
    drawLabels();
    // An empty right label draws nothing: two boxes.
    ASSERT_EQ(surface.boxes.size(), 2u);
    EXPECT_EQ(surface.boxes[0].rect, (SurfaceRect{30 - 7 - 9, 40, 30 - 5, 440}));
    // The vertical centring is already in the leading newlines from verticalText, so the flag asks
    // for horizontal centring alone.
    EXPECT_EQ(surface.boxes[0].flags, kTextCentre);
    EXPECT_EQ(surface.boxes[0].text, verticalText("AB", 400));
    EXPECT_EQ(surface.boxes[1].rect, (SurfaceRect{28, 40 - 14 - 7, 633, 37}));
    EXPECT_EQ(surface.boxes[1].flags, kTextSingleLine | kTextVCentre | kTextCentre);

    surface.boxes.clear();
    graphLabels.title.clear();
    graphLabels.leftLabel.clear();
    graphLabels.rightLabel = "R";
    drawLabels();
    ASSERT_EQ(surface.boxes.size(), 1u);
    EXPECT_EQ(surface.boxes[0].rect, (SurfaceRect{634, 40, 630 + 7 + 9, 440}));
}

TEST_F(LabelsTest, ClearLabelMarginsPaintsTheWindowBackground)
{
    clearLabelMargins();
    ASSERT_EQ(surface.rectangles.size(), 3u);
    for (const auto& r : surface.rectangles) {
        EXPECT_EQ(r.brush, (Brush{BrushStyle::Solid, kWindowBackground}));
        EXPECT_EQ(r.pen.style, PenStyle::None);
    }
    // The strips have to cover the boxes of drawLabels: the left label's 14..25 lies within
    // 14..28, the right one's 634..646 within 632..646, and the title's 19..37 within 19..38. They
    // are painted even though no label is set here.
    EXPECT_EQ(surface.rectangles[0].rect, (SurfaceRect{14, 19, 28, 440}));
    EXPECT_EQ(surface.rectangles[1].rect, (SurfaceRect{632, 19, 646, 440}));
    EXPECT_EQ(surface.rectangles[2].rect, (SurfaceRect{28, 19, 633, 38}));
}

}  // namespace
}  // namespace curvessa
