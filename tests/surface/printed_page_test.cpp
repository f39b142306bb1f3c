// Pages printed into PDF and rasterised with pdftoppm (poppler-utils,
// scripts/install-deps.sh): where the header, the block and the listing
// land, in which colours, and that a proof drawn in strips shows no seams.

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
    PicturePage(std::size_t largestBitmap) : largest_(largestBitmap) { picture.fill(Qt::white); }
    PageMetrics metrics() const override { return {kPageWidth, kPageHeight, kDpi, kDpi, 0, 14}; }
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
// cells) differs in no pixel.
void expectStripsMakeTheWholePage(PrintWindow& window)
{
    PicturePage whole(kLargestPageBitmap);
    PicturePage strips(kPageWidth * 4 * 40);
    EXPECT_EQ(printGraphs(kPrintProof, whole, window), kPrintDone);
    EXPECT_EQ(printGraphs(kPrintProof, strips, window), kPrintDone);
    EXPECT_EQ(whole.copies, 1);
    EXPECT_GT(strips.copies, 8);
    int differing = 0;
    for (int y = 0; y < kPageHeight; ++y)
        for (int x = 0; x < kPageWidth; ++x) differing += whole.picture.pixel(x, y) != strips.picture.pixel(x, y);
    EXPECT_EQ(differing, 0);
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
         {"Cannot start print job"}},
        {"a folder", folder.path().toStdString(), kPrintNotStarted, {"Cannot start print job"}},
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

}  // namespace
}  // namespace curvessa
