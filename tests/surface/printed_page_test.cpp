// Pages printed into PDF and rasterised with pdftoppm (poppler-utils,
// scripts/install-deps.sh): where the header, the block and the listing
// land, in which colours, and that a proof drawn in strips shows no seams.

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "../plot/plot_test_fixture.h"
#include "plot/point_marks.h"
#include "session/list_file.h"
#include "session/print_job.h"
#include "surface/page_device.h"
#include "surface/raster_surface.h"

namespace curvessa {
namespace {

// The PDF's resolution and the rasterising one: a printer pixel is a pixel
// of the raster and a point of the PDF, and the page is a whole number of
// points, so that no picture falls between pixels and gets smoothed.
constexpr int kDpi = 72;
constexpr int kPageWidth = 600;
constexpr int kPageHeight = 800;

QPageLayout testPageLayout()
{
    return QPageLayout(QPageSize(QSizeF(kPageWidth, kPageHeight), QPageSize::Point), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

QByteArray runTool(const QString& tool, const QStringList& args, const QByteArray& input)
{
    QProcess process;
    process.start(tool, args);
    if (!process.waitForStarted()) return {};
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(120000);
    return process.readAllStandardOutput();
}

QImage rasterise(const QByteArray& pdf)
{
    QImage image;
    image.loadFromData(runTool(QStringLiteral("pdftoppm"), {"-r", QString::number(kDpi), "-png", "-"}, pdf), "PNG");
    return image.convertToFormat(QImage::Format_RGB32);
}

std::string pdfInfo(const QByteArray& pdf, const std::string& key)
{
    const QString info = QString::fromUtf8(runTool(QStringLiteral("pdfinfo"), {"-"}, pdf));
    for (const QString& line : info.split('\n'))
        if (line.startsWith(QString::fromStdString(key) + ':')) return line.mid(int(key.size()) + 1).trimmed().toStdString();
    return {};
}

bool isInk(QRgb p) { return qRed(p) < 250 || qGreen(p) < 250 || qBlue(p) < 250; }
bool isColoured(QRgb p)
{
    return std::abs(qRed(p) - qGreen(p)) > 16 || std::abs(qGreen(p) - qBlue(p)) > 16;
}

// The smallest rectangle around every inked pixel of the rows, right and
// bottom inclusive; nullopt when they are blank.
std::optional<QRect> inkBounds(const QImage& image, int firstRow, int endRow)
{
    QRect bounds;
    for (int y = std::max(firstRow, 0); y < std::min(endRow, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isInk(image.pixel(x, y))) bounds |= QRect(x, y, 1, 1);
    if (bounds.isNull()) return std::nullopt;
    return bounds;
}

// A page of the printer's kind: black and white only.
class TwoColourPdfPage final : public PdfPage {
public:
    using PdfPage::PdfPage;

protected:
    int colourCount() const override { return 2; }
};

// A page that is a picture: the strips land pixel for pixel, with no PDF
// and no rasteriser between.
class PicturePage final : public PageDevice {
public:
    PicturePage(std::size_t largestBitmap, int dpi = kDpi) : largest_(largestBitmap), dpi_(dpi)
    {
        picture.fill(Qt::white);
    }
    PageMetrics metrics() const override { return {kPageWidth, kPageHeight, dpi_, dpi_, 0, 14}; }
    bool startDocument(const std::string&) override { return true; }
    std::unique_ptr<PlotSurface> makeBitmap(int width, int height) override
    {
        if (std::size_t(width) * std::size_t(height) * 4 > largest_) return nullptr;
        return std::make_unique<RasterSurface>(width, height);
    }
    bool copyBitmap(PlotSurface& bitmap, int rows, SurfaceRect target, bool) override
    {
        const QImage& image = static_cast<RasterSurface&>(bitmap).image();
        QPainter painter(&picture);
        painter.drawImage(QPoint(target.left, target.top), image, QRect(0, 0, image.width(), rows));
        ++copies;
        return true;
    }
    void drawText(int, int, const std::string&) override {}
    int endDocument() override { return kPrintDone; }
    void abortDocument() override {}

    QImage picture{kPageWidth, kPageHeight, QImage::Format_RGB32};
    int copies = 0;

private:
    std::size_t largest_;
    int dpi_;
};

class NoWindow final : public PrintWindow {
public:
    void printingStarts(const std::string&) override {}
    void printingEnds() override {}
    void pumpMessages() override {}
};

class PrintedPage : public PlotTest {
protected:
    PrintedPage()
    {
        ScopedSurface scoped(screen);
        setGraphArea(10, 10, 409, 309);
        gridView.deviceAspect = 1.0;
        updateAspect(1.0);
        measureLabelFont();
        graph(enter("y = x^2"));
        graph(enter("y = sin x"));
        graph(enter("y = -2.5"));
    }

    // Prints into the page and gives its raster, with the line height and
    // the result code.
    QImage print(PdfPage& page, int quality, int* code = nullptr)
    {
        NoWindow window;
        const int result = printGraphs(quality, page, window);
        if (code) *code = result;
        lineHeight = page.metrics().lineHeight;
        return rasterise(page.bytes());
    }

    static PdfPage pdfPage(std::size_t largestBitmap = kLargestPageBitmap)
    {
        return PdfPage(testPageLayout(), kDpi, largestBitmap);
    }

    RasterSurface screen{700, 520};
    NoWindow noWindow;
    int lineHeight = 0;
};

TEST_F(PrintedPage, EachQualityPutsHeaderBlockAndListingInTheirPlaces)
{
    struct Case {
        int quality;
        QRect frame;  // the frame around the graph area: the block's outer ink
        bool colour;
    };
    // Super draft keeps the screen's 399 x 299 area; draft scales the block
    // (W' = 404) to the page width; proof redraws an area as wide as the
    // page, 3 pixels short of it, and as high as the grid's shape asks.
    const double draft = double(kPageWidth) / 404;
    const int proofBottom = static_cast<int>((kPageWidth - 3 - 2 + 1) * gridView.squareRatio) + 2;
    const Case cases[] = {
        {kPrintSuperDraft, QRect(QPoint(1, 1), QPoint(402, 302)), false},
        {kPrintDraft, QRect(QPoint(int(1 * draft), int(1 * draft)), QPoint(int(402 * draft), int(302 * draft))), false},
        {kPrintProof, QRect(QPoint(1, 1), QPoint(kPageWidth - 2, proofBottom + 1)), true},
    };
    for (const Case& c : cases) {
        PdfPage page = pdfPage();
        int code = -1;
        const QImage image = print(page, c.quality, &code);
        ASSERT_FALSE(image.isNull()) << "pdftoppm (poppler-utils, scripts/install-deps.sh) is needed";
        EXPECT_EQ(code, kPrintDone);
        EXPECT_EQ(image.size(), QSize(kPageWidth, kPageHeight));
        const int h = lineHeight;
        ASSERT_GT(h, 8);

        // The banner in the first 2h rows, from x = 10.
        const std::optional<QRect> header = inkBounds(image, 0, 2 * h);
        ASSERT_TRUE(header) << c.quality;
        EXPECT_NEAR(header->left(), 10, 2) << c.quality;
        EXPECT_GE(header->top(), h / 2) << c.quality;

        // The block from 2h, its frame where the quality puts it.
        const int blockEnd = 2 * h + c.frame.bottom() + 2;
        const std::optional<QRect> block = inkBounds(image, 2 * h, blockEnd);
        ASSERT_TRUE(block) << c.quality;
        const QRect expected = c.frame.translated(0, 2 * h);
        EXPECT_NEAR(block->left(), expected.left(), 2) << c.quality;
        EXPECT_NEAR(block->top(), expected.top(), 2) << c.quality;
        EXPECT_NEAR(block->right(), expected.right(), 2) << c.quality;
        EXPECT_NEAR(block->bottom(), expected.bottom(), 2) << c.quality;

        // Drafts are black and white; a proof on a colour printer in colour.
        bool anyColour = false;
        for (int y = block->top(); y <= block->bottom() && !anyColour; ++y)
            for (int x = block->left(); x <= block->right() && !anyColour; ++x)
                anyColour = isColoured(image.pixel(x, y));
        EXPECT_EQ(anyColour, c.colour) << c.quality;

        // "Equations on screen:" and one line for each of the three, h apart
        // from h / 2 below the block, and nothing after them.
        for (int line = 0; line < 4; ++line) {
            const int y = block->bottom() + h / 2 + line * h;
            EXPECT_TRUE(inkBounds(image, y, y + h)) << c.quality << " line " << line;
        }
        EXPECT_FALSE(inkBounds(image, block->bottom() + h / 2 + 5 * h, image.height())) << c.quality;
    }
}

TEST_F(PrintedPage, ATwoColourPrinterGetsAProofInBlackAndWhite)
{
    TwoColourPdfPage page(testPageLayout(), kDpi);
    const QImage image = print(page, kPrintProof);
    ASSERT_FALSE(image.isNull());
    int coloured = 0;
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            coloured += isColoured(image.pixel(x, y));
            inked += isInk(image.pixel(x, y));
        }
    EXPECT_EQ(coloured, 0);
    // White paper with black lines, not the screen's gray background.
    EXPECT_LT(inked, image.width() * image.height() / 10);
}

// The proof printed whole and in strips of 40 rows (a whole number of hatch
// cells) differs in no pixel, with lines of one printer pixel and with the
// heavier lines of a printer of 288 dots per inch, in every width.
void expectStripsMakeTheWholePage(PrintWindow& window)
{
    for (const int dpi : {kDpi, 288})
        for (const int wide : {0, kPrintWideLines}) {
            SCOPED_TRACE(::testing::Message() << dpi << " dpi, wide " << wide);
            PicturePage whole(kLargestPageBitmap, dpi);
            PicturePage strips(kPageWidth * 4 * 40, dpi);
            EXPECT_EQ(printGraphs(kPrintProof | wide, whole, window), kPrintDone);
            EXPECT_EQ(printGraphs(kPrintProof | wide, strips, window), kPrintDone);
            EXPECT_EQ(whole.copies, 1);
            EXPECT_GT(strips.copies, 8);
            int differing = 0;
            for (int y = 0; y < kPageHeight; ++y)
                for (int x = 0; x < kPageWidth; ++x)
                    differing += whole.picture.pixel(x, y) != strips.picture.pixel(x, y);
            EXPECT_EQ(differing, 0);
        }
}

// With the points of interest marked, every quality prints the rings: the
// page differs from the one printed without them, by a few small rings.
TEST_F(PrintedPage, MarkedPointsOfInterestArePrintedInEveryQuality)
{
    for (const int quality : {kPrintSuperDraft, kPrintDraft, kPrintProof}) {
        showPointMarks(false);
        PicturePage plain(kLargestPageBitmap);
        EXPECT_EQ(printGraphs(quality, plain, noWindow), kPrintDone);
        showPointMarks(true);
        PicturePage marked(kLargestPageBitmap);
        EXPECT_EQ(printGraphs(quality, marked, noWindow), kPrintDone);
        int differing = 0;
        for (int y = 0; y < kPageHeight; ++y)
            for (int x = 0; x < kPageWidth; ++x) differing += plain.picture.pixel(x, y) != marked.picture.pixel(x, y);
        EXPECT_GT(differing, 40) << quality;
        EXPECT_LT(differing, 3000) << quality;
    }
    showPointMarks(false);
}

TEST_F(PrintedPage, AProofDrawnInStripsIsTheSameAsOneDrawnWhole)
{
    expectStripsMakeTheWholePage(noWindow);
}

// y < x reaches into the strips above the middle of the page from their
// bottom rows only: no seed of the curve's lies inside them.
TEST_F(PrintedPage, ARegionIsShadedInEveryStripItReaches)
{
    {
        ScopedSurface scoped(screen);
        graph(enter("y < x"));
    }
    expectStripsMakeTheWholePage(noWindow);
}

// Regions that end inside the area, at poles, at domain ends and with the
// curve out of sight, hatched one over another: each strip finds its own
// rows of every region.
TEST_F(PrintedPage, RegionsOfEveryShapeArePrintedAlikeWholeAndInStrips)
{
    {
        ScopedSurface scoped(screen);
        for (const char* text : {"y < sqrt(x)", "y > -sqrt(9 - x^2)", "y > tan x", "x^2 + y^2 < 4",
                                 "y < x {x: -2, 3}", "y < asin(x/4)", "y > -100"})
            graph(enter(text));
    }
    expectStripsMakeTheWholePage(noWindow);
}

TEST_F(PrintedPage, TheFramesSidesRunOnThroughEverySeamOfThePrintedProof)
{
    const int proofBottom = static_cast<int>((kPageWidth - 3 - 2 + 1) * gridView.squareRatio) + 2;
    // 600 pixels of 4 bytes: 40 rows a strip, so some 11 seams.
    PdfPage strips = pdfPage(kPageWidth * 4 * 40);
    const QImage page = print(strips, kPrintProof);
    ASSERT_FALSE(page.isNull());
    const int top = 2 * lineHeight + 1;
    const int bottom = 2 * lineHeight + proofBottom + 1;
    for (int y = top; y <= bottom; ++y) {
        EXPECT_TRUE(isInk(page.pixel(1, y))) << y;
        EXPECT_TRUE(isInk(page.pixel(kPageWidth - 2, y))) << y;
    }
}

TEST_F(PrintedPage, TheDocumentIsNamedAfterTheList)
{
    struct Case {
        std::string list;
        std::string title;
    };
    const Case cases[] = {
        {"", "Curvessa - Untitled"},
        {"a list with a long name.eqn", "Curvessa - a list with a long n"},
        // The file's name, without the folders it lies in.
        {"/srv/lessons/week1.eqn", "Curvessa - week1.eqn"},
        {"lessons/sine waves.eqn", "Curvessa - sine waves.eqn"},
    };
    for (const Case& c : cases) {
        currentListName = c.list;
        PdfPage page = pdfPage();
        print(page, kPrintSuperDraft);
        EXPECT_EQ(pdfInfo(page.bytes(), "Title"), c.title);
        EXPECT_EQ(pdfInfo(page.bytes(), "Creator"), "Curvessa");
        EXPECT_FALSE(page.bytes().contains("uuid:")) << "the metadata holds an id that changes";
        EXPECT_FALSE(page.bytes().contains("/CreationDate")) << "the page is stamped with the time";
        EXPECT_EQ(pdfInfo(page.bytes(), "Pages"), "1") << "blanking the date keeps the file readable";
    }
    currentListName.clear();
}

TEST_F(PrintedPage, APdfFileIsWrittenWholeOrNotAtAll)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string good = folder.filePath("page.pdf").toStdString();
    struct Case {
        const char* what;
        std::string path;
        int code;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"written", good, kPrintDone, {}},
        {"no such folder", folder.filePath("missing/page.pdf").toStdString(), kPrintNotStarted,
         {"Cannot print to " + folder.filePath("missing/page.pdf").toStdString() +
          ": No such file or directory. Choose another file, or a printer, and print again."}},
        {"a folder", folder.path().toStdString(), kPrintNotStarted,
         {"Cannot print to " + folder.path().toStdString() +
          ": Is a directory. Choose another file, or a printer, and print again."}},
    };
    for (const Case& c : cases) {
        ui.warnings.clear();
        PdfFilePage page(c.path, testPageLayout(), kDpi);
        NoWindow window;
        EXPECT_EQ(printGraphs(kPrintDraft, page, window), c.code) << c.what;
        EXPECT_EQ(ui.warnings, c.warnings) << c.what;
    }
    std::ifstream written(good, std::ios::binary);
    std::string start(5, '\0');
    written.read(start.data(), 5);
    EXPECT_EQ(start, "%PDF-");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file is left";
}

// The longest run of inked pixels in row y: its first column and length.
std::pair<int, int> longestInkRun(const QImage& image, int y)
{
    std::pair<int, int> longest{0, 0};
    int start = 0;
    for (int x = 0; x <= image.width(); ++x) {
        const bool ink = x < image.width() && isInk(image.pixel(x, y));
        if (!ink) {
            if (x - start > longest.second) longest = {start, x - start};
            start = x + 1;
        }
    }
    return longest;
}

// Dark enough to be a line, not a light grid or the smoothed edge of one.
bool isDark(QRgb p) { return qRed(p) + qGreen(p) + qBlue(p) < 3 * 128; }

// What a rasterised block shows: its solid horizontal lines (the frame, the
// x axis, y = -2.5) as bands of inked rows with their thickness (a picture
// scaled onto the page smooths their edges, and one that falls between
// pixels inks part of a row more), the rows of a dotted grid line (half
// marked), and how much of it is white.
struct BlockRows {
    std::vector<int> solidBands;
    int dottedRows = 0;
    double whiteShare = 0;
};

BlockRows readBlock(const QImage& image, int fromRow)
{
    BlockRows rows;
    // The frame's top: the first row below the header inked across most of a block.
    int top = fromRow;
    while (top < image.height() && longestInkRun(image, top).second < image.width() / 3) ++top;
    if (top == image.height()) return rows;
    const auto [left, width] = longestInkRun(image, top);
    const int right = left + width - 1;
    // Inside the frame's sides, a little in from them.
    const int from = left + 12;
    const int to = right - 12;
    int white = 0;
    int all = 0;
    int band = 0;
    bool solid = false;  // the band holds a row of a dark line
    for (int y = top; y < image.height() && isInk(image.pixel(left + 1, y)) && isInk(image.pixel(right - 1, y)); ++y) {
        int ink = 0;
        int dark = 0;
        for (int x = from; x < to; ++x) {
            const QRgb p = image.pixel(x, y);
            ink += isInk(p);
            dark += isDark(p);
            white += qRed(p) >= 250 && qGreen(p) >= 250 && qBlue(p) >= 250;
        }
        all += to - from;
        const double inkShare = double(ink) / (to - from);
        const double darkShare = double(dark) / (to - from);
        rows.dottedRows += (inkShare > 0.3 && inkShare < 0.7) || (darkShare > 0.3 && darkShare < 0.7);
        if (inkShare > 0.85) {
            ++band;
            solid = solid || darkShare > 0.85;
            continue;
        }
        if (band > 0 && solid) rows.solidBands.push_back(band);
        band = 0;
        solid = false;
    }
    if (band > 0 && solid) rows.solidBands.push_back(band);
    rows.whiteShare = all > 0 ? double(white) / all : 0;
    return rows;
}

// At 288 dots per inch a screen pixel is three printer pixels: every
// quality prints its lines, the grid's dots and the curves at least that
// thick, on white, and the screen's colours only when asked for.
TEST_F(PrintedPage, EveryQualityPrintsReadableLinesOnWhitePaper)
{
    constexpr int kPrinterDpi = 288;
    struct Case {
        const char* what;
        int quality;
        int thinnest;  // the x axis
        int thickest;  // the graph y = -2.5; 0: lines on the screen's gray are not measured
        bool white;
    };
    const Case cases[] = {
        {"super draft", kPrintSuperDraft, 3, 3, true},
        {"super draft, wide lines", kPrintSuperDraft | kPrintWideLines, 3, 6, true},
        // The block scaled to the page: 2400 / 404 printer pixels to a screen pixel.
        {"draft", kPrintDraft, 5, 6, true},
        {"proof", kPrintProof, 3, 3, true},
        {"proof, wide lines", kPrintProof | kPrintWideLines, 3, 6, true},
        {"proof in the screen's colours", kPrintProof | kPrintScreenColours, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PdfPage page(testPageLayout(), kPrinterDpi);
        NoWindow window;
        ASSERT_EQ(printGraphs(c.quality, page, window), kPrintDone);
        QImage image;
        image.loadFromData(runTool(QStringLiteral("pdftoppm"), {"-r", QString::number(kPrinterDpi), "-png", "-"},
                                   page.bytes()),
                           "PNG");
        ASSERT_FALSE(image.isNull()) << "pdftoppm (poppler-utils, scripts/install-deps.sh) is needed";
        image = image.convertToFormat(QImage::Format_RGB32);
        const BlockRows block = readBlock(image, 2 * page.metrics().lineHeight);
        if (c.white)
            EXPECT_GT(block.whiteShare, 0.8);
        else
            EXPECT_LT(block.whiteShare, 0.2);
        if (c.thickest == 0) continue;
        // The frame's top and bottom, and between them the x axis and y = -2.5.
        ASSERT_GE(block.solidBands.size(), 4u);
        const auto [thinnest, thickest] = std::minmax_element(block.solidBands.begin() + 1, block.solidBands.end() - 1);
        // As thick as asked, give or take the smoothed edges of a picture
        // scaled onto the page.
        EXPECT_GE(*thinnest, c.thinnest);
        EXPECT_LE(*thinnest, c.thinnest + 3);
        EXPECT_GE(*thickest, c.thickest);
        EXPECT_LE(*thickest, c.thickest + 3);
        // The dotted grid lines, each as thick as a line.
        EXPECT_GE(block.dottedRows, 3 * c.thinnest);
    }
}

}  // namespace
}  // namespace curvessa
