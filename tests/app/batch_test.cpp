/*
 * Runs the batch mode inside the test process and judges it by its exit status, the text on the
 * standard streams and the files it leaves. A fixture resets the global program state and owns a
 * temporary folder; its run helper builds an argument vector, calls runBatch and hands back status
 * and error text, after which a test may still read the redraw queue, settings and grid view that
 * the run left. Derived fixtures work from inside that folder, with a settings file and lists
 * there, or add a common set of equations for animations. The statuses expected are 0 for a run
 * without trouble, 1 when something failed but the run went on as far as it could, and 2 for a
 * mistaken command line. Option parsing, copy pictures and the preview are also called directly,
 * and pictures are checked by pixel colour or byte for byte.
 */
#include "app/batch.h"
#include "app/batch_animate.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "grid/colour_table.h"
#include "grid/graph_paper.h"
#include "grid/grid_view.h"
#include "grid/labels.h"
#include "grid/number_format.h"
#include "expr/equation.h"
#include "file_size_limit.h"
#include "plot/trace_memory.h"
#include "queue/enter_equation.h"
#include "queue/redraw_queue.h"
#include "session/parameter_preview.h"
#include "session/program_state.h"
#include "settings/settings.h"
#include "surface/raster_surface.h"
#include "../surface/svg_test_reading.h"

namespace curvessa {
namespace {

// The program under test keeps its settings, queue and grid view in globals, so a test that
// skipped this fixture could see what an earlier one left behind.
class BatchTest : public ::testing::Test {
protected:
    // Resetting at both ends keeps a test independent of what ran before it and leaves defaults
    // for whatever runs next in the process.
    BatchTest() { resetAll(); }
    ~BatchTest() override { resetAll(); }

    // Tests also call this between runs in one body: runBatch leaves its queue and settings in the
    // globals, where the assertions read them, so a run that must start from defaults needs a
    // reset first.
    static void resetAll() { resetProgramState(); }

    // Gives an absolute path, so it names the same file whether or not the current folder has been
    // changed to the temporary one.
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }

    // Runs the batch mode as main would, catching what it writes to stderr.
    int run(std::vector<std::string> args, std::string& errors)
    {
        // This insertion has to come before the pointers are taken: growing the vector moves the
        // strings, and pointers collected earlier would dangle. The arguments are the helper's own
        // copy, so the caller's list stays as it was.
        args.insert(args.begin(), {"curvessa", "--batch"});
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        // argv ends with a null pointer as main's does, while the count passed on is args.size(),
        // which leaves that pointer out: two given words make a count of 4 and an array of 5.
        argv.push_back(nullptr);
        std::ostringstream captured;
        // The old buffer must go back before captured is destroyed, or later output to cerr would
        // reach a dead buffer. The text is assigned, not appended, so a second run with the same
        // errors string replaces the first one's text.
        std::streambuf* old = std::cerr.rdbuf(captured.rdbuf());
        const int status = runBatch(static_cast<int>(args.size()), argv.data());
        std::cerr.rdbuf(old);
        errors = captured.str();
        return status;
    }

    // The folder and its contents are removed with the fixture. As a base class member it exists
    // before a derived fixture's constructor runs and is still there in that fixture's destructor.
    QTemporaryDir dir;
};

// The size is taken wherever it stands among the options. The accepted rows touch both ends of the
// range, 16 and 8192, and the refused ones include a side of 8, an absent height, a third number
// and a sign.
TEST_F(BatchTest, ParsesItsOptions)
{
    struct Case {
        std::vector<std::string> args;
        bool ok;
        int width, height;
    };
    // For the refused rows the two zeros are fillers that are not compared.
    const Case cases[] = {
        {{"--export", "a.png"}, true, 640, 480},
        {{"--size", "800x600", "--export", "a.svg"}, true, 800, 600},
        {{"--export", "a.png", "--size", "16x8192"}, true, 16, 8192},
        {{"--size", "800x600"}, true, 800, 600},     // nothing to export: still a run
        {{"--export"}, false, 0, 0},
        {{"--size", "800", "--export", "a.png"}, false, 0, 0},
        {{"--size", "800x", "--export", "a.png"}, false, 0, 0},
        {{"--size", "8x600", "--export", "a.png"}, false, 0, 0},
        {{"--size", "800x600x2", "--export", "a.png"}, false, 0, 0},
        {{"--size", "-800x600", "--export", "a.png"}, false, 0, 0},
        {{"--colour", "--export", "a.png"}, false, 0, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto options = parseBatchOptions(c.args, error);
        // This has to be an ASSERT: the lines below dereference the optional, which must hold a
        // value when c.ok is true.
        ASSERT_EQ(options.has_value(), c.ok) << ::testing::PrintToString(c.args);
        if (c.ok) {
            EXPECT_EQ(options->width, c.width);
            EXPECT_EQ(options->height, c.height);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

// Each mistake is told with the words of the option it concerns.
TEST_F(BatchTest, SaysWhatAnOptionWants)
{
    // The texts are compared whole, so a change to a message in the parser has to be made here
    // too. The three long ones are shared by several rows.
    const std::string size = "--size wants WIDTHxHEIGHT, each from 16 to 8192 pixels, such as 640x480";
    const std::string fineness = "--fineness wants a number above 0 and at most 1000, such as 2.5";
    const std::string variables =
        "--variables wants five values of at most 11 characters separated by commas: A_FROM,A_TO,A_STEP,B,C, "
        "such as 1,3,1,1,1";
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // The rows pair an option that lacks its value with one whose value is empty, out of range or
    // followed by stray characters. Option names and quality words are matched with their case:
    // Proof and --SIZE are refused. For --variables, the value 123456789012 has 12 characters, one
    // over the limit, and the trailing comma makes a sixth, empty value.
    const Case cases[] = {
        {{"--size"}, size},
        {{"--size", "9000x600"}, size},
        {{"--export"}, "--export wants the name of a .png, .svg or .pdf file"},
        {{"--export", ""}, "--export wants the name of a .png, .svg or .pdf file"},
        {{"--print-quality"}, "--print-quality wants super, draft or proof"},
        {{"--print-quality", "fine"}, "--print-quality wants super, draft or proof"},
        {{"--print-quality", "Proof"}, "--print-quality wants super, draft or proof"},
        {{"--print-quality", ""}, "--print-quality wants super, draft or proof"},
        {{"--print"}, "--print wants the name of the .pdf file to print the page into"},
        {{"--print", ""}, "--print wants the name of the .pdf file to print the page into"},
        {{"--save", ""}, "--save wants the name of the list file to write"},
        {{"a.eqn", "--save"}, "--save wants the name of the list file to write"},
        {{"--tables", ""}, "--tables wants a file name, or - for standard output"},
        {{"--fineness"}, fineness},
        {{"--fineness", "0"}, fineness},
        {{"--fineness", "2.5x"}, fineness},
        {{"--fineness", ""}, fineness},
        {{"-e"}, "-e wants an equation, such as \"y = x^2\""},
        {{"-e", "y = x\n+1"}, "-e wants an equation on one line; this one holds a line break"},
        {{"--evaluate"}, "--evaluate wants the value to evaluate the newest equation at, such as 2"},
        {{"--variables"}, variables},
        {{"--variables", "1,3,1,1"}, variables},
        {{"--variables", "1,3,1,1,1,"}, variables},
        {{"--variables", "1,3,1,1,123456789012"}, variables},
        {{"--variables", "1,3,1,1,1\n"}, variables},
        {{"--SIZE", "640x480"}, "unknown batch argument --SIZE"},
        {{"a.eqn", "-"}, "unknown batch argument -"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseBatchOptions(c.args, error)) << ::testing::PrintToString(c.args);
        EXPECT_EQ(error, c.error) << ::testing::PrintToString(c.args);
    }
}

// Every value goes where its option says, and the other words are lists.
TEST_F(BatchTest, TakesEachOptionsValue)
{
    std::string error;
    // An option takes the next word whatever it begins with, so -s.eqn, -p.pdf and a lone - are
    // values here and not options. An empty -e text is accepted at this stage and keeps its place
    // in the list, and 1e3 shows that exponents are read.
    const auto options = parseBatchOptions({"a.eqn", "--save", "-s.eqn", "--tables", "-", "--fineness", "1e3",
                                            "-e", "", "-e", "y = x", "--export", "p.svg", "--print", "-p.pdf", "b.eqn"},
                                           error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->lists, (std::vector<std::string>{"a.eqn", "b.eqn"}));
    EXPECT_EQ(options->savePath, "-s.eqn");
    EXPECT_EQ(options->tablesPath, "-");
    EXPECT_EQ(options->fineness, 1000.0);
    EXPECT_EQ(options->equations, (std::vector<std::string>{"", "y = x"}));
    EXPECT_EQ(options->exportPath, "p.svg");
    EXPECT_EQ(options->printPath, "-p.pdf");
    EXPECT_TRUE(options->notices.empty());
}

// The quality is held as a number: super is 1, draft 2 and proof 4. The last row shows that a
// repeated option replaces the earlier choice.
TEST_F(BatchTest, ThePrintQualityIsProofUnlessChosen)
{
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{"--print", "a.pdf"}, 4},
        {{"--print-quality", "super", "--print", "a.pdf"}, 1},
        {{"--print-quality", "draft"}, 2},
        {{"--print-quality", "super", "--print-quality", "proof"}, 4},
    };
    for (const auto& [args, quality] : cases) {
        std::string error;
        const auto options = parseBatchOptions(args, error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->printQuality, quality) << ::testing::PrintToString(args);
    }
}

// The printed page goes into a PDF in each quality, empty queue or not;
// where the file cannot go, nothing is written and the run says why.
TEST_F(BatchTest, PrintsThePageIntoAPdf)
{
    ASSERT_TRUE(dir.isValid());
    struct Case {
        std::vector<std::string> args;
        int status;
        bool written;
        std::string errors;
    };
    // The folder named here does not exist, so the file cannot be created and the system's own
    // reason appears in both expected messages.
    const std::string missing = path("missing/page.pdf");
    // The PDF path must stay the last argument of a row, because the loop finds the file to check
    // with args.back().
    const Case cases[] = {
        {{"--print-quality", "super", "-e", "y = x^2", "--print", path("super.pdf")}, 0, true, ""},
        {{"--print-quality", "draft", "--print", path("empty.pdf")}, 0, true, ""},
        {{"-e", "y < x", "--print", path("proof.pdf")}, 0, true, ""},
        {{"--print-quality", "draft", "-e", "y = x", "--print", missing}, 1, false,
         "Cannot print to " + missing +
             ": No such file or directory. Choose another file, or a printer, and print again.\ncurvessa: cannot write " +
             missing + ": No such file or directory\n"},
    };
    for (const Case& c : cases) {
        resetAll();
        std::string errors;
        EXPECT_EQ(run(c.args, errors), c.status) << ::testing::PrintToString(c.args);
        EXPECT_EQ(errors, c.errors) << ::testing::PrintToString(c.args);
        // For the row that fails this looks for a file in a folder that does not exist, so
        // exists() is false as the row expects.
        QFile pdf(QString::fromStdString(c.args.back()));
        EXPECT_EQ(pdf.exists(), c.written) << ::testing::PrintToString(c.args);
        if (c.written) {
            ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
            const QByteArray bytes = pdf.readAll();
            EXPECT_TRUE(bytes.startsWith("%PDF-"));
            // A4 is 210 mm wide, which is 210 / 25.4 * 72 = 595.3 points; matching just the whole
            // part leaves the number of decimals open.
            EXPECT_TRUE(bytes.contains("/MediaBox [0 0 595")) << "an A4 page";
        }
    }
    // Three rows succeed: super.pdf, empty.pdf and proof.pdf. Hidden files are counted too, so a
    // temporary file whose name begins with a dot would raise the number.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3) << "no temporary file is left";
}

// Three exports run one after the other without a reset. The first sets a size; the next two give
// none and must come out at the default 640 x 480.
TEST_F(BatchTest, WritesThePictureOfTheDefaultSetup)
{
    ASSERT_TRUE(dir.isValid());
    std::string errors;
    ASSERT_EQ(run({"--size", "320x200", "--export", path("paper.png")}, errors), 0) << errors;
    QImage picture(QString::fromStdString(path("paper.png")));
    ASSERT_FALSE(picture.isNull());
    // The area, and 5 pixels: 2 of frame on the left and top, 3 on the other sides.
    EXPECT_EQ(picture.width(), 320 + 4);
    // The picture is 324 x 204, so the column numbered 323 below is its last one, and it is white
    // while columns 0 and 1 carry the frame colour.
    EXPECT_EQ(picture.height(), 200 + 4);
    EXPECT_EQ(picture.pixel(0, 100), qRgb(128, 0, 0));
    EXPECT_EQ(picture.pixel(1, 100), qRgb(128, 0, 0));
    EXPECT_EQ(picture.pixel(323, 100), qRgb(255, 255, 255));
    // The default range -8..8 centred on the area: the y axis in its middle
    // column, on gray paper.
    EXPECT_EQ(picture.pixel(2 + 160, 20), qRgb(128, 0, 0));
    // Ten columns left of the axis is world x of about -0.5, a spot where the paper shows through
    // between the lines of the grid.
    EXPECT_EQ(picture.pixel(2 + 150, 30), qRgb(128, 128, 128));

    ASSERT_EQ(run({"--export", path("paper.svg")}, errors), 0) << errors;
    QFile svg(QString::fromStdString(path("paper.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    // 640 + 4 by 480 + 4: the vector picture has the same margins as the raster one.
    EXPECT_TRUE(text.contains("viewBox=\"0 0 644 484\""));

    // The PDF is the vector picture on a page of its size, 96 pixels to the
    // inch; no longer the printed page.
    ASSERT_EQ(run({"--export", path("paper.pdf")}, errors), 0) << errors;
    QFile pdf(QString::fromStdString(path("paper.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray vectors = pdf.readAll();
    EXPECT_TRUE(vectors.startsWith("%PDF-"));
    // At 96 pixels and 72 points to the inch a pixel is 0.75 point: 644 * 0.75 = 483 and 484 *
    // 0.75 = 363.
    EXPECT_TRUE(vectors.contains("/MediaBox [0 0 483.000000 363.000000]")) << "644 x 484 pixels at 3/4 point each";
    // A bitmap embedded in the PDF would be declared as an object of this subtype, so its absence
    // shows that the drawing stayed vector.
    EXPECT_FALSE(vectors.contains("/Subtype /Image"));
}

// Everything outside the graph area (the frame and the white around it) of
// the vector picture, painted, is the raster picture's: annotations beyond
// the range, curve ends, number boxes and polar rays stay inside.
TEST_F(BatchTest, TheVectorPictureIsClippedAsTheRasterIs)
{
    // At 320 x 200 the range -8..8 across gives -5..5 upwards, so 5.3 lies above the area and -9
    // to the left of it, while the text at 6.5, -4.6 starts inside and runs over the edge.
    ASSERT_TRUE(dir.isValid());
    const char* const setups[] = {
        "[annotations]\nx0=-7\ny0=5.3\ntext0=above the range\nx1=-9\ny1=0\ntext1=left of it\n"
        "x2=6.5\ny2=-4.6\ntext2=running out\n[options]\nwidelines=on\n",
        "[options]\npaper=polar\ndetail=grid\ncolor=2\n",
    };
    for (const char* setup : setups) {
        QFile list(QString::fromStdString(path("setup.eqn")));
        // The second setup goes into the same file, which is why it is truncated; closing it
        // before the run makes sure the contents have left the buffer when the list is read.
        ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
        list.write(setup);
        list.close();
        std::string errors;
        // Both curves leave the range, the cubic at its two ends and the parabola over its top at
        // y = 40, so strokes cross the border of the area.
        const std::vector<std::string> common{"--size", "320x200", "-e", "y = x^3 - 2x", "-e", "y = 40 - x^2",
                                              path("setup.eqn")};
        // Three runs of one command line differ in the export name alone: the raster picture to
        // compare with, and the vector picture twice to show that its bytes repeat.
        std::vector<std::string> png = common, svg = common, again = common;
        png.insert(png.end(), {"--export", path("clipped.png")});
        svg.insert(svg.end(), {"--export", path("clipped.svg")});
        again.insert(again.end(), {"--export", path("again.svg")});
        ASSERT_EQ(run(png, errors), 0) << errors;
        ASSERT_EQ(run(svg, errors), 0) << errors;
        ASSERT_EQ(run(again, errors), 0) << errors;

        QFile first(QString::fromStdString(path("clipped.svg")));
        QFile second(QString::fromStdString(path("again.svg")));
        ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
        const QByteArray document = first.readAll();
        EXPECT_EQ(document, second.readAll()) << "the same picture twice, byte for byte";
        EXPECT_FALSE(document.contains("<image"));

        const QImage raster(QString::fromStdString(path("clipped.png")));
        const QImage painted = rasteriseSvg(document);
        // A null image here stands for a renderer that could not be used; stopping keeps the size
        // and pixel checks from reporting that as a difference of pictures.
        ASSERT_FALSE(painted.isNull()) << "rsvg-convert (librsvg2-bin, scripts/install-deps.sh) is needed";
        ASSERT_EQ(painted.size(), raster.size());
        // The graph area without its 2-pixel frame, 320 x 200 from (2, 2). Pixels in it are left
        // out of the comparison, which concerns what must not be drawn outside.
        const SurfaceRect area{2, 2, 322, 202};
        // The count goes up last in the chain of conditions, so it counts just the pixels outside
        // the area that differ. The first five are reported singly, and the total is still checked
        // at the end.
        int differing = 0;
        for (int y = 0; y < raster.height(); ++y)
            for (int x = 0; x < raster.width(); ++x)
                if (!area.contains(x, y) && painted.pixel(x, y) != raster.pixel(x, y) && ++differing <= 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << " differs";
        EXPECT_EQ(differing, 0) << setup;
    }
}

// Margins for labels appear when two things hold: labels are switched on and there is text in
// them. The steps switch on one at a time to show that the flag alone changes nothing.
TEST_F(BatchTest, TheCopyMakesRoomForLabelsInUse)
{
    layoutBatchArea(400, 300);
    EXPECT_EQ(copyPictureRect(), (SurfaceRect{0, 0, 404, 304}));
    settings.labelFlags |= kShowLabels;
    EXPECT_EQ(copyPictureRect(), (SurfaceRect{0, 0, 404, 304}));  // all texts empty
    graphLabels.title = "T";
    graphLabels.leftLabel = "L";
    const int cw = graphLabels.labelCharWidth;
    const int fh = graphLabels.labelLineHeight;
    // The margins are computed from these measures, so a width of 0 would hollow out the
    // comparisons that follow.
    ASSERT_GT(cw, 0);
    // The left label widens the picture by a character width and 7 pixels, the title heightens it
    // by a line and 5 pixels.
    EXPECT_EQ(copyPictureRect(), (SurfaceRect{0, 0, 404 + cw + 7, 304 + fh + 5}));
    // The copy moves the area into its margins and puts it back afterwards.
    RasterSurface surface(404 + cw + 7, 304 + fh + 5);
    // The left margin takes columns 0 to cw + 6. Column cw + 7 + 1 is therefore the second of the
    // 2-pixel frame, and cw + 7 - 1 is the last white one before it.
    drawCopyPicture(surface);
    EXPECT_EQ(surface.pixel(cw + 7 + 1, 150), kFrameColour);
    EXPECT_EQ(surface.pixel(cw + 7 - 1, 150), kWhite);
    // On screen the area begins at column 1, while in a copy it is moved in. These two values show
    // that drawing the copy has restored the screen's layout, which later drawing relies on.
    EXPECT_EQ(gridView.areaLeft, 1);
    EXPECT_EQ(gridView.areaBottom, 300);
}

// The scheme is set before the copy and read again after it: the copy must come out in the frame's
// colour and yet leave the monochrome flag as the user set it.
TEST_F(BatchTest, ACopyIsInColourWhateverTheScreenUses)
{
    layoutBatchArea(100, 80);
    setColourScheme(kMonochrome);
    RasterSurface surface(104, 84);
    drawCopyPicture(surface);
    EXPECT_EQ(surface.pixel(0, 40), kFrameColour);
    EXPECT_EQ(settings.drawingFlags & kMonochrome, kMonochrome);
}

// Past the trace memory a graph keeps no trace, not part of one, and the
// picture plots it again: the same picture whatever the memory, but for the
// ends of lines at the edge of the area.
TEST_F(BatchTest, AGraphBeyondTheTraceMemoryIsPlottedAgainForThePicture)
{
    // The limit is set after the reset and before the graphing, so that it is in force while the
    // traces are made. The returned image is a value and outlives the surface.
    auto picture = [this](const char* equation, std::size_t limit) {
        resetAll();
        layoutBatchArea(160, 120);
        traceMemoryLimit = limit;
        EXPECT_EQ(enterEquation(equation), 0) << equation;
        graphQueuedEquations(1);
        RasterSurface surface(164, 124);
        drawCopyPicture(surface);
        return surface.image();
    };
    // One equation of each sort that is plotted differently: a curve, a family of nine lines for a
    // from -4 to 4, a family of polar circles and a hatched relation.
    for (const char* equation : {"y = sin x", "y = x + a {a: -4, 4, 1}", "r = a {a: 1, 6, 1}", "y < x^2 - 3"}) {
        const QImage whole = picture(equation, kDefaultTraceMemory);
        // Checks that the default memory does hold the trace; without this the comparison could be
        // between two pictures that were both plotted again.
        ASSERT_FALSE(redrawQueue.head()->trace.empty()) << equation;
        EXPECT_FALSE(redrawQueue.head()->traceDropped) << equation;
        const QImage tight = picture(equation, 40);
        // A limit of 40 is too small for any of the four graphs. The trace must be wholly empty
        // rather than cut short, with the flag telling that it was dropped, since a partial trace
        // would replay as a partial graph.
        EXPECT_TRUE(redrawQueue.head()->trace.empty()) << equation;
        EXPECT_TRUE(redrawQueue.head()->traceDropped) << equation;
        // The graph still counts as on screen without its trace; the copy has to draw it although
        // there is nothing to replay.
        EXPECT_TRUE(redrawQueue.head()->flags & kOnScreen) << equation;
        // Where a line leaves the area, the trace keeps its end on the row
        // beyond the edge, so a replay and a new plot may end a pixel apart.
        int differing = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                if (tight.pixel(x, y) != whole.pixel(x, y)) ++differing;
        EXPECT_LE(differing, 2) << equation;
    }
}

// Covers two kinds of refusal: a name whose ending is no picture format, and a name that is fine
// but cannot be written. Both end with status 1 and a message that holds the name.
TEST_F(BatchTest, RefusesWhatItCannotWriteAndLeavesNothingBehind)
{
    ASSERT_TRUE(dir.isValid());
    QFile keep(QString::fromStdString(path("kept.gif")));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("old");
    keep.close();
    // A folder with a valid picture ending passes the check of the name, so the run gets as far as
    // writing and must fail there.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));

    struct Case {
        std::string target;
        const char* message;
    };
    const Case cases[] = {
        {path("kept.gif"), "must end in .png, .svg or .pdf"},
        {path("picture"), "must end in .png, .svg or .pdf"},
        {path("missing/folder/picture.png"), "cannot write"},
        {path("folder.png"), "cannot write"},
        {"/proc/curvessa.svg", "cannot write"},
    };
    for (const Case& c : cases) {
        std::string errors;
        EXPECT_EQ(run({"--export", c.target}, errors), 1) << c.target;
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.target), std::string::npos) << errors;
    }
    // Only what was there before: no picture, no temporary file.
    const QStringList left = QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    // The existing file and folder are all that remains, listed in QDir's default order by name.
    EXPECT_EQ(left, (QStringList{"folder.png", "kept.gif"}));
    ASSERT_TRUE(keep.open(QIODevice::ReadOnly));
    EXPECT_EQ(keep.readAll(), QByteArray("old"));
}

// Lists are read from the run's folder, as the grapher reads them.
class BatchListsTest : public BatchTest {
protected:
    // A run looks for curvessa.ini and for lists with relative names in the current folder, so the
    // process is moved into the temporary one.
    BatchListsTest() { QDir::setCurrent(dir.path()); }
    // The derived destructor runs before the base members go, so the process has left the folder
    // by the time it is deleted.
    ~BatchListsTest() override { QDir::setCurrent(oldFolder); }
    // Opening for writing replaces the old contents, so a test can give the same name a new, even
    // shorter, text in each round. The file is closed when the function returns, before a run
    // reads it.
    void write(const char* name, const char* text)
    {
        QFile file(QString::fromStdString(path(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Gives an empty string when the file cannot be opened, so an output that was not written
    // shows up as a failed comparison.
    std::string read(const char* name)
    {
        QFile file(QString::fromStdString(path(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }
    // The initialiser runs before the constructor's body changes the folder, so this holds the
    // folder to return to.
    QString oldFolder = QDir::currentPath();
};

// The name a is completed to a.eqn. Of the three typed equations the unfinished one is dropped
// with a message and status 1, while the others are kept and the list is still saved.
TEST_F(BatchListsTest, ReadsListsEntersEquationsAndSaves)
{
    write("curvessa.ini", "[options]\nwarnings=on\n");
    write("a.eqn", "[saved-setup]\n[options]\nfineness=2\n[equations]\ny = x\n");
    std::string errors;
    EXPECT_EQ(run({"a", "-e", "y = x^2", "-e", "y = ", "-e", "r = t", "--save", "out.eqn"}, errors), 1);
    // The one bad equation is reported on a line of its own; the run goes on.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    // The list is saved newest first: r = t was entered last and y = x, from the list read before
    // the typed equations, comes at the end. The fineness of 2 came with that list's setup;
    // options that stand at their defaults are not written.
    EXPECT_EQ(read("out.eqn"),
              "[saved-setup]\n[labels]\n\n[grid]\nleft=-8\nright=8\ntop=auto\nbottom=auto\n\n[options]\n"
              "fineness=2\n\n[equations]\nr = t\ny = x^2\ny = x\n");
    EXPECT_FALSE(settings.warnings);  // the list's saved setup put the default back
}

// With warnings on, each math warning the status line would show is a line
// on standard error, and the run ends with 1; the first 50 of them, then
// how many more came.
TEST_F(BatchListsTest, MathWarningsOfTheGraphsGoToStandardError)
{
    // The leftmost sample is at the left edge of the default range, so the first warning names x =
    // -8.0.
    const std::string lnWarning = "Can't find the logarithm of a negative number. [x=-8.0]";
    struct Case {
        const char* settings;
        std::vector<std::string> args;
        int status;
        std::string firstLine;
        std::size_t lines;
    };
    // With samples 0.2 apart, those from -8.0 to -0.2 are 8 / 0.2 = 40, a line each. At fineness 4
    // there are more than 50 warnings, which gives 50 lines and a last one with the number left
    // out: 51. With warnings off, the same equation ends with 0 and no text.
    const Case cases[] = {
        {"", {"-e", "y = ln x"}, 0, "", 0},
        {"[options]\nwarnings=on\n", {"-e", "y = x"}, 0, "", 0},
        // One for each sample left of 0, 0.2 apart.
        {"[options]\nwarnings=on\n", {"-e", "y = ln x"}, 1, lnWarning, 40},
        {"[options]\nwarnings=on\n", {"-e", "y = ln x", "--fineness", "4"}, 1, lnWarning, 51},
    };
    for (const Case& c : cases) {
        resetAll();
        // The settings file is rewritten after the reset and read by the run itself, so the switch
        // for warnings reaches the program by the way a user's would.
        write("curvessa.ini", c.settings);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--export", "graph.png"});
        std::string errors;
        EXPECT_EQ(run(args, errors), c.status) << errors;
        EXPECT_EQ(errors.substr(0, errors.find('\n')), c.firstLine) << errors;
        EXPECT_EQ(static_cast<std::size_t>(std::count(errors.begin(), errors.end(), '\n')), c.lines) << errors;
        // The closing line must be there exactly when the limit of 50 was passed.
        EXPECT_EQ(errors.find("more math warnings") != std::string::npos, c.lines > 50) << errors;
    }
}

// The counterpart of the tests that expect 1: nothing at all may be written to standard error when
// no step has trouble.
TEST_F(BatchListsTest, ACleanRunExitsWithZero)
{
    std::string errors;
    EXPECT_EQ(run({"-e", "y = sin x", "--save", "out.eqn"}, errors), 0) << errors;
    EXPECT_EQ(errors, "");
}

// The message names missing.eqn although the argument was missing: the ending is added before the
// list is opened. The failed list does not stop the run, which goes on to try the save and reports
// that as well.
TEST_F(BatchListsTest, MissingListsAndUnwritableSavesAreWarnings)
{
    std::string errors;
    EXPECT_EQ(run({"missing", "--save", path("no/such/out.eqn")}, errors), 1);
    EXPECT_NE(errors.find("Unable to open file missing.eqn--try again.\n"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Unable to write to file " + path("no/such/out.eqn") + "--try again.\n"),
              std::string::npos)
        << errors;
}

TEST_F(BatchListsTest, ThePictureFollowsTheLoadedSetup)
{
    write("dark.eqn", "[options]\ncolor=3\ndetail=none\n");
    std::string errors;
    ASSERT_EQ(run({"dark.eqn", "--size", "320x200", "--export", path("dark.png")}, errors), 0) << errors;
    QImage picture(QString::fromStdString(path("dark.png")));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixel(2 + 150, 30), qRgb(0, 0, 0));  // black paper, no grid
}

TEST_F(BatchListsTest, GraphsTheQueueIntoThePictureAndWritesTheTables)
{
    std::string errors;
    ASSERT_EQ(run({"-e", "y = x^2 {-2.5, 2.5}", "--size", "320x240", "--tables", "tables.txt", "--fineness", "0.5",
                   "--export", path("graph.png")},
                  errors),
              0)
        << errors;
    const std::string tables = read("tables.txt");
    // rfind with position 0 can match just at the start, so this asks whether the text begins with
    // the program's heading without searching the rest.
    EXPECT_EQ(tables.rfind("Curvessa for Linux", 0), 0u) << tables;
    EXPECT_NE(tables.find("\nEquation: \ny = x^2 {-2.5, 2.5}\n"), std::string::npos) << tables;
    EXPECT_EQ(settings.fineness, 0.5);

    // The parabola in its colour: at x = 2 it passes y = 4, in the column of
    // world x = 2 of a -8..8 range over 320 pixels, shifted by the 2-pixel frame.
    QImage picture(QString::fromStdString(path("graph.png")));
    ASSERT_FALSE(picture.isNull());
    // One equation was entered, so the head of the queue is the parabola, and its entry still
    // holds the colour it was drawn in.
    const Rgb colour = tableColour(redrawQueue.head()->color);
    // The double is cut to an int on initialisation: (2 + 8) / 16 * 319 = 199.375, and with the
    // frame 201.375, so column 201. The whole column is searched, since the curve may cross it at
    // a row that rounding decides.
    const int column = 2 + (2.0 + 8.0) / 16.0 * 319;
    int found = 0;
    for (int y = 0; y < picture.height(); ++y)
        if (picture.pixel(column, y) == qRgb(colour.r, colour.g, colour.b)) ++found;
    EXPECT_GT(found, 0);
}

// The colour of the equation is found near each world point given: within
// a pixel of where the 640 x 480 area, inside its 2-pixel frame, maps it.
int pointsInColour(const QImage& picture, const std::string& text, std::initializer_list<std::pair<double, double>> at)
{
    // The colour is looked up by the equation's text, which spares the callers from knowing the
    // order of the queue.
    Rgb colour{};
    for (const auto& e : redrawQueue.entries)
        if (e->text == text) colour = tableColour(e->color);
    int found = 0;
    for (const auto& [x, y] : at) {
        // For the point (0.7071, 0.7071), 8.7071 / 16 * 639 is 347.7 and 5.2929 / 12 * 479 is
        // 211.3, so the search centres on column 349 and row 213. Rows count downwards, hence 6.0
        // - y.
        const int column = 2 + static_cast<int>((x + 8.0) / 16.0 * 639);
        const int row = 2 + static_cast<int>((6.0 - y) / 12.0 * 479);
        // The 3 x 3 pixels around the computed one are looked at, because the truncation here and
        // the rounding of the drawn stroke may land a pixel apart.
        bool near = false;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                near = near || picture.pixel(column + dx, row + dy) == qRgb(colour.r, colour.g, colour.b);
        found += near;
    }
    return found;
}

TEST_F(BatchListsTest, PolarAndParametricCurvesAreDrawnAndTabulated)
{
    const std::string rose = "r = 2 sin(3t)";
    const std::string circle = "x = cos t; y = sin t {0, 2pi}";
    std::string errors;
    ASSERT_EQ(run({"-e", rose, "-e", circle, "--tables", "tables.txt", "--export", path("curves.png")}, errors), 0)
        << errors;
    QImage picture(QString::fromStdString(path("curves.png")));
    ASSERT_FALSE(picture.isNull());
    // The cosine and sine of 45 degrees; with the four signs this gives a point of the unit circle
    // in each quadrant.
    const double half = std::sqrt(0.5);
    EXPECT_EQ(pointsInColour(picture, circle, {{half, half}, {-half, half}, {-half, -half}, {half, -half}}), 4);
    // The petals' tips at pi/6 and 5pi/6, and a point at pi/12.
    EXPECT_EQ(pointsInColour(picture, rose, {{std::sqrt(3.0), 1}, {-std::sqrt(3.0), 1}, {1.3660, 0.3660}}), 3);

    const std::string tables = read("tables.txt");
    // The rows follow from the equations: at t = 1, cos 1 = 0.5403 and sin 1 = 0.8415.
    EXPECT_NE(tables.find("\nt\tx\ty\n----------+-------------+-------------\n0.0\t1.0000\t0.0000\n1.0\t0.5403\t0.8415\n"),
              std::string::npos)
        << tables;
    // At theta = pi/6 the rose has r = 2 sin(pi/2) = 2, so x = 2 cos(pi/6) = 1.732 and y = 2
    // sin(pi/6) = 1.
    EXPECT_NE(tables.find("\ntheta\tr\tx\t y\n------------+------------+-------------+-------------\n"
                          "0 pi\t0.0000\t0.000\t0.000\n1/6 pi\t2.0000\t1.732\t1.000\n"),
              std::string::npos)
        << tables;
}

// A differential equation typed with -e that cannot be drawn on the grid is
// not kept, as one typed into the control bar; one read from a list stays.
TEST_F(BatchListsTest, ATypedEquationThatCannotBeDrawnIsNotKept)
{
    constexpr std::string_view kOffScreen =
        "The initial value must be on screen to graph a Runge-Kutta approximation. Please modify the grid or the "
        "initial value of this equation.\n";
    constexpr std::string_view kLogPaper =
        "Drawing flow fields is not supported when using logarithmic graph paper. Change back to linear paper to "
        "graph this ODE.\n";
    struct Case {
        const char* list;  // its equations and setup
        std::vector<std::string> args;
        std::string errors;
        const char* saved;  // the equations of the saved list
    };
    // Each row expects its message twice, once for the list's own equation and once for a typed
    // one. On the default grid, which reaches from -6 to 6, starting values of 30 and 20 are off
    // screen. On logarithmic paper the flow fields dx = t and dx = x are refused, while dx = x {1,
    // 2} with its starting value is kept.
    const Case cases[] = {
        {"[equations]\ndx = x {0, 30}\n",
         {"-e", "dx = x {0, 20}", "-e", "d2x = -x {0, 1, 0}"},
         std::string(kOffScreen) + std::string(kOffScreen),
         "d2x = -x {0, 1, 0}\ndx = x {0, 30}\n"},
        {"[saved-setup]\n[grid]\nleft=0.5\nright=10\nbottom=0.1\ntop=100\n[options]\npaper=slog 10\n"
         "[equations]\ndx = t\n",
         {"-e", "dx = x", "-e", "dx = x {1, 2}"},
         std::string(kLogPaper) + std::string(kLogPaper),
         "dx = x {1, 2}\ndx = t\n"},
    };
    for (const Case& c : cases) {
        resetAll();
        write("list.eqn", c.list);
        std::vector<std::string> args = {"list.eqn", "--save", "out.eqn"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string errors;
        EXPECT_EQ(run(args, errors), 1);
        EXPECT_EQ(errors, c.errors);
        const std::string saved = read("out.eqn");
        // The heading with its line break is 12 characters long, so the comparison starts at the
        // first equation and leaves out the setup part, which differs between the rows.
        EXPECT_EQ(saved.substr(saved.find("[equations]\n") + 12), c.saved);
    }
}

TEST_F(BatchListsTest, DifferentialEquationsDrawAndWriteTheirTables)
{
    std::string errors;
    ASSERT_EQ(run({"-e", "d2x = -x {0, 1, 0}", "-e", "dx = x - t", "--size", "320x240", "--tables", "tables.txt",
                   "--export", path("graph.png")},
                  errors),
              0)
        << errors;
    const std::string tables = read("tables.txt");
    // The slope field has no table; the solution's rows run back, then forward.
    EXPECT_NE(tables.find("\nt\tx\tdx/dt\n----------+-------------+-------------\n-0.0\t"), std::string::npos)
        << tables;
    // Rows past each whole t from -8 to 8: the header's two tabs and two a row.
    EXPECT_EQ(std::count(tables.begin(), tables.end(), '\t'), 2 + 2 * 17) << tables;

    // cos t in the colour of the solution where t = pi/2 crosses x = 0.
    QImage picture(QString::fromStdString(path("graph.png")));
    ASSERT_FALSE(picture.isNull());
    // New equations go to the front of the queue, so the solution, entered first, is at index 1
    // behind the slope field.
    const Rgb colour = tableColour(redrawQueue.entries[1]->color);
    // (1.5708 + 8) / 16 * 319 + 0.5 = 191.3, so column 193 with the frame.
    const int column = 2 + static_cast<int>((kPi / 2 + 8.0) / 16.0 * 319 + 0.5);
    int found = 0;
    // The area is 240 rows for -6..6, which puts x = 0 near row 122. The 40 rows searched cover
    // about one unit to either side, so the other equation's short strokes higher up play no part.
    for (int y = 2 + 100; y < 2 + 140; ++y)
        if (picture.pixel(column, y) == qRgb(colour.r, colour.g, colour.b)) ++found;
    EXPECT_GT(found, 0);
}

// A number that cannot be used or an absent value is a mistake in the command line and gives 2,
// whereas a file that cannot be written shows up during the run and gives 1. The last check reads
// the text of the final run, as each run replaces errors.
TEST_F(BatchListsTest, TablesToStandardOutputAndBadNumbers)
{
    std::string errors;
    EXPECT_EQ(run({"--fineness", "0", "-e", "y = x"}, errors), 2);
    EXPECT_EQ(run({"--fineness", "two", "-e", "y = x"}, errors), 2);
    EXPECT_EQ(run({"--tables"}, errors), 2);
    EXPECT_EQ(run({"-e", "y = x", "--tables", path("no/such/tables.txt")}, errors), 1);
    EXPECT_NE(errors.find("cannot write the point tables"), std::string::npos) << errors;
}

TEST_F(BatchListsTest, FamilyHeadersHaveTheScreensPrecision)
{
    std::string errors;
    ASSERT_EQ(run({"-e", "y = a x {a: 0.25, 1, 0.25}", "--tables", "tables.txt"}, errors), 0) << errors;
    const std::string tables = read("tables.txt");
    // The values are written with as many decimals as they need but at least one, so 0.5 stands
    // beside 0.25 and the last member is headed 1.0.
    for (const char* header : {"\na = 0.25\n", "\na = 0.5\n", "\na = 0.75\n", "\na = 1.0\n"})
        EXPECT_NE(tables.find(header), std::string::npos) << header << tables;
}

TEST_F(BatchListsTest, AFailedWriteKeepsEveryOldFile)
{
    write("old.png", "old picture");
    write("old.txt", "old tables");
    write("old.eqn", "old list");
    std::string errors;
    {
        // The limit lives in a block of its own, so it is lifted before the results are read and
        // reported. The old files were written ahead of it and are short, while each of the three
        // outputs is longer than 64 bytes.
        ScopedFileSizeLimit limit(64);
        // If the limit could not be set, the run would replace the files and the test would blame
        // the program, so it stops here.
        ASSERT_TRUE(limit.set());
        EXPECT_EQ(run({"-e", "y = x", "--save", "old.eqn", "--tables", "old.txt", "--export", "old.png"}, errors), 1);
    }
    // The three failures are reported separately: a failed save does not keep the run from trying
    // the tables and the picture.
    EXPECT_NE(errors.find("Unable to write to file old.eqn--try again.\n"), std::string::npos) << errors;
    EXPECT_NE(errors.find("cannot write the point tables to old.txt: File too large\n"), std::string::npos) << errors;
    EXPECT_NE(errors.find("cannot write old.png: File too large\n"), std::string::npos) << errors;
    EXPECT_EQ(read("old.png"), "old picture");
    EXPECT_EQ(read("old.txt"), "old tables");
    EXPECT_EQ(read("old.eqn"), "old list");
    // Counting hidden entries too shows that no partly written file was left beside the old ones.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).size(), 3);
}

// Each picture format and the printed page under a file-size limit.
TEST_F(BatchListsTest, EveryFormatKeepsTheOldFileWhenTheDiskTakesNoMore)
{
    for (const auto& [option, name] : {std::pair{"--export", "old.png"}, std::pair{"--export", "old.svg"},
                                       std::pair{"--export", "old.pdf"}, std::pair{"--print", "old.pdf"}}) {
        // Written before the limit is in force, so there is an old file to protect in each round.
        write(name, "old contents");
        std::string errors;
        {
            ScopedFileSizeLimit limit(64);
            ASSERT_TRUE(limit.set());
            EXPECT_EQ(run({"-e", "y < sin x", option, name}, errors), 1) << option << " " << name;
        }
        EXPECT_NE(errors.find("cannot write " + std::string(name) + ": File too large\n"), std::string::npos)
            << option << " " << name << ": " << errors;
        EXPECT_EQ(read(name), "old contents") << option << " " << name;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                  QStringList{QString::fromLatin1(name)})
            << option << " " << name;
        // The next round expects its own file to be the sole entry of the folder, so this one has
        // to go.
        QFile::remove(QString::fromStdString(path(name)));
    }
}

// A finished file is commonly moved over the old name, which would put a plain file in the pipe's
// place. The test reads what arrives through the pipe and then checks that the pipe is still
// there.
TEST_F(BatchListsTest, APictureIsWrittenIntoAPipeNotOverIt)
{
    const std::string pipe = path("pipe.png");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string received;
    // Opening a pipe for writing waits until someone opens it for reading, so the reader needs a
    // thread of its own while the run goes on in this one.
    std::thread reader([&] {
        std::ifstream in(pipe, std::ios::binary);
        received.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    });
    std::string errors;
    const int status = run({"-e", "y = x", "--export", pipe}, errors);
    // The reader ends when the writer closes the pipe. Joining first makes it sound to look at
    // received, which the thread was filling.
    reader.join();
    EXPECT_EQ(status, 0) << errors;
    // The first four bytes of the PNG signature: whatever came through the pipe starts as a
    // picture, not as text or in the middle.
    EXPECT_EQ(received.substr(0, 4), "\x89PNG");
    struct stat info{};
    ASSERT_EQ(::stat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// Standard output that raises a signal at its first line, as a user pressing
// Ctrl+C while the first graph is drawn.
class InterruptingOutput final : public std::streambuf {
protected:
    // No buffer is set up for the stream, so its characters arrive here one at a time and the
    // first line break is seen the moment it is written.
    int overflow(int c) override
    {
        // The flag is set before the signal so that it is raised once. std::raise returns after
        // the handler has run in this thread, which makes the moment of the interrupt the same on
        // every run. It relies on the run having its handler in place by the first line, since
        // SIGINT would otherwise end the test process.
        if (c == '\n' && !raised) {
            raised = true;
            std::raise(SIGINT);
        }
        if (c != traits_type::eof()) text += static_cast<char>(c);
        // Any value other than end-of-file tells the stream that the character was taken, so the
        // output goes on after the signal.
        return c;
    }

public:
    bool raised = false;
    std::string text;
};

TEST_F(BatchListsTest, AnInterruptAbortsTheGraphsButWritesTheFiles)
{
    InterruptingOutput output;
    std::streambuf* old = std::cout.rdbuf(&output);
    std::string errors;
    const int status = run({"-e", "y = sin x", "-e", "y = x", "--tables", "-", "--save", "out.eqn", "--export",
                            path("graph.png")},
                           errors);
    // The stream gets its old buffer back before the checks, because the replacement is a local
    // object that dies at the end of the test.
    std::cout.rdbuf(old);
    EXPECT_TRUE(output.raised);
    EXPECT_EQ(status, 1);
    EXPECT_NE(errors.find("interrupted (signal 2)"), std::string::npos) << errors;
    // The first graph stopped after its first row; the second was never begun.
    EXPECT_EQ(std::count(output.text.begin(), output.text.end(), '\n'), 7) << output.text;
    // The newest equation is graphed first, so the table that was begun is that of y = x, and the
    // sine must not appear.
    EXPECT_EQ(output.text.find("sin"), std::string::npos) << output.text;
    // The picture and the list are written in spite of the interrupt, and the list holds the
    // equation whose graph was not begun.
    EXPECT_FALSE(QImage(QString::fromStdString(path("graph.png"))).isNull());
    EXPECT_NE(read("out.eqn").find("y = sin x"), std::string::npos);
}

// An -e text is one line of the list it may be saved to, at most 200 bytes:
// longer is cut as the edit field cuts, with a word; a line break is refused.
TEST_F(BatchListsTest, EquationTextsFitOneListLine)
{
    // Each accented letter takes two bytes in UTF-8, so 130 of them are 260 bytes, and the seven
    // bytes in front make 267.
    std::string accents;
    for (int i = 0; i < 130; ++i) accents += "\u00e9";
    const std::string longText = "y = x '" + accents;  // 267 bytes
    std::string errors;
    // The second text is 8 + 235 = 243 bytes, also too long. Both are cut with a message, but a
    // cut alone leaves the status at 0.
    EXPECT_EQ(run({"-e", longText, "-e", "y = x + " + std::string(235, '1'), "--save", "long.eqn"}, errors), 0);
    EXPECT_NE(errors.find("-e equation cut to 200 characters: y = x '"), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 2) << errors;
    // 7 + 192 = 199 bytes, that is 96 whole letters. A 200th byte would be half of the next letter
    // and leave invalid UTF-8 in the list.
    const std::string cut = "y = x '" + accents.substr(0, 192);  // 199 bytes: the next character does not fit
    const std::string setup =
        "[saved-setup]\n[labels]\n\n[grid]\nleft=-8\nright=8\ntop=auto\nbottom=auto\n\n[options]\n\n[equations]\n";
    // Single-byte characters fill the limit exactly: 8 + 192 = 200.
    const std::string ones = "y = x + " + std::string(192, '1');
    EXPECT_EQ(read("long.eqn"), setup + ones + "\n" + cut + "\n");
    // What was saved reads back as it was saved (in the reverse order of reading).
    resetAll();
    // Nothing may be cut a second time, so the texts come back unchanged and without a message.
    // Reading puts each equation in front of the one before, which turns the order round.
    EXPECT_EQ(run({"long.eqn", "--save", "again.eqn"}, errors), 0) << errors;
    EXPECT_EQ(read("again.eqn"), setup + cut + "\n" + ones + "\n");

    // A lone carriage return counts as a line break too. Status 2 shows that the command line is
    // refused as a whole, so the list is not written either, as the check after the loop confirms.
    for (const char* broken : {"y = x\ny = 2", "y = x\r"}) {
        EXPECT_EQ(run({"-e", broken, "--save", "broken.eqn"}, errors), 2);
        EXPECT_NE(errors.find("line break"), std::string::npos) << errors;
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("broken.eqn"))));
}

// Point Evaluate and the variables panel without a window: results on
// standard output, failures on standard error.
TEST_F(BatchListsTest, EvaluatesTheNewestEquationAndUpdatesFamilies)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string errors;
    };
    // Rows with two values show that a failed evaluation does not stop the next: 1/x fails at 0
    // and still gives 1.0 at 1. The equation dx = x^2 from (0, 1) has the solution 1 / (1 - t),
    // which runs off at t = 1, so the value at 2 cannot be reached. In the last row b becomes p,
    // which gives 3.14 at x = 1.
    const Case cases[] = {
        {{"-e", "y = x^2", "--evaluate", "3", "--evaluate", "p/2"}, 0, "At x = 3.0: y = 9.0\nAt x = 1.57: y = 2.47\n", ""},
        {{"-e", "r = 2 sin(3t)", "--evaluate", "p/6"}, 0, "At t = 0.52: r = 2.0\n", ""},
        {{"-e", "x = cos t; y = sin t {0, 2pi}", "--evaluate", "0"}, 0, "At t = 0: x = 1.0; y = 0\n", ""},
        {{"-e", "dx = x {0, 1}", "--evaluate", "1"}, 0, "At t = 1.0: x = 2.72\n", ""},
        {{"-e", "y = 1/x", "--evaluate", "0", "--evaluate", "1"}, 1, "At x = 1.0: y = 1.0\n",
         "Error\nDivision by zero at x=0.\n"},
        {{"-e", "y = x", "--evaluate", "{", "--evaluate", ""}, 1, "",
         "This expression does not evaluate to a constant: {\nThis expression does not evaluate to a constant: \n"},
        {{"-e", "dx = x^2 {0, 1}", "--evaluate", "2"}, 1, "",
         "Error\nLost accuracy in ODE approximation before reaching value. Solution might not exist.\n"},
        {{"-e", "dx = x", "--evaluate", "1"}, 1, "", "Can't evaluate a point for this type of graph.\n"},
        {{"--evaluate", "1"}, 1, "", "curvessa: --evaluate: there is no equation to evaluate\n"},
        // The panel's texts fill the family blocks; Update rewrites the old ones.
        {{"--variables", "2,4,1,5,1", "-e", "y = a x^2", "--evaluate", "1"}, 0, "At x = 1.0: y = 2.0\n", ""},
        {{"-e", "y = b x {b: 1}", "--variables", "1,3,1,p,1", "--update", "--evaluate", "1", "--save", "u.eqn"}, 0,
         "At x = 1.0: y = 3.14\n", ""},
    };
    for (const Case& c : cases) {
        // --evaluate works on the newest equation in the queue, so an entry left by the previous
        // row would hide the row that expects none at all.
        resetAll();
        std::ostringstream out;
        // Standard output is diverted around the run alone, and restored before the checks print
        // anything.
        std::streambuf* old = std::cout.rdbuf(out.rdbuf());
        std::string errors;
        const int status = run(c.args, errors);
        std::cout.rdbuf(old);
        EXPECT_EQ(status, c.status) << ::testing::PrintToString(c.args);
        EXPECT_EQ(out.str(), c.out) << ::testing::PrintToString(c.args);
        EXPECT_EQ(errors, c.errors) << ::testing::PrintToString(c.args);
    }
    // The list saved by the last row holds the equation with the new b in front and the one as
    // typed behind it.
    EXPECT_NE(read("u.eqn").find("[equations]\ny = b x {b: p}\ny = b x {b: 1}\n"), std::string::npos) << read("u.eqn");
}

// The points of interest of the rectangular equations, then the places
// where two of them meet; a polar curve has none.
TEST_F(BatchListsTest, PrintsThePointsOfInterest)
{
    resetAll();
    std::ostringstream out;
    std::streambuf* old = std::cout.rdbuf(out.rdbuf());
    std::string errors;
    // The newer equation is reported first, and within an equation the points go from left to
    // right. The two parabolas meet where x^2 - 2 = x^2 - 2x + 1, so at x = 1.5 and y = 0.25. The
    // polar curve was entered last and adds no line.
    const int status = run({"-e", "y = x^2 - 2", "-e", "y = (x-1)^2", "-e", "r = 2", "--points"}, errors);
    std::cout.rdbuf(old);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(out.str(),
              "y-intercept of y = (x-1)^2 at x = 0, y = 1\n"
              "minimum of y = (x-1)^2 at x = 1, y = 0\n"
              "touching root of y = (x-1)^2 at x = 1, y = 0\n"
              "root of y = x^2 - 2 at x = -1.4142136, y = 0\n"
              "minimum of y = x^2 - 2 at x = 0, y = -2\n"
              "y-intercept of y = x^2 - 2 at x = 0, y = -2\n"
              "root of y = x^2 - 2 at x = 1.4142136, y = 0\n"
              "intersection of y = (x-1)^2 and y = x^2 - 2 at x = 1.5, y = 0.25\n");
}

// Each member of a family is a graph of its own, named by its a; two members
// meet like any two graphs.
TEST_F(BatchListsTest, PrintsThePointsOfEveryMemberOfAFamily)
{
    resetAll();
    std::ostringstream out;
    std::streambuf* old = std::cout.rdbuf(out.rdbuf());
    std::string errors;
    // The line for a = 1 meets the parabola where x^2 - x - 1 = 0, at -0.618034 and 1.618034. For
    // a = 2 the condition is x^2 = 2x, which gives 0 and 2. The two lines share the point (1, 0),
    // reported as the last intersection.
    const int status = run({"-e", "y = a (x - 1) {a: 1, 2, 1}", "-e", "y = x^2 - 2", "--points"}, errors);
    std::cout.rdbuf(old);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(errors, "");
    const std::string family = "y = a (x - 1) {a: 1, 2, 1}";
    const std::string one = family + " with a = 1";
    const std::string two = family + " with a = 2";
    EXPECT_EQ(out.str(), "root of y = x^2 - 2 at x = -1.4142136, y = 0\n"
                         "minimum of y = x^2 - 2 at x = 0, y = -2\n"
                         "y-intercept of y = x^2 - 2 at x = 0, y = -2\n"
                         "root of y = x^2 - 2 at x = 1.4142136, y = 0\n"
                         "y-intercept of " + one + " at x = 0, y = -1\n"
                         "root of " + one + " at x = 1, y = 0\n"
                         "y-intercept of " + two + " at x = 0, y = -2\n"
                         "root of " + two + " at x = 1, y = 0\n"
                         "intersection of y = x^2 - 2 and " + one + " at x = -0.618034, y = -1.618034\n"
                         "intersection of y = x^2 - 2 and " + one + " at x = 1.618034, y = 0.618034\n"
                         "intersection of y = x^2 - 2 and " + two + " at x = 0, y = -2\n"
                         "intersection of y = x^2 - 2 and " + two + " at x = 2, y = 2\n"
                         "intersection of " + one + " and " + two + " at x = 1, y = 0\n");
}

// Which hatch the colour makes in the 8 x 8 box at the picture's pixel:
// 'F' forward, 'B' backward, '-' none, '?' anything else.
char hatchAt(const QImage& picture, int cx, int cy, Rgb colour)
{
    // Any 8 x 8 box holds 8 pixels with x - y divisible by 8 and 8 with x + y leaving 7, wherever
    // it is placed, so a full hatch counts exactly 8. No pixel belongs to both, as that would make
    // 2x odd.
    int forward = 0, backward = 0, other = 0;
    for (int y = cy - 4; y < cy + 4; ++y)
        for (int x = cx - 4; x < cx + 4; ++x) {
            if (picture.pixel(x, y) != qRgb(colour.r, colour.g, colour.b)) continue;
            // The mask works for a negative x - y as well, because the low three bits of a two's
            // complement number give the remainder from 0 to 7. For x = 2, y = 10 the difference
            // is -8 and the result 0.
            if (((x - y) & 7) == 0)
                ++forward;
            else if (((x + y) & 7) == 7)
                ++backward;
            else
                ++other;
        }
    // One missing or one extra pixel already gives '?', so a hatch with a gap, a wrong phase or
    // both directions at once is not taken for a good one.
    if (other == 0 && forward == 8 && backward == 0) return 'F';
    if (other == 0 && backward == 8 && forward == 0) return 'B';
    return forward + backward + other == 0 ? '-' : '?';
}

TEST_F(BatchListsTest, RelationsAreHatchedAlternatelyAndTheSameEveryRun)
{
    const std::vector<std::string> common{"-e", "y < -3", "-e", "y > 3", "--size", "320x240"};
    std::string errors;
    for (const char* name : {"a.png", "b.png", "a.svg", "b.svg"}) {
        std::vector<std::string> args = common;
        args.insert(args.end(), {"--export", path(name)});
        // The reset gives the four runs the same start; equations left in the queue would be
        // graphed again and could change the colours and hatches.
        resetAll();
        ASSERT_EQ(run(args, errors), 0) << errors;
    }
    EXPECT_EQ(read("a.png"), read("b.png"));
    EXPECT_EQ(read("a.svg"), read("b.svg"));
    const QByteArray svg = QByteArray::fromStdString(read("a.svg"));
    EXPECT_EQ(readSvg(svg).images, 0);
    EXPECT_TRUE(svg.contains("<pattern"));

    // The queue is that of the last run, but its colours serve for the first files as well, since
    // the byte comparisons above have shown that the runs agree.
    const Rgb below = tableColour(redrawQueue.entries.back()->color);  // y < -3, entered first
    const Rgb above = tableColour(redrawQueue.head()->color);
    // Rows of y = -5 and 5 and the column of x = 4.5, away from the axes and
    // their numbers, inside the 2-pixel frame.
    const int column = 2 + 250, low = 2 + 220, high = 2 + 20;
    // The raster picture and the painted vector picture have to pass the same checks, so the
    // pattern in the SVG must lie on the same pixels as the raster hatch.
    for (const QImage& picture : {QImage(QString::fromStdString(path("a.png"))), rasteriseSvg(svg)}) {
        ASSERT_FALSE(picture.isNull());
        const char lowHatch = hatchAt(picture, column, low, below);
        const char highHatch = hatchAt(picture, column, high, above);
        EXPECT_TRUE(lowHatch == 'F' || lowHatch == 'B') << lowHatch;
        EXPECT_TRUE(highHatch == 'F' || highHatch == 'B') << highHatch;
        // Which of the two directions comes first is left open; neighbouring relations must
        // differ, so that they can be told apart where they overlap.
        EXPECT_NE(lowHatch, highHatch);
        // Neither relation may spill into the other's half.
        EXPECT_EQ(hatchAt(picture, column, high, below), '-');
        EXPECT_EQ(hatchAt(picture, column, low, above), '-');
    }
}

// A mistake in one option stops the run before anything is written, although the export itself was
// in order.
TEST_F(BatchTest, AMistakenCommandLineShowsTheUsage)
{
    std::string errors;
    EXPECT_EQ(run({"--size", "huge", "--export", path("a.png")}, errors), 2);
    EXPECT_NE(errors.find("Usage: curvessa --batch"), std::string::npos);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("a.png"))));
}

}  // namespace
}  // namespace curvessa

namespace curvessa {
namespace {

// Reads the file as raw bytes for comparing pictures. A file that cannot be opened gives an empty
// string, so the run that writes it is asserted to have succeeded beforehand.
std::string fileBytes(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Two of the three equations depend on b and one is a family in a, so moving either letter changes
// the picture, while c changes nothing.
class BatchAnimationTest : public BatchTest {
protected:
    // The run with the equations, the size and the extra arguments.
    int runWith(std::vector<std::string> extra, std::string& errors)
    {
        // The common arguments come first and the extra ones last, so every run enters the
        // equations in the same order and gets the same colours.
        std::vector<std::string> args = {"--size", "240x180", "-e", "y = b x", "-e", "y = x^2 + b", "-e",
                                         "y = a x {a: 1,3,1}"};
        args.insert(args.end(), extra.begin(), extra.end());
        return run(args, errors);
    }
};

TEST_F(BatchAnimationTest, EachFrameIsThePictureOfItsValue)
{
    struct Case {
        const char* animate;
        std::vector<const char*> variables;  // --variables of each frame, in order
    };
    // Frame k, counted from 0, has the value FROM + k * (TO - FROM) / (FRAMES - 1): for -1,2,4 the
    // step is 3 / 3 = 1, for 0,1,3 it is 0.5. A single frame has no step and takes FROM.
    const Case cases[] = {
        {"b:-1,2,4", {"1,3,1,-1,1", "1,3,1,0,1", "1,3,1,1,1", "1,3,1,2,1"}},
        {"b:2,-1,4", {"1,3,1,2,1", "1,3,1,1,1", "1,3,1,0,1", "1,3,1,-1,1"}},  // backwards
        {"b:0,1,3", {"1,3,1,0,1", "1,3,1,0.5,1", "1,3,1,1,1"}},
        {"b:0.25,1,1", {"1,3,1,0.25,1"}},  // one frame: FROM
        {"c:0,1,2", {"1,3,1,1,0", "1,3,1,1,1"}},  // no equation uses c: the same picture twice
    };
    std::string errors;
    for (const Case& c : cases) {
        // Frames of the previous row would satisfy the check that there is none after the last.
        // The longest row has four frames, so removing five covers the one looked for.
        for (int k = 1; k <= 5; ++k) QFile::remove(QString::fromStdString(path(("frame-00" + std::to_string(k) + ".png").c_str())));
        ASSERT_EQ(runWith({"--animate", c.animate, "--export", path("frame.png")}, errors), 0) << c.animate << errors;
        for (std::size_t k = 0; k < c.variables.size(); ++k) {
            // The reference is a run of its own with the letter set by --variables, so a frame
            // must equal the still picture of its value byte for byte.
            ASSERT_EQ(runWith({"--variables", c.variables[k], "--export", path("one.png")}, errors), 0) << errors;
            const std::string frame = path(("frame-00" + std::to_string(k + 1) + ".png").c_str());
            EXPECT_EQ(fileBytes(frame), fileBytes(path("one.png"))) << c.animate << " frame " << k + 1;
        }
        EXPECT_FALSE(QFile::exists(QString::fromStdString(
            path(("frame-00" + std::to_string(c.variables.size() + 1) + ".png").c_str()))));
    }

    // a moves as a family of one member, its step kept; the family on screen takes the value too.
    ASSERT_EQ(runWith({"--animate", "a:0,2,2", "--variables", "1,3,0.5,1,1", "--export", path("frame.svg")}, errors),
              0);
    // With two frames the second has a = 2. Giving 2 as both ends of a's range, with the step of
    // 0.5 kept, makes the family of one member that the frame must equal.
    ASSERT_EQ(runWith({"--variables", "2,2,0.5,1,1", "--export", path("one.svg")}, errors), 0);
    EXPECT_EQ(fileBytes(path("frame-002.svg")), fileBytes(path("one.svg")));
}

TEST_F(BatchAnimationTest, FramesAreNumberedWithTheDigitsTheLastNeeds)
{
    struct Case {
        const char* path;
        int frame, frames;
        const char* expected;
    };
    // The frame number counts from 0 and the name from 1, with at least three digits. The number
    // goes before the ending of the last path part: the dot in the folder f.v2 is not taken for
    // one, nor is a dot that begins the name.
    const Case cases[] = {
        {"frame.png", 0, 40, "frame-001.png"},    {"out/frame.png", 39, 40, "out/frame-040.png"},
        {"f.v2/x.svg", 999, 1000, "f.v2/x-1000.svg"}, {"f.v2/x", 1, 2, "f.v2/x-002"},
        {".png", 0, 1, ".png-001"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(animationFramePath(c.path, c.frame, c.frames), c.expected) << c.path;
}

TEST_F(BatchAnimationTest, RefusesWhatItCannotAnimate)
{
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const std::string png = path("frame.png");
    // The rows go through the parts of the value one by one: equal ends, a count that is 0,
    // negative, fractional or too large even for a 64-bit integer, ends that are not plain finite
    // numbers or lie beyond a million, a letter other than a, b or c, and a wrong shape. The last
    // ones concern the options beside it.
    const Case cases[] = {
        {{"--animate", "b:1,1,5", "--export", png}, "FROM and TO to differ"},
        {{"--animate", "b:0,1,0", "--export", png}, "FRAMES, a whole number from 1 to 1000"},
        {{"--animate", "b:0,1,1001", "--export", png}, "FRAMES, a whole number from 1 to 1000"},
        {{"--animate", "b:0,1,1000000000", "--export", png}, "FRAMES, a whole number from 1 to 1000"},
        {{"--animate", "b:0,1,99999999999999999999", "--export", png}, "FRAMES, a whole number"},
        {{"--animate", "b:0,1,2.5", "--export", png}, "FRAMES, a whole number"},
        {{"--animate", "b:0,1,-3", "--export", png}, "FRAMES, a whole number"},
        {{"--animate", "b:x,1,2", "--export", png}, "plain numbers"},
        {{"--animate", "b:pi,1,2", "--export", png}, "plain numbers"},
        {{"--animate", "b:nan,1,2", "--export", png}, "plain numbers"},
        {{"--animate", "b:0,inf,2", "--export", png}, "plain numbers"},
        {{"--animate", "b:,1,2", "--export", png}, "plain numbers"},
        {{"--animate", "b:0,1e300,5", "--export", png}, "from -1000000 to 1000000"},
        {{"--animate", "b:-1000001,0,5", "--export", png}, "from -1000000 to 1000000"},
        {{"--animate", "d:0,1,5", "--export", png}, "moves a, b or c, not d"},
        {{"--animate", "b:0,1", "--export", png}, "LETTER:FROM,TO,FRAMES"},
        {{"--animate", "b:0,1,5,6", "--export", png}, "LETTER:FROM,TO,FRAMES"},
        {{"--animate", "b0,1,5", "--export", png}, "LETTER:FROM,TO,FRAMES"},
        {{"--animate", "", "--export", png}, "LETTER:FROM,TO,FRAMES"},
        {{"--animate"}, "LETTER:FROM,TO,FRAMES"},
        {{"--animate", "b:0,1,5"}, "--export with a .png or .svg"},
        {{"--animate", "b:0,1,5", "--export", path("frame.pdf")}, "--export with a .png or .svg"},
        {{"--animate", "b:0,1,5", "--export", png, "--save", path("l.eqn")}, "pictures only"},
        {{"--animate", "b:0,1,5", "--export", png, "--tables", "-"}, "pictures only"},
    };
    std::string errors;
    for (const Case& c : cases) {
        // The remainder picks the value after --animate as the label, or the option itself in the
        // row that has one word: 1 % 1 is 0.
        EXPECT_EQ(run(c.args, errors), 2) << c.args[1 % c.args.size()];
        EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
    }
    // The refusal comes before the first frame, so the folder is still empty after all rows.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(BatchAnimationTest, TheSlidersPreviewIsTheBatchPictureOfItsValue)
{
    // The picture --variables gives with b = 2.5, then the same run with b = 1 whose
    // graphs stay on screen for the preview of b = 2.5.
    std::string errors;
    ASSERT_EQ(runWith({"-e", "x^2 + y^2 < b", "--variables", "1,3,1,2.5,1", "--export", path("batch.png")}, errors),
              0);
    // Leaves the queue with the graphs of b = 1 and their traces, and the grid view at the
    // screen's layout, which is what a slider finds when it is moved.
    ASSERT_EQ(runWith({"-e", "x^2 + y^2 < b"}, errors), 0);
    // Copies the texts and traces by value, so the state before the preview stays fixed whatever
    // happens to the queue.
    auto queueState = [] {
        std::vector<std::string> texts;
        std::vector<std::vector<std::uint8_t>> traces;
        for (const auto& e : redrawQueue.entries) {
            texts.push_back(e->text);
            traces.push_back(e->trace);
        }
        return std::pair(texts, traces);
    };
    const auto before = queueState();

    // The right and bottom edges of the area are inclusive, so two more make room for the edge
    // pixel itself and one of frame beyond it.
    RasterSurface frame(gridView.areaRight + 2, gridView.areaBottom + 2);
    drawPreviewPaper(frame);
    ASSERT_EQ(drawPreviewGraphs(frame, 'b', 2.5), PreviewEnding::Drawn);
    // The preview draws b = 2.5 without storing it: texts and traces stay those of b = 1 and the
    // list is not marked as changed, so letting go of the slider can still return to the old
    // picture.
    EXPECT_EQ(queueState(), before);
    EXPECT_EQ(listModified, 0);

    // The export moves the graph area one pixel in; the areas hold the same
    // pixels. Only a stroke's last pixels before the edge may differ: the
    // preview plots the graphs, as the screen does, towards points beyond
    // the edge, while the export replays their traces, which hold those
    // points moved onto the edge.
    const QImage batch = QImage(QString::fromStdString(path("batch.png"))).convertToFormat(QImage::Format_RGB32);
    // Both images are brought to one pixel format because QImage's comparison takes the format
    // into account.
    const QImage preview = frame.image().convertToFormat(QImage::Format_RGB32);
    constexpr int kEdge = 3;
    // Three pixels are taken off at each side: an area 240 wide is compared over 240 - 6 = 234
    // columns.
    const int w = gridView.areaRight - gridView.areaLeft + 1 - 2 * kEdge;
    const int h = gridView.areaBottom - gridView.areaTop + 1 - 2 * kEdge;
    // The same world point has different pixel positions in the two images: the preview uses the
    // screen's area corner, the exported picture begins its area at (2, 2).
    EXPECT_EQ(preview.copy(gridView.areaLeft + kEdge, gridView.areaTop + kEdge, w, h),
              batch.copy(2 + kEdge, 2 + kEdge, w, h));
    // ... and not those of b = 1: the preview drew the graphs of b again.
    ASSERT_EQ(run({"--size", "240x180", "-e", "y = b x", "-e", "y = x^2 + b", "-e", "y = a x {a: 1,3,1}", "-e",
                   "x^2 + y^2 < b", "--export", path("b1.png")},
                  errors),
              0);
    const QImage b1 = QImage(QString::fromStdString(path("b1.png"))).convertToFormat(QImage::Format_RGB32);
    // Without this check the preview could pass by being insensitive to b; differing from the
    // picture of b = 1 shows that the value took effect.
    EXPECT_NE(preview.copy(gridView.areaLeft + kEdge, gridView.areaTop + kEdge, w, h),
              b1.copy(2 + kEdge, 2 + kEdge, w, h));
}

}  // namespace
}  // namespace curvessa
