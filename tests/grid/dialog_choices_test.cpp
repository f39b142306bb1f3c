// What the label, annotation, paper, log-paper and colour dialogs do to the
// grid and the options, without their widgets.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "expr/variable_values.h"
#include "grid/colour_table.h"
#include "grid/label_edits.h"
#include "grid/labels.h"
#include "grid/paper_choice.h"
#include "grid_test_fixture.h"

namespace curvessa {
namespace {

class DialogChoicesTest : public GridTest {
protected:
    // Entry i gets the text "a" plus i and the place (i, -i), so a test can tell from either one
    // which entry it is looking at. The ten-entry rows below depend on "a9" being the last.
    static void fillAnnotations(int count)
    {
        // Appended rather than added to a literal, which GCC 12 wrongly flags (-Wrestrict).
        for (int i = 0; i < count; ++i) addAnnotation(i, -i, std::string("a").append(std::to_string(i)));
    }
    static std::vector<std::string> annotationTexts()
    {
        std::vector<std::string> texts;
        for (const Annotation& a : graphLabels.annotations) texts.push_back(a.text);
        return texts;
    }
};

const std::string k80Letters(80, 'T');
// 37 letters and a two-byte character that the 38-byte cut cannot hold whole.
const std::string kAccentAtCut = std::string(37, 'L') + "\xC3\xA9";

// The title is cut at 75 bytes and keeps its blanks; the side labels are cut at 38 and lose their
// trailing blanks, though not their leading ones.
TEST_F(DialogChoicesTest, LabelTextsKeepWhatTheirLimitsAllow)
{
    struct Case {
        LabelTexts typed;
        LabelTexts kept;
    };
    // The cut at a line break comes before the blanks are stripped, so "cr  \rx" ends as "cr". The
    // text with a NUL is built with its length of 5, since a plain literal would stop at the NUL
    // and never test it. "1e999" stays as typed because labels are text and are not evaluated.
    const Case cases[] = {
        {{"  Title  ", "Left  ", "  Right "}, {"  Title  ", "Left", "  Right"}},
        {{k80Letters, std::string(40, 'L'), std::string(39, 'R') + " "},
         {std::string(75, 'T'), std::string(38, 'L'), std::string(38, 'R')}},
        {{"", "", ""}, {"", "", ""}},
        {{"\x01\xff(", kAccentAtCut, "1e999   "}, {"\x01\xff(", std::string(37, 'L'), "1e999"}},
        // Every text stays one line of a list file.
        {{"two\nlines", "cr  \rx", std::string("nul\0x", 5)}, {"two", "cr", "nul"}},
    };
    // Nothing is reset between the rows: each call replaces all three texts, so the row of empty
    // texts also shows that old labels are erased.
    for (const Case& c : cases) {
        applyLabelTexts(c.typed);
        const LabelTexts now = currentLabelTexts();
        EXPECT_EQ(now.title, c.kept.title) << c.typed.title;
        EXPECT_EQ(now.leftLabel, c.kept.leftLabel) << c.typed.leftLabel;
        EXPECT_EQ(now.rightLabel, c.kept.rightLabel) << c.typed.rightLabel;
    }
}

// An edit that is empty or matches the selected entry places that entry; other text is added as a
// new entry at the end and the selected one is left alone. So "b1" typed over entry 1 of three
// gives index 3 and a table of four.
TEST_F(DialogChoicesTest, PlaceChoosesTheEntryOrAddsTheText)
{
    // A selection or place of -1 means none. The result is 0 when there is nothing to place, 3 for
    // an entry already in the table and 7 for one just added. The returned flag is false just in
    // the two rows that would need an eleventh entry.
    struct Case {
        const char* what;
        int entries;
        int selected;
        std::string edit;
        bool ends;
        std::uint8_t result;
        int toPlace;
        int entriesAfter;
        std::string lastText;  // of the table afterwards
        bool limitMessage;
    };
    // Typed text is cut at the first line break or NUL and at 39 bytes, and loses trailing blanks,
    // before it is judged. That is why a NUL in front counts as an empty edit and "a1 " still
    // matches "a1". A full table still lets an existing entry be placed.
    const Case cases[] = {
        {"empty edit, no selection", 3, -1, "", true, 0, -1, 3, "a2", false},
        {"blanks only, no selection", 3, -1, "   ", true, 0, -1, 3, "a2", false},
        {"new text", 0, -1, "Peak", true, 7, 0, 1, "Peak", false},
        {"new text, trailing blanks", 2, -1, "Peak  ", true, 7, 2, 3, "Peak", false},
        {"selected, text unchanged", 3, 1, "a1", true, 3, 1, 3, "a2", false},
        {"selected, trailing blank", 3, 1, "a1 ", true, 3, 1, 3, "a2", false},
        {"selected, edit emptied", 3, 1, "", true, 3, 1, 3, "a2", false},
        {"selected, text edited", 3, 1, "b1", true, 7, 3, 4, "b1", false},
        {"long text cut", 0, -1, std::string(45, 'x'), true, 7, 0, 1, std::string(39, 'x'), false},
        {"binary text", 0, -1, "\x01\x02\xff", true, 7, 0, 1, "\x01\x02\xff", false},
        {"two lines", 0, -1, "first \r\nsecond", true, 7, 0, 1, "first", false},
        {"a NUL", 0, -1, std::string("\0after", 6), true, 0, -1, 0, "", false},
        {"ten entries, new text", 10, -1, "eleventh", false, 0, -1, 10, "a9", true},
        {"ten entries, selected one edited", 10, 4, "edited", false, 0, -1, 10, "a9", true},
        {"ten entries, selected one unchanged", 10, 4, "a4", true, 3, 4, 10, "a9", false},
        {"ten entries, edit emptied", 10, 4, "", true, 3, 4, 10, "a9", false},
    };
    for (const Case& c : cases) {
        resetGraphLabels();
        ui.warnings.clear();
        fillAnnotations(c.entries);
        AnnotateSession session{.selected = c.selected};
        EXPECT_EQ(annotatePlace(session, c.edit), c.ends) << c.what;
        EXPECT_EQ(session.result, c.result) << c.what;
        EXPECT_EQ(session.toPlace, c.toPlace) << c.what;
        EXPECT_EQ(static_cast<int>(graphLabels.annotations.size()), c.entriesAfter) << c.what;
        // The row with the leading NUL leaves the table empty, where back() would be undefined.
        if (!graphLabels.annotations.empty()) {
            EXPECT_EQ(graphLabels.annotations.back().text, c.lastText) << c.what;
        }
        const std::vector<std::string> expected =
            c.limitMessage ? std::vector<std::string>{"Sorry, only 10 annotations are supported at a time."}
                           : std::vector<std::string>{};
        EXPECT_EQ(ui.warnings, expected) << c.what;
    }
}

TEST_F(DialogChoicesTest, ChangeAndDeleteActOnTheSelectedEntryAtOnce)
{
    fillAnnotations(3);
    AnnotateSession session;
    // Without a selection Change warns and Delete does nothing silently; the count of one warning
    // at the end of the test covers both.
    annotateChange(session, "new");
    EXPECT_EQ(ui.warnings,
              std::vector<std::string>{"Please select an annotation to change, edit the text, and then click Change"});
    annotateDelete(session);
    EXPECT_EQ(annotationTexts(), (std::vector<std::string>{"a0", "a1", "a2"}));
    EXPECT_EQ(session.result, 0);

    // Change keeps what is typed, blanks included, up to 39 bytes.
    session.selected = 1;
    annotateChange(session, " b1 ");
    EXPECT_EQ(annotationTexts(), (std::vector<std::string>{"a0", " b1 ", "a2"}));
    EXPECT_EQ(session.selected, 1);
    annotateChange(session, "one\ntwo");
    EXPECT_EQ(graphLabels.annotations[1].text, "one");
    // The text is 40 bytes long, and a cut at 39 would split the two-byte character, so the whole
    // character goes and 38 bytes stay.
    annotateChange(session, std::string(38, 'c') + "\xC3\xA9");
    EXPECT_EQ(graphLabels.annotations[1].text, std::string(38, 'c'));
    EXPECT_EQ(session.result, kAnnotationsChanged);

    // Delete moves the later entries up, with their places.
    session.selected = 0;
    // Entry 0 goes, so "a2" moves from index 2 to index 1 and must bring its x of 2 along. The
    // selection is cleared, as its index would now mean another entry.
    annotateDelete(session);
    EXPECT_EQ(annotationTexts(), (std::vector<std::string>{std::string(38, 'c'), "a2"}));
    EXPECT_DOUBLE_EQ(graphLabels.annotations[1].x, 2.0);
    EXPECT_EQ(session.selected, -1);
    EXPECT_EQ(ui.warnings.size(), 1u);
}

// The log-log choice is no part of PaperChoice and is handed to paperFlagsOf separately, which is
// why 0x98 comes back as 0x18 when it is off.
TEST_F(DialogChoicesTest, PaperRadiosFollowTheFlagsAndGiveThemBack)
{
    struct Case {
        std::uint8_t flags;
        PaperChoice choice;
        bool logLog;
        std::uint8_t flagsBack;
    };
    // The flags add up from single bits: 0x51 is 0x40 for grid lines, 0x10 for a drawn paper and
    // 0x01 for the rectangular type. Not every value survives the trip: without 0x10 the detail is
    // dropped, no type at all becomes rectangular, and 0x70, with both detail bits set, counts as
    // dots.
    const Case cases[] = {
        {0x51, {PaperType::Rectangular, PaperDetail::Gridlines}, false, 0x51},
        {0x12, {PaperType::Polar, PaperDetail::AxesOnly}, false, 0x12},
        {0x34, {PaperType::Trig, PaperDetail::Dots}, false, 0x34},
        {0x58, {PaperType::Logarithmic, PaperDetail::Gridlines}, false, 0x58},
        {0xD8, {PaperType::Logarithmic, PaperDetail::Gridlines}, true, 0xD8},
        {0x98, {PaperType::Logarithmic, PaperDetail::AxesOnly}, false, 0x18},  // the log-log choice decides
        {0x01, {PaperType::Rectangular, PaperDetail::NoPaper}, false, 0x01},
        {0x41, {PaperType::Rectangular, PaperDetail::NoPaper}, false, 0x01},  // no paper: the detail bits go
        {0x00, {PaperType::Rectangular, PaperDetail::NoPaper}, false, 0x01},
        {0x70, {PaperType::Rectangular, PaperDetail::Dots}, false, 0x31},
    };
    for (const Case& c : cases) {
        // The cast makes a failure print the flags as a number; a std::uint8_t would be streamed
        // as a character.
        EXPECT_EQ(paperChoiceOf(c.flags), c.choice) << int(c.flags);
        EXPECT_EQ(paperFlagsOf(c.choice, c.logLog), c.flagsBack) << int(c.flags);
    }
}

// A change between a log and a linear paper, or to log-log, asks for kRangeChanged; a change of
// detail or between linear types needs just kRepaintAll, and an unchanged paper nothing.
TEST_F(DialogChoicesTest, AChangedPaperAsksForTheRightRedraw)
{
    struct Case {
        const char* what;
        std::uint8_t oldFlags;
        std::uint8_t newFlags;
        double left, bottom;
        std::uint8_t pending;
        int rangeDialogs;
        std::uint8_t flagsAfter;  // the range dialog is cancelled
    };
    const Case cases[] = {
        {"unchanged", 0x51, 0x51, -8, -6, 0, 0, 0x51},
        {"detail only", 0x51, 0x31, -8, -6, kRepaintAll, 0, 0x31},
        {"rectangular to polar", 0x51, 0x52, -8, -6, kRepaintAll, 0, 0x52},
        {"log to rectangular", 0x58, 0x51, -8, 1, kRangeChanged, 0, 0x51},
        {"rectangular to log, bottom above 0", 0x51, 0x58, -8, 1, kRangeChanged, 0, 0x58},
        {"to log-log, left above 0", 0x51, 0xD8, 1, 1, kRangeChanged, 0, 0xD8},
        // The bottom is put above 0 by the autoscale rule.
        {"to log, bottom below 0", 0x51, 0x58, -8, -6, kRangeChanged, 0, 0x58},
    };
    for (const Case& c : cases) {
        resetGridView();
        resetPendingUpdate();
        rangeDialog.openCount = 0;
        setRange(c.left, 8, c.bottom, 6);
        // The new flags have to be in gridView before the call, which is told only the old ones
        // and needs them to find the difference and to undo the choice.
        gridView.paperFlags = c.newFlags;
        afterPaperChosen(c.oldFlags);
        EXPECT_EQ(pendingUpdate, c.pending) << c.what;
        EXPECT_EQ(rangeDialog.openCount, c.rangeDialogs) << c.what;
        EXPECT_EQ(gridView.paperFlags, c.flagsAfter) << c.what;
    }
    // A range the log paper cannot show: the range dialog, and cancelling it
    // puts the old paper back.
    resetGridView();
    // Even the top is below 0 here, so raising the bottom cannot help as it does for -6 to 6 in
    // the table above.
    setRange(-8, 8, -6, -1);
    gridView.paperFlags = kLogPaper | kPaperDrawn | kGridlinesDetail;
    afterPaperChosen(0x51);
    EXPECT_EQ(rangeDialog.openCount, 1);
    EXPECT_EQ(gridView.paperFlags, kDefaultPaperFlags);
}

// Each row applies the options and then opens them again. The radio is found from the stored base
// and not from the one clicked, so "10" typed under Other comes back as Ten with an empty field.
TEST_F(DialogChoicesTest, LogOptionsOpenAsTheyWereLeft)
{
    // The texts are plain pointers: a table of cases holding strings makes
    // GCC 12 warn wrongly (-Wmaybe-uninitialized) on its clean-up path.
    struct Case {
        LogBaseChoice chosenBase;
        const char* chosenText;
        bool logLog;
        double base;
        LogBaseChoice reopened;
        const char* field;
    };
    // The field shows a shortened base: 2.718281 reads "2.72", and 12345678, what is left of nine
    // digits after the cut at 8 characters, reads "1.2*10^7".
    const Case cases[] = {
        {LogBaseChoice::Natural, "", true, 2.718281828, LogBaseChoice::Natural, ""},
        // The natural base typed into "Other": its letter fits the field's
        // 8 characters, its ten digits do not and are read as "2.718281".
        {LogBaseChoice::Other, "e", false, 2.718281828, LogBaseChoice::Natural, ""},
        {LogBaseChoice::Other, "2.718281828", false, 2.718281, LogBaseChoice::Other, "2.72"},
        {LogBaseChoice::Other, "10", false, 10.0, LogBaseChoice::Ten, ""},
        {LogBaseChoice::Other, "2", true, 2.0, LogBaseChoice::Other, "2"},
        {LogBaseChoice::Other, "2pi", false, 6.2831853072, LogBaseChoice::Other, "6.28"},
        {LogBaseChoice::Other, "123456789", false, 12345678.0, LogBaseChoice::Other, "1.2*10^7"},
        // A radio chosen over a text in the field: the field is not read.
        {LogBaseChoice::Ten, "(", true, 10.0, LogBaseChoice::Ten, ""},
    };
    for (const Case& c : cases) {
        const LogOptions chosen{c.chosenBase, c.chosenText, c.logLog};
        resetGridView();
        // No row ends with base 3, so every row changes the base and must ask for a repaint; the
        // same base would leave nothing pending.
        gridView.logBase = 3.0;
        resetPendingUpdate();
        ASSERT_TRUE(applyLogOptions(chosen)) << chosen.otherText;
        // Compared exactly, since 2.718281 and 2.718281828 must stay different bases.
        EXPECT_EQ(gridView.logBase, c.base) << chosen.otherText;
        EXPECT_EQ(gridView.logLogChosen, chosen.logLog);
        EXPECT_EQ(pendingUpdate, kRepaintAll) << chosen.otherText;
        const LogOptions reopened = currentLogOptions();
        EXPECT_EQ(reopened.base, c.reopened) << chosen.otherText;
        EXPECT_EQ(reopened.otherText, c.field) << chosen.otherText;
        EXPECT_EQ(reopened.logLog, chosen.logLog);
    }
}

TEST_F(DialogChoicesTest, LogOptionsKeepTheBaseTheyAlreadyHave)
{
    gridView.logBase = 2.0;
    gridView.paperFlags = kLogPaper | kPaperDrawn | kGridlinesDetail;
    // Set after the base and the paper, so that the span is worked out for base 2: 1 to 1024 is
    // ten powers of two.
    setRange(-8, 8, 1, 1024);
    const double decades = gridView.yDecades;
    // The text is evaluated before it is compared, so "4/2" counts as the base 2 already in use,
    // while the log-log choice is still stored.
    ASSERT_TRUE(applyLogOptions({LogBaseChoice::Other, "4/2", true}));
    EXPECT_EQ(pendingUpdate, 0);  // the same base: nothing to repaint
    EXPECT_TRUE(gridView.logLogChosen);
    // The paper changes only by the Graph Paper dialog.
    EXPECT_EQ(gridView.paperFlags, kLogPaper | kPaperDrawn | kGridlinesDetail);
    ASSERT_TRUE(applyLogOptions({LogBaseChoice::Ten, "", false}));
    // The same range is recounted in the new base, by a factor of about 0.301: ten powers of two
    // are 3.01 powers of ten.
    EXPECT_DOUBLE_EQ(gridView.yDecades, decades * std::log(2.0) / std::log(10.0));
}

TEST_F(DialogChoicesTest, ARefusedBaseChangesNothing)
{
    // Besides text that does not evaluate to a finite number, bases of 1 and below are refused,
    // 0.5 included.
    const char* texts[] = {"", "   ", "\x01\xff\x7f", "1e999", "-1e999", "(2", "2)", "x", "0", "-3",
                           "1", "0.5", "1/0", "sqrt(-4)", "2+"};
    for (const char* text : texts) {
        resetGridView();
        gridView.logBase = 3.0;
        gridView.logLogChosen = false;
        resetPendingUpdate();
        // Log-log is asked for along with the bad base, to show that a refusal stores neither of
        // them.
        EXPECT_FALSE(applyLogOptions({LogBaseChoice::Other, text, true})) << text;
        EXPECT_EQ(gridView.logBase, 3.0) << text;
        EXPECT_FALSE(gridView.logLogChosen) << text;
        EXPECT_EQ(pendingUpdate, 0) << text;
    }
    // The warnings are not cleared between the texts, so this one check shows that every refusal
    // was silent.
    EXPECT_TRUE(ui.warnings.empty());
}

TEST_F(DialogChoicesTest, ColourSchemeReloadsTheTableWhenItChanges)
{
    struct Case {
        std::uint8_t before;
        int choice;
        std::uint8_t after;
        std::uint8_t pending;
        Rgb colourOne;  // the table's second entry afterwards
    };
    // Read straight from the table, because tableColour answers black in monochrome and would hide
    // which colours are loaded.
    const Rgb dark = colourTable.entry[1];
    settings.drawingFlags = kWhiteScheme;
    reloadColourTable();
    const Rgb light = colourTable.entry[1];
    // If the two schemes shared this colour, the rows below could not tell a reloaded table from a
    // stale one.
    ASSERT_NE(dark, light);
    // Choices 0 to 3 stand for the scheme bits 0x00, 0x08, 0x10 and 0x04. The old scheme bits are
    // cleared first: 0x1C has all three set and ends as 0x04, while 0x22 keeps its own two bits
    // and becomes 0x2A.
    const Case cases[] = {
        {0x00, 0, 0x00, 0, dark},
        {0x22, 1, 0x2A, kRepaintAll, light},        // other drawing flags stay
        {0x08, 2, 0x10, kRepaintAll, dark},
        {0x08, 3, 0x04, kRepaintAll, light},        // monochrome keeps the table it had
        {0x04, 0, 0x00, kRepaintAll, dark},
        {0x1C, 3, 0x04, kRepaintAll, light},
    };
    for (const Case& c : cases) {
        settings.drawingFlags = c.before;
        reloadColourTable();
        resetPendingUpdate();
        chooseColourScheme(c.choice);
        EXPECT_EQ(settings.drawingFlags, c.after) << c.choice;
        EXPECT_EQ(pendingUpdate, c.pending) << c.choice;
        EXPECT_EQ(colourTable.entry[1], c.colourOne) << c.choice;
        // Turning the choice back into bits must give those in the settings, so the dialog reopens
        // on the scheme in force.
        EXPECT_EQ(schemeOfChoice(currentSchemeChoice()), c.after & kSchemeBits) << c.choice;
    }
}

}  // namespace
}  // namespace curvessa
