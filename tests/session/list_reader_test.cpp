/*
 * Tests the reading of list files one line at a time, without a file. ReadListLine takes a line
 * and the current section, applies a key to the shared globals, and returns the section that the
 * next line must be given; feed carries it along. Grid edges are stored as they are read but
 * judged as a whole when the section ends, by another header or by finishGridSection, and are put
 * back if refused. State lasts from one feed to the next within a test, so later expectations
 * often build on earlier lines.
 */
#include <cmath>
#include <random>
#include <vector>

#include "list_file_fixture.h"
#include "session/list_reader.h"
#include "session/list_values.h"

namespace curvessa {
namespace {

using S = ListSection;

class ListReader : public ListFileTest {
protected:
    // Feeds the lines in one run, as a file would.
    S feed(std::initializer_list<const char*> lines, S section = S::None)
    {
        for (const char* text : lines) {
            // ReadListLine changes the string it is given, so it gets a copy of the literal.
            std::string line = text;
            section = ReadListLine(line, section);
        }
        // Returned so that a caller can go on in the same section with a further call.
        return section;
    }
};

TEST_F(ListReader, HeadersChooseTheSection)
{
    struct Case {
        const char* line;
        S section;
    };
    const Case cases[] = {
        {"[labels]", S::Labels},   {"  [GRID] \r", S::Grid},      {"[Options]", S::Options},
        {"[annotations]", S::Annotations}, {"[equations]", S::Equations}, {"[saved-setup]", S::None},
        {"", S::None},             {"[nonsense]", S::None},       {"[options", S::None},
    };
    for (const Case& c : cases) {
        std::string line = c.line;
        // The call starts inside the options section, so a result of None shows that the section
        // was left. An empty line, an unknown header and one without its closing bracket all do
        // that.
        EXPECT_EQ(ReadListLine(line, S::Options), c.section) << c.line;
    }
    std::string line = "  [GRID] \r";
    ReadListLine(line, S::None);
    // The header is trimmed and put in lower case in place, so the caller sees the changed line.
    EXPECT_EQ(line, "[grid]");
}

TEST_F(ListReader, PaperValues)
{
    struct Case {
        const char* line;
        std::uint8_t paper;
        // The constants e and 2pi are expected as rounded decimals. EXPECT_DOUBLE_EQ allows a
        // difference of a few last binary digits only, so the values at full double precision
        // would not match them.
        double base;
        bool logLog;
    };
    const Case cases[] = {
        {"paper=llog e", kLogPaper | kLogLogPaper | kPaperDrawn | kGridlinesDetail, 2.718281828, true},
        {"paper=slog 2", kLogPaper | kPaperDrawn | kGridlinesDetail, 2.0, false},
        {"paper=slog -3", kLogPaper | kPaperDrawn | kGridlinesDetail, 10.0, false},
        {"paper=slog 1", kLogPaper | kPaperDrawn | kGridlinesDetail, 10.0, false},   // no logarithms to base 1
        {"paper=slog 0.5", kLogPaper | kPaperDrawn | kGridlinesDetail, 10.0, false}, // an axis upside down
        {"paper=llog 1/e", kLogPaper | kLogLogPaper | kPaperDrawn | kGridlinesDetail, 10.0, true},
        {"paper=slog 1.5", kLogPaper | kPaperDrawn | kGridlinesDetail, 1.5, false},
        {"paper=slog 2pi", kLogPaper | kPaperDrawn | kGridlinesDetail, 6.2831853072, false},
        {"paper=slog q", kLogPaper | kPaperDrawn | kGridlinesDetail, 10.0, false},
        {"paper=rect", kDefaultPaperFlags, 10.0, false},
        {"paper=Polar", kDefaultPaperFlags, 10.0, false},
        {"paper=polar", kPolarPaper | kPaperDrawn | kGridlinesDetail, 10.0, false},
        {"paper = trig", kTrigPaper | kPaperDrawn | kGridlinesDetail, 10.0, false},
    };
    for (const Case& c : cases) {
        // The start paper and base 10 are put back, so a refused value shows as those defaults.
        // "Polar" with a capital is such a value: paper names must match in case.
        resetAll();
        feed({"[options]", c.line});
        EXPECT_EQ(gridView.paperFlags, c.paper) << c.line;
        EXPECT_DOUBLE_EQ(gridView.logBase, c.base) << c.line;
        // The logarithm is stored beside the base and has to change together with it, also when a
        // bad base falls back to 10.
        EXPECT_DOUBLE_EQ(gridView.lnLogBase, std::log(c.base)) << c.line;
        EXPECT_EQ(gridView.logLogChosen, c.logLog) << c.line;
        EXPECT_EQ(pendingUpdate & kRangeChanged, kRangeChanged) << c.line;
    }
    // The detail is kept when the type changes, and the other way round.
    resetAll();
    // Type and detail share one set of flags, so each key may replace just its own bits.
    feed({"[options]", "detail=dots", "paper=llog 10"});
    EXPECT_EQ(gridView.paperFlags, kLogPaper | kLogLogPaper | kPaperDrawn | kDotsDetail);
    // "none" also takes away kPaperDrawn, while the type of the paper stays.
    feed({"[options]", "detail=none"});
    EXPECT_EQ(gridView.paperFlags, kLogPaper | kLogLogPaper);
    // With a capital this is no known detail, so the paper stays undrawn from the line before.
    feed({"[options]", "detail=Grid"});
    EXPECT_EQ(gridView.paperFlags, kLogPaper | kLogLogPaper);
    feed({"[options]", "detail=axes"});
    EXPECT_EQ(gridView.paperFlags, kLogPaper | kLogLogPaper | kPaperDrawn);
}

TEST_F(ListReader, OptionValues)
{
    // The results fit a count cut to one byte and then held to at most 25: 300 becomes 44 and so
    // 25, 256 becomes 0, and -1 becomes 255 and so 25.
    feed({"[options]", "autonum=300"});
    EXPECT_EQ(settings.autoRedrawCount, 25);
    feed({"[options]", "autonum=256"});
    EXPECT_EQ(settings.autoRedrawCount, 0);
    feed({"[options]", "autonum=-1"});
    EXPECT_EQ(settings.autoRedrawCount, 25);
    feed({"[options]", "autonum= 7"});
    EXPECT_EQ(settings.autoRedrawCount, 7);

    feed({"[options]", "fineness=0", "fineness=abc", "fineness=auto"});
    EXPECT_EQ(settings.fineness, 1.0);
    feed({"[options]", "fineness=2.5", "tstart=-3.14", "tstop=auto"});
    EXPECT_EQ(settings.fineness, 2.5);
    EXPECT_EQ(gridView.thetaStart, -3.14);
    EXPECT_EQ(gridView.thetaStop, kTwoPi);
    // Both numbers are too large for a double, whose limit is about 1.8e308, so the earlier values
    // stay.
    feed({"[options]", "tstart=-1e999", "tstop=10^400"});
    EXPECT_EQ(gridView.thetaStart, -3.14);
    EXPECT_EQ(gridView.thetaStop, kTwoPi);

    // Keys may be in any case, and the switches take on and off as well as 1 and 0.
    feed({"[options]", "Legends=OFF", "autoredraw=0", "hogcpu=ON", "warnings=1", "autosquare=off"});
    EXPECT_EQ(settings.labelFlags & kShowLegends, 0);
    EXPECT_FALSE(settings.autoRedraw);
    EXPECT_TRUE(settings.hogCpu);
    EXPECT_TRUE(settings.warnings);
    EXPECT_FALSE(settings.autoSquare);

    // Cleared first, because the lines above may have left other bits that would spoil the exact
    // comparison below.
    resetPendingUpdate();
    feed({"[options]", "labels=on", "tables=on"});
    EXPECT_TRUE(settings.labelFlags & kShowLabels);
    EXPECT_TRUE(settings.pointTables);
    EXPECT_EQ(pendingUpdate, kLayoutChanged);

    feed({"[options]", "widelines=on", "drawdots=on", "color=2"});
    EXPECT_EQ(settings.drawingFlags, kWideLines | kDrawDots | kWhiteScheme);
    // A new colour choice replaces the old one but leaves the wide lines and the dots alone.
    feed({"[options]", "color=mono"});
    EXPECT_EQ(settings.drawingFlags, kWideLines | kDrawDots | kMonochrome);
    feed({"[options]", "color=4", "mono=off"});
    EXPECT_EQ(settings.drawingFlags, kWideLines | kDrawDots);
    // The later line wins: color=3 also removes the monochrome flag set just before it.
    feed({"[options]", "mono=on", "color=3"});
    EXPECT_EQ(settings.drawingFlags, kWideLines | kDrawDots | kBlackScheme);

    feed({"[options]", "defscale=1.5"});
    EXPECT_EQ(settings.scaleText, "1.5");
    // Neither a word nor a number of seven digits is taken, so the text accepted last remains.
    feed({"[options]", "defscale=two", "defscale=1234567"});
    EXPECT_EQ(settings.scaleText, "1.5");
}

TEST_F(ListReader, KeysCountOnlyInTheirSection)
{
    // The first two lines come before any header and do nothing. Then fineness is no label, left=8
    // sets the left label instead of the grid edge, title is no grid key and left is no option.
    feed({"y=x^2", "fineness=3", "[labels]", "fineness=3", "left=8", "[grid]", "title=x", "[options]", "left=3"});
    EXPECT_EQ(settings.fineness, 1.0);
    EXPECT_EQ(graphLabels.title, "");
    EXPECT_EQ(graphLabels.leftLabel, "8");
    EXPECT_EQ(gridView.left, -8.0);
    // An empty line ends the section.
    feed({"[options]", "warnings=on", "", "tables=on"});
    EXPECT_TRUE(settings.warnings);
    EXPECT_FALSE(settings.pointTables);
    // Keys are whole words.
    feed({"[options]", "warn=on", "tablesx=on"});
    EXPECT_FALSE(settings.pointTables);
}

TEST_F(ListReader, LabelsAndAnnotations)
{
    const std::string titleLine = "title=  " + std::string(100, 't') + "  ";
    const std::string rightLine = "right=" + std::string(50, 'r');
    feed({"[labels]", titleLine.c_str(), "left = Distance (m)", rightLine.c_str()});
    // Blanks around the value go first, then the title is cut to 76 bytes; the side labels are cut
    // to 40.
    EXPECT_EQ(graphLabels.title, std::string(76, 't'));
    EXPECT_EQ(graphLabels.leftLabel, "Distance (m)");
    EXPECT_EQ(graphLabels.rightLabel, std::string(40, 'r'));
    // A cut never leaves half a character.
    const std::string accentedTitle = "title=" + std::string(75, 't') + "\xC3\xA9";
    const std::string accentedLeft = "left=" + std::string(39, 'l') + "\xC2\xB0";
    feed({"[labels]", accentedTitle.c_str(), accentedLeft.c_str()});
    // 75 bytes and a two-byte character make 77, one too many, so the character goes as a whole.
    // The left label has the same problem at 39 + 2 = 41.
    EXPECT_EQ(graphLabels.title, std::string(75, 't'));
    EXPECT_EQ(graphLabels.leftLabel, std::string(39, 'l'));
    // A cut that ends in white space leaves none behind, so the label saves and reads back alike.
    const std::string blankAtCut = "title=" + std::string(74, 't') + " \r" + std::string(10, 'u');
    feed({"[labels]", blankAtCut.c_str()});
    EXPECT_EQ(graphLabels.title, std::string(74, 't'));

    // Annotations are read by their numbers: numbers that skip slots keep their texts and places.
    feed({"[annotations]", "x = 1", "x3 = 2.5", "y3=-1", "text3 = hello"});
    ASSERT_EQ(graphLabels.annotations.size(), 1u);
    EXPECT_EQ(graphLabels.annotations[0].text, "hello");
    EXPECT_EQ(graphLabels.annotations[0].x, 2.5);
    EXPECT_EQ(graphLabels.annotations[0].y, -1.0);
    // The result is ordered by number, not by line: 2 comes before 7. The second text2 replaces
    // the text but keeps x2, and x5 has no text, so it makes no annotation.
    feed({"[annotations]", "text7 = late", "x7=1", "text2 = early", "x2=2", "x5=3", "text2 = again"});
    ASSERT_EQ(graphLabels.annotations.size(), 2u);
    EXPECT_EQ(graphLabels.annotations[0].text, "again");
    EXPECT_EQ(graphLabels.annotations[0].x, 2.0);
    EXPECT_EQ(graphLabels.annotations[1].text, "late");
    EXPECT_EQ(graphLabels.annotations[1].x, 1.0);
    feed({"[annotations]", "x0 = 2.5", "y0=-1", "Text0 = Peak", "x1=auto", "text1=Case Kept"});
    ASSERT_EQ(graphLabels.annotations.size(), 2u);
    EXPECT_EQ(graphLabels.annotations[0].x, 2.5);
    EXPECT_EQ(graphLabels.annotations[0].y, -1.0);
    EXPECT_EQ(graphLabels.annotations[0].text, "Peak");
    // "auto" leaves the coordinate undefined, but the annotation is kept for its text.
    EXPECT_EQ(graphLabels.annotations[1].x, kUndefined);
    EXPECT_EQ(graphLabels.annotations[1].text, "Case Kept");
    const std::string longText = "text0 = " + std::string(38, 'a') + "\xC3\xA9" + std::string(150, 'b');
    feed({"[annotations]", longText.c_str()});
    // The accented character would end at byte 40, which is past the room for an annotation, so
    // the text stops before it.
    EXPECT_EQ(graphLabels.annotations[0].text, std::string(38, 'a'));

    // A new header drops them all; the ten slots hold ten at most.
    feed({"[annotations]"});
    EXPECT_TRUE(graphLabels.annotations.empty());
    // The section is passed in because a header would empty the list on each round. The numbers
    // run from 0 to 9 and then 0 and 1 again, so the last two lines reuse slots.
    for (int i = 0; i < 12; ++i) feed({("text" + std::to_string(i % 10) + "=n").c_str()}, S::Annotations);
    EXPECT_EQ(graphLabels.annotations.size(), 10u);
}

TEST_F(ListReader, GridEdges)
{
    feed({"[grid]", "left=-2", "right = 1e1", "top=auto", "bottom=x"});
    // The section has not ended yet, so these are the edges as stored line by line, before they
    // are judged together.
    EXPECT_EQ(gridView.left, -2.0);
    EXPECT_EQ(gridView.right, 10.0);
    EXPECT_EQ(gridView.top, kUndefined);
    // A value that is no number counts as automatic.
    EXPECT_EQ(gridView.bottom, kUndefined);
    EXPECT_EQ(pendingUpdate & kRangeChanged, kRangeChanged);
}

// A [grid] section the Grid Range dialog would refuse leaves the range as it
// was, and says which key it refused.
TEST_F(ListReader, ImpossibleRangesAreRefused)
{
    struct Case {
        std::vector<const char*> lines;
        // Part of the expected message, with the key as it stood in the file.
        const char* refused;  // in the one warning; null: taken
        // The expected range after the section has ended, in the order left, right, bottom, top.
        // For refused sections this is the start range, -8 to 8 by -6 to 6.
        double left, right, bottom, top;
    };
    // An edge of 9.9e99 is taken and one of 1e100 is not. In the third case both edges are finite,
    // but their distance of 3.4e308 would not fit a double.
    const Case cases[] = {
        {{"left=1e999"}, "left=1e999", -8, 8, -6, 6},
        {{"left=-1e999", "right=2"}, "left=-1e999", -8, 8, -6, 6},
        {{"left=-1.7e308", "right=1.7e308"}, "left=-1.7e308", -8, 8, -6, 6},
        {{"left=5", "right=1e100", "top=1"}, "right=1e100", -8, 8, -6, 6},  // nothing of the section stays
        {{"left=3", "right=3"}, "left=3 and right=3", -8, 8, -6, 6},
        {{"top=2", "bottom=2", "left=0", "right=1"}, "top=2 and bottom=2", -8, 8, -6, 6},
        {{"left=1.414", "right=1.4144", "top=2", "bottom=1"}, nullptr, 1.414, 1.4144, 1, 2},
        {{"left=-9.9e99", "right=9.9*10^99"}, nullptr, -9.9e99, 9.9e99, -6, 6},
        {{"left=auto", "right=auto", "top=auto", "bottom=auto"}, nullptr, kUndefined, kUndefined, kUndefined, kUndefined},
    };
    for (const Case& c : cases) {
        resetAll();
        ui.warnings.clear();
        S section = feed({"[grid]"});
        for (const char* text : c.lines) {
            std::string line = text;
            section = ReadListLine(line, section);
        }
        // The next header ends the grid section, and only then is the range judged.
        std::string end = "[options]";
        ReadListLine(end, section);
        const std::string name = c.lines.front();
        EXPECT_EQ(gridView.left, c.left) << name;
        EXPECT_EQ(gridView.right, c.right) << name;
        EXPECT_EQ(gridView.bottom, c.bottom) << name;
        EXPECT_EQ(gridView.top, c.top) << name;
        if (c.refused) {
            ASSERT_EQ(ui.warnings.size(), 1u) << name;
            EXPECT_NE(ui.warnings[0].find(c.refused), std::string::npos) << ui.warnings[0];
        } else {
            EXPECT_TRUE(ui.warnings.empty()) << name;
        }
    }
    // The end of the file ends the section too.
    resetAll();
    feed({"[grid]", "left=1", "right=1"});
    // Does the same work where no further header comes. The last case above left no warnings, so
    // the one counted below is from here.
    finishGridSection();
    EXPECT_EQ(gridView.left, -8.0);
    EXPECT_EQ(ui.warnings.size(), 1u);
}

// Only a fineness the command line would take: the rest would sample for ever or draw nothing.
TEST_F(ListReader, FinenessBeyondItsRangeIsRefused)
{
    for (const char* line : {"fineness=1e12", "fineness=1e20", "fineness=1e999", "fineness=1000.5", "fineness=-1"}) {
        ui.warnings.clear();
        // A valid 2 goes first. If a refused line stored its number or put back the start value 1,
        // the result would differ.
        feed({"[options]", "fineness=2", line});
        EXPECT_EQ(settings.fineness, 2.0) << line;
        ASSERT_EQ(ui.warnings.size(), 1u) << line;
        EXPECT_NE(ui.warnings[0].find(line), std::string::npos) << ui.warnings[0];
    }
    // The upper limit itself is allowed, while 1000.5 above is not.
    feed({"[options]", "fineness=1000"});
    EXPECT_EQ(settings.fineness, 1000.0);
}

TEST_F(ListReader, LogBasesReadBackExactly)
{
    // A fixed seed gives the generator the same sequence in each run.
    std::mt19937_64 random(7);
    // Only bases above 1 have a log paper; the others read as 10.
    std::uniform_real_distribution<double> exponent(0.0, 30.0);
    for (int i = 0; i < 2000; ++i) {
        // Random exponents spread the bases over thirty powers of ten, where drawing the base
        // itself would give mostly huge ones.
        const double base = std::pow(10.0, exponent(random));
        if (base <= 1.0) continue;
        const std::string line = "paper=slog " + formatExact(base);
        feed({"[options]", line.c_str()});
        // Exact equality, so formatExact has to write enough digits for the same double to be read
        // again.
        ASSERT_EQ(gridView.logBase, base) << line;
    }
    feed({"[options]", "paper=slog 2pi"});
    EXPECT_DOUBLE_EQ(gridView.logBase, 6.2831853072);
}

// A cut at a byte limit never leaves half a character.
TEST_F(ListReader, LabelsAreCutWhereACharacterEnds)
{
    std::string accents;
    for (int i = 0; i < 60; ++i) accents += "\u00e9";  // two bytes each
    const std::string title = "title=t" + accents;
    const std::string left = "left=" + accents;
    const std::string right = "right=a" + accents;
    feed({"[labels]", title.c_str(), left.c_str(), right.c_str()});
    // 1 + 74 = 75 bytes, since a 76th would split a character.
    EXPECT_EQ(graphLabels.title, "t" + accents.substr(0, 74));
    // Twenty characters of two bytes fill the 40 bytes exactly, so nothing has to be given up
    // here.
    EXPECT_EQ(graphLabels.leftLabel, accents.substr(0, 40));
    // The single letter shifts the characters by one byte: 1 + 38 = 39, and the 40th would be half
    // a character.
    EXPECT_EQ(graphLabels.rightLabel, "a" + accents.substr(0, 38));
}

TEST_F(ListReader, SavedSetupPutsBackTheDefaults)
{
    settings.labelFlags = kShowLabels;
    settings.fineness = 3;
    settings.drawingFlags = kWideLines | kBlackScheme;
    gridView.paperFlags = kPolarPaper | kLogLogPaper | kPaperDrawn;
    gridView.left = -1;
    graphLabels.title = "old";
    // The header acts by itself, before any key follows.
    feed({"[saved-setup]"});
    EXPECT_EQ(settings.fineness, 1.0);
    // The flags are replaced, not added to: labels go off and legends come on.
    EXPECT_EQ(settings.labelFlags, kShowLegends);
    EXPECT_EQ(settings.drawingFlags, kWideLines | kBlackScheme);  // kept
    EXPECT_EQ(gridView.paperFlags, kDefaultPaperFlags);
    EXPECT_EQ(gridView.left, -1.0);  // kept
    EXPECT_EQ(graphLabels.title, "");
    // Both bits are wanted, since the paper and the label settings may have changed.
    EXPECT_EQ(pendingUpdate, kRangeChanged | kLayoutChanged);
}

}  // namespace
}  // namespace curvessa
