/*
 * Sets the global labels, grid, settings and queue, then compares the text from listFileText with
 * the exact lines expected, order and blank lines included. ListOnly gives the labels and
 * equations, SetupOnly the grid and options, and ListAndSetup joins them under a leading
 * [saved-setup] line. An option gets a line when it differs from its default, so an untouched
 * setup ends at a bare [options].
 */
#include "comma_locale.h"
#include "list_file_fixture.h"
#include "queue/enter_equation.h"
#include "session/list_writer.h"

namespace curvessa {
namespace {

// The empty subclass gives these tests their own suite name on top of what ListFileTest sets up.
class ListWriter : public ListFileTest {};

TEST_F(ListWriter, EmptyListAndDefaultSetup)
{
    EXPECT_EQ(listFileText(SaveMode::ListOnly), "[labels]\n");
    EXPECT_EQ(listFileText(SaveMode::SetupOnly),
              "\n[grid]\nleft=-8\nright=8\ntop=auto\nbottom=auto\n\n[options]\n");
    EXPECT_EQ(listFileText(SaveMode::ListAndSetup),
              "[saved-setup]\n[labels]\n\n[grid]\nleft=-8\nright=8\ntop=auto\nbottom=auto\n\n[options]\n");
}

TEST_F(ListWriter, EquationsNewestFirst)
{
    enterEquation("y = x");
    enterEquation("y = x^2");
    EXPECT_EQ(listFileText(SaveMode::ListOnly), "[labels]\n\n[equations]\ny = x^2\ny = x\n");
}

TEST_F(ListWriter, EveryOptionThatDiffersFromItsDefault)
{
    graphLabels.title = "Waves";
    graphLabels.leftLabel = "y";
    graphLabels.rightLabel = "x";
    addAnnotation(1.25, -0.5, "Peak");
    // Annotation coordinates are written with four significant digits, so 123456 is expected back
    // as 1.235e+05 and not in full.
    addAnnotation(123456, 1e-7, "Far");
    gridView.left = -1;
    gridView.right = 100;
    gridView.top = 1000;
    gridView.bottom = 0.5;
    gridView.paperFlags = kLogPaper | kLogLogPaper | kPaperDrawn | kDotsDetail;
    gridView.logBase = 2;
    settings.autoRedraw = false;
    settings.autoRedrawCount = 3;
    settings.labelFlags = kShowLabels;
    settings.pointTables = true;
    settings.warnings = true;
    settings.fineness = 0.25;
    settings.scaleText = "1.5";
    settings.hogCpu = true;
    settings.drawingFlags = kDrawDots | kWhiteScheme | kWideLines;
    gridView.thetaStart = -3.14159;
    gridView.thetaStop = 2;
    // These lines are common to both modes that save a setup. After them ListAndSetup adds just
    // labels=on, while SetupOnly also writes drawdots, color, hogCPU and widelines.
    const std::string options =
        "\n[options]\npaper=llog 2\ndetail=dots\nautoredraw=off\nautonum=3\nlegends=off\ntables=on\n"
        "warnings=on\nfineness=0.25\ndefscale=1.5\ntstart=-3.142\ntstop=2\n";
    EXPECT_EQ(listFileText(SaveMode::ListAndSetup),
              "[saved-setup]\n[labels]\ntitle=Waves\nleft=y\nright=x\n[annotations]\n"
              "x0 = 1.25\ny0 = -0.5\ntext0 = Peak\nx1 = 1.235e+05\ny1 = 1e-07\ntext1 = Far\n"
              "\n[grid]\nleft=-1\nright=100\ntop=1000\nbottom=0.5\n" +
                  options + "labels=on\n");
    EXPECT_EQ(listFileText(SaveMode::SetupOnly),
              "\n[grid]\nleft=-1\nright=100\ntop=1000\nbottom=0.5\n" + options +
                  "drawdots=on\ncolor=2\nhogCPU=on\nlabels=on\nwidelines=on\n");
}

TEST_F(ListWriter, PaperLines)
{
    struct Case {
        std::uint8_t paper;
        double base;
        const char* lines;
    };
    // Measured against 0x51, which writes nothing, the rows that change the low digit change the
    // paper line, and those that change the high digit alone change the detail line. 0xD8 differs
    // from 0x58 in the high digit and turns slog into llog.
    const Case cases[] = {
        {0x51, 10, ""},
        {0x52, 10, "paper=polar\n"},
        {0x54, 10, "paper=trig\n"},
        {0x58, 10, "paper=slog 10\n"},
        {0xD8, kE, "paper=llog e\n"},
        {0x58, 2.5, "paper=slog 2.5\n"},
        {0x58, kTwoPi, "paper=slog 6.2831853072\n"},      // 2pi: every digit, not 6.3
        {0x58, 100, "paper=slog 100\n"},                    // no exponent letter, which reads as e
        {0x11, 10, "detail=axes\n"},
        {0x31, 10, "detail=dots\n"},
        {0x01, 10, "detail=none\n"},
    };
    for (const Case& c : cases) {
        gridView.paperFlags = c.paper;
        gridView.logBase = c.base;
        // Turning this off adds no line of its own: the first row still expects empty options.
        settings.autoSquare = false;
        const std::string text = listFileText(SaveMode::SetupOnly);
        // The 10 is the length of the heading with its newline, so what remains is the option
        // lines alone.
        const std::string options = text.substr(text.find("[options]\n") + 10);
        EXPECT_EQ(options, c.lines) << int(c.paper);
    }
}

TEST_F(ListWriter, SquareGridEdges)
{
    gridView.top = 5;
    gridView.bottom = -3;
    // With autoSquare not yet turned off and the default paper, the bottom edge is written as auto
    // although it holds -3. Either log paper or autoSquare off, tried next, brings the number
    // back.
    EXPECT_NE(listFileText(SaveMode::SetupOnly).find("top=5\nbottom=auto\n"), std::string::npos);
    gridView.paperFlags = kLogPaper | kPaperDrawn | kGridlinesDetail;
    EXPECT_NE(listFileText(SaveMode::SetupOnly).find("top=5\nbottom=-3\n"), std::string::npos);
    settings.autoSquare = false;
    gridView.paperFlags = kDefaultPaperFlags;
    gridView.top = 3;
    EXPECT_NE(listFileText(SaveMode::SetupOnly).find("top=3\nbottom=-3\n"), std::string::npos);
}

TEST_F(CommaLocale, ListNumbersKeepTheirPoint)
{
    gridView.left = -2.5;
    settings.fineness = 0.5;
    const std::string text = listFileText(SaveMode::SetupOnly);
    // This test runs on CommaLocale and not on ListWriter, so it puts back the two globals it
    // changed itself, once the text is taken.
    gridView.left = kDefaultLeft;
    settings.fineness = 1.0;
    EXPECT_NE(text.find("left=-2.5\n"), std::string::npos);
    EXPECT_NE(text.find("fineness=0.5\n"), std::string::npos);
}

}  // namespace
}  // namespace curvessa
