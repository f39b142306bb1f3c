// File > "Export Picture...": the files written, their bytes, and the failures.

#include "shell_fixture.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>

#include "../file_size_limit.h"
#include "grid/colour_table.h"
#include "grid/grid_view.h"
#include "grid/labels.h"
#include "session/graphs_copy.h"
#include "session/safe_file.h"
#include "settings/settings.h"
#include "shell/main_menu.h"
#include "shell/picture_export.h"
#include "surface/graphs_picture.h"

namespace curvessa {
namespace {

// Gives the choice set beforehand, or cancels.
class ScriptedExportDialog final : public PictureExportDialog {
public:
    std::optional<PictureChoice> choosePicture(QWidget&) override
    {
        // Counts every opening, so a refusal made before the dialog (0) can be told from a dialog
        // that was cancelled (1).
        ++asked;
        return choice;
    }
    // Empty until a test sets it, and empty means Cancel.
    std::optional<PictureChoice> choice;
    int asked = 0;
};

// Exports run through the real menu action, with the scripted dialog standing in for the file
// chooser. What the tests change outside the window (the installed dialog, the memory limit,
// labels and settings) belongs to the whole process, so TearDown puts it back.
class PictureExport : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        installPictureExportDialog(&dialog);
    }
    void TearDown() override
    {
        // The installed pointer leads to a member of this fixture, so it has to be withdrawn
        // before the fixture is destroyed.
        installPictureExportDialog(nullptr);
        copyMemoryLimit = savedLimit_;
        resetGraphLabels();
        resetSettings();
        ShellTest::TearDown();
    }

    // Exports through the menu to a file of the folder; the warning shown, if any.
    std::string exportAs(const std::string& name, PictureFormat format)
    {
        // The choice must be in place before the trigger, because the action asks for it while it
        // runs.
        dialog.choice = PictureChoice{folder(name), format};
        BoxSeen seen;
        // Arranged ahead of the trigger, since a modal warning would hold trigger() until
        // something answers it. When no box appears the text stays empty, which the tests read as
        // success.
        answerNextBox(seen, QMessageBox::Ok, 20);
        window().mainMenu().action(kExportPictureCommand)->trigger();
        QCoreApplication::processEvents();
        return seen.text;
    }

    // Absolute paths in the working directory. The tests that count files list that same directory
    // and need it empty when they start.
    static std::string folder(const std::string& name) { return QDir::currentPath().toStdString() + "/" + name; }

    // A file that cannot be opened reads as "(none)", which differs from an empty file and is easy
    // to recognise in a failed comparison.
    static QByteArray contents(const std::string& name)
    {
        QFile file(QString::fromStdString(folder(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }

    // What a program of poppler's tools prints for the file; nothing when
    // the machine does not have it.
    static std::optional<QByteArray> poppler(const char* program, QStringList arguments)
    {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program));
        if (path.isEmpty()) return std::nullopt;
        QProcess process;
        process.start(path, arguments);
        // A tool that is installed but fails, or runs longer than a minute, gives a text instead
        // of nullopt, so the callers that search its output fail and do not skip the check.
        if (!process.waitForFinished(60000) || process.exitCode() != 0) return QByteArray("(failed)");
        return process.readAllStandardOutput();
    }

    ScriptedExportDialog dialog;

private:
    std::size_t savedLimit_ = copyMemoryLimit;
};

// Whether every pixel of the colour in one picture has a pixel near that
// colour at most one pixel away in the other.
bool eachPixelNear(const QImage& from, const QImage& to, QRgb colour, int tolerance)
{
    // The distance is the sum of the three channel differences: (250, 0, 0) against (255, 0, 3) is
    // 8. A tolerance of 0 asks for the exact colour.
    const auto near = [&](QRgb p) {
        return std::abs(qRed(p) - qRed(colour)) + std::abs(qGreen(p) - qGreen(colour)) +
                   std::abs(qBlue(p) - qBlue(colour)) <=
               tolerance;
    };
    for (int y = 0; y < from.height(); ++y)
        for (int x = 0; x < from.width(); ++x) {
            // The search runs one way only: pixels of the colour that are extra in `to` are not
            // noticed. Callers that need both directions call again with other pictures.
            if (from.pixel(x, y) != colour) continue;
            bool found = false;
            // Looks through the 3 by 3 block around the same position and stops at the first hit.
            // valid() is needed at the borders, and also because the two pictures may differ in
            // size by a pixel.
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx)
                    found = to.valid(x + dx, y + dy) && near(to.pixel(x + dx, y + dy));
            // Gives up at the first lonely pixel, so a missing curve makes one failure message and
            // not one for each of its pixels.
            if (!found) {
                ADD_FAILURE() << "nothing near " << x << "," << y;
                return false;
            }
        }
    return true;
}

// One scene goes out in all three formats. The PNG is compared with the program's own bitmap
// first, and then serves as the reference for the PDF turned back into pixels.
TEST_F(PictureExport, EachFormatHoldsWhatTheWindowShows)
{
    graphLabels.title = "Parabola and sine";
    graphLabels.leftLabel = "L";
    graphLabels.rightLabel = "R";
    settings.labelFlags |= kShowLabels;
    // The labels take room from the graph, so the layout has to be redone before the area's edges
    // are used for the expected size.
    window().relayout();
    typeAndGraph("y = x^2");
    typeAndGraph("y < sin(x)");
    // A column on each side holds the left and right labels. With characters 8 pixels wide it is
    // 15, so an area 400 wide gives a picture of 400 + 5 + 30 = 435.
    const int side = graphLabels.labelCharWidth + 7;
    const QSize size(gridView.areaRight - gridView.areaLeft + 5 + 2 * side,
                     gridView.areaBottom - gridView.areaTop + 5 + graphLabels.labelLineHeight + 5);

    EXPECT_EQ(exportAs("graphs.png", PictureFormat::Png), "");
    EXPECT_EQ(status(), "Saved " + folder("graphs.png"));
    // Comparing QImages compares their formats too, so the decoded file is converted before it is
    // held against the bitmap.
    const QImage png = QImage::fromData(contents("graphs.png"), "PNG").convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(png.size(), size);
    EXPECT_EQ(png, *graphsBitmap(kColourBitmapCopy));

    EXPECT_EQ(exportAs("graphs.svg", PictureFormat::Svg), "");
    EXPECT_EQ(status(), "Saved " + folder("graphs.svg"));
    const QByteArray svg = contents("graphs.svg");
    EXPECT_TRUE(svg.startsWith("<?xml")) << svg.left(40).toStdString();
    EXPECT_TRUE(svg.contains(QStringLiteral("width=\"%1\" height=\"%2\"").arg(size.width()).arg(size.height()).toLatin1()));
    EXPECT_TRUE(svg.contains(">Parabola and sine</text>"));

    EXPECT_EQ(exportAs("graphs.pdf", PictureFormat::Pdf), "");
    EXPECT_EQ(status(), "Saved " + folder("graphs.pdf"));
    const QByteArray pdf = contents("graphs.pdf");
    EXPECT_TRUE(pdf.startsWith("%PDF-")) << pdf.left(10).toStdString();
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    const QString creator = QStringLiteral("Curvessa");
    QByteArray creatorUtf16("/Creator (\xFE\xFF");
    // The expected string is UTF-16 with the high byte first, after the mark FE FF: "C" becomes 00
    // 43. The zero byte needs the count of 1, as a plain "\0" literal would append nothing.
    for (QChar ch : creator) creatorUtf16 += QByteArray(1, '\0') + char(ch.unicode());
    EXPECT_TRUE(pdf.contains(creatorUtf16 + ")"));
    EXPECT_FALSE(pdf.contains("/Subtype /Image")) << "vectors, no pictures";
    // A date would also make two exports of the same graphs differ, which the next test forbids.
    EXPECT_FALSE(pdf.contains("/CreationDate")) << "no time stamp";

    // Read back with poppler's tools, where the machine has them: the texts
    // as text, the page the picture's size, and the same curves as the PNG.
    const QString pdfPath = QString::fromStdString(folder("graphs.pdf"));
    if (const std::optional<QByteArray> text = poppler("pdftotext", {pdfPath, QStringLiteral("-")})) {
        for (const char* shown : {"Parabola and sine", "-4", "4", "L", "R"})
            EXPECT_TRUE(text->contains(shown)) << shown << " in " << text->toStdString();
    }
    if (const std::optional<QByteArray> info = poppler("pdfinfo", {pdfPath})) {
        // A picture pixel is 1/96 inch and a point 1/72, hence the factor 0.75: 400 pixels make
        // 300 points.
        const QByteArray pageSize = QStringLiteral("Page size:       %1 x %2 pts")
                                        .arg(qRound(size.width() * 0.75))
                                        .arg(qRound(size.height() * 0.75))
                                        .toLatin1();
        EXPECT_TRUE(info->contains(pageSize)) << info->toStdString();
    }
    // Smoothed, a pixel of a curve's full colour lies on the curve; drawn
    // without smoothing, every pixel a line touches takes its colour.
    const auto rasterised = [&](const QString& name, bool smooth) {
        // At 96 dots per inch the page comes back at one pixel for each pixel of the picture,
        // undoing the 0.75 above.
        QStringList arguments{QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png")};
        if (!smooth) arguments << QStringLiteral("-aa") << QStringLiteral("no") << QStringLiteral("-aaVector") << QStringLiteral("no");
        if (!poppler("pdftoppm", arguments << pdfPath << QString::fromStdString(folder(name.toStdString()))))
            return QImage();
        // pdftoppm adds the page number and the suffix to the name it is given, so "smooth" is
        // read back as "smooth-1.png".
        return QImage(QString::fromStdString(folder(name.toStdString() + "-1.png"))).convertToFormat(QImage::Format_RGB32);
    };
    const QImage smooth = rasterised(QStringLiteral("smooth"), true);
    const QImage sharp = rasterised(QStringLiteral("sharp"), false);
    if (!smooth.isNull() && !sharp.isNull()) {
        EXPECT_LE(std::abs(smooth.width() - png.width()), 1);
        EXPECT_LE(std::abs(smooth.height() - png.height()), 1);
        for (const auto& entry : redrawQueue.entries) {
            const Rgb c = tableColour(entry->color);
            const QRgb colour = qRgb(c.r, c.g, c.b);
            // The first check finds a curve of the PNG that the PDF lacks, the second finds one
            // the PDF draws where the PNG has none.
            EXPECT_TRUE(eachPixelNear(png, sharp, colour, 0)) << entry->text;
            EXPECT_TRUE(eachPixelNear(smooth, png, colour, 0)) << entry->text;
        }
    }
    EXPECT_EQ(dialog.asked, 3);
}

TEST_F(PictureExport, TheSameGraphsGiveTheSameBytes)
{
    typeAndGraph("y = x^3 - x");
    typeAndGraph("y > x^2 - 4");
    for (const auto& [first, second, format] :
         {std::tuple{"a.png", "b.png", PictureFormat::Png}, std::tuple{"a.svg", "b.svg", PictureFormat::Svg},
          std::tuple{"a.pdf", "b.pdf", PictureFormat::Pdf}}) {
        // These stop the test on failure, because two files that were never written would both
        // read as "(none)" and compare equal.
        ASSERT_EQ(exportAs(first, format), "");
        // Painting the window between the two exports must leave no trace in the second file.
        window().repaintClientArea();
        ASSERT_EQ(exportAs(second, format), "");
        EXPECT_EQ(contents(first), contents(second)) << first;
    }
}

TEST_F(PictureExport, AnEmptyQueueIsRefusedBeforeTheDialog)
{
    EXPECT_EQ(exportAs("graphs.png", PictureFormat::Png), "There are no graphs to export: enter an equation first.");
    EXPECT_EQ(dialog.asked, 0);
    // Hidden files are listed as well, so a temporary with a leading dot would be counted.
    EXPECT_TRUE(QDir::current().entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A disk that fills up once the whole temporary is written.
int diskFull(WriteStage stage) { return stage == WriteStage::TemporaryWritten ? ENOSPC : 0; }

TEST_F(PictureExport, FailuresSayWhyAndLeaveNothingHalfWritten)
{
    typeAndGraph("y = x");
    typeAndGraph("y < x^2");
    const std::string tooLarge = "Not enough free memory to perform this operation.";
    for (const PictureFormatRow& row : kPictureFormats) {
        const std::string kept = "old." + std::string(row.suffix);
        struct Case {
            const char* what;
            std::size_t memoryLimit;
            rlim_t fileSizeLimit;
            WriteStageHook hook;
            std::string name;
            std::string warning;
        };
        // Only the memory case has its own warning; the others share the text for a failed write
        // with the path put in. copyMemoryLimit is read here before any case lowers it, so these
        // rows keep the normal limit.
        const Case cases[] = {
            {"huge graph area", 1000, RLIM_INFINITY, nullptr, kept, tooLarge},
            {"a folder", copyMemoryLimit, RLIM_INFINITY, nullptr, ".",
             "Unable to write to file " + folder(".") + "--try again."},
            {"no such folder", copyMemoryLimit, RLIM_INFINITY, nullptr, "missing/graphs." + std::string(row.suffix),
             "Unable to write to file " + folder("missing/graphs." + std::string(row.suffix)) + "--try again."},
            {"file-size limit", copyMemoryLimit, 100, nullptr, kept,
             "Unable to write to file " + folder(kept) + "--try again."},
            {"full disk", copyMemoryLimit, RLIM_INFINITY, diskFull, kept,
             "Unable to write to file " + folder(kept) + "--try again."},
        };
        for (const Case& c : cases) {
            // Each case starts with an earlier picture under the target name, written before the
            // limits apply, to show that a failed export leaves it as it was.
            QFile old(QString::fromStdString(folder(kept)));
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old picture");
            old.close();
            const std::size_t savedLimit = copyMemoryLimit;
            copyMemoryLimit = c.memoryLimit;
            std::string warning;
            {
                // The limit and the hook cover the export alone. Left in place, they would also
                // strike the old picture written for the next case.
                const ScopedFileSizeLimit limit(c.fileSizeLimit);
                setWriteStageHook(c.hook);
                warning = exportAs(c.name, row.format);
                setWriteStageHook(nullptr);
            }
            copyMemoryLimit = savedLimit;
            EXPECT_EQ(warning, c.warning) << c.what << " " << kept;
            EXPECT_EQ(contents(kept), QByteArray("old picture")) << c.what << " " << kept;
            // The one file is the old picture, so no temporary was left behind.
            EXPECT_EQ(QDir::current().entryList(QDir::Files | QDir::Hidden).size(), 1) << c.what << " " << kept;
            // The next format uses another suffix, so a file kept here would spoil its count.
            QFile::remove(QString::fromStdString(folder(kept)));
        }
    }
}

TEST_F(PictureExport, CancellingWritesNothing)
{
    typeAndGraph("y = x");
    // Triggered directly, because exportAs() would always set a choice.
    dialog.choice = std::nullopt;
    window().mainMenu().action(kExportPictureCommand)->trigger();
    EXPECT_EQ(dialog.asked, 1);
    EXPECT_TRUE(QDir::current().entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(PictureExport, ThePlainDialogTakesTheFormatFromTheFilterOrTheName)
{
    struct Case {
        int filter;  // 0 PNG, 1 SVG, 2 PDF
        QString typed;
        std::string path;
        PictureFormat format;
    };
    // A bare name gets the suffix of the chosen filter. In the last row the typed ".svg" wins over
    // the PNG filter.
    const Case cases[] = {
        {1, QStringLiteral("plot"), "plot.svg", PictureFormat::Svg},
        {2, QStringLiteral("plot"), "plot.pdf", PictureFormat::Pdf},
        {0, QStringLiteral("plot.svg"), "plot.svg", PictureFormat::Svg},
    };
    for (const Case& c : cases) {
        // Queued first, since choosePicture() does not return until its dialog is closed.
        soon([&c] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            const QStringList filters = dialog->nameFilters();
            dialog->selectNameFilter(filters.at(c.filter));
            // The signal stands for a user's choice in the filter list, so it is sent by hand
            // after the selection made in code.
            emit dialog->filterSelected(filters.at(c.filter));
            dialog->selectFile(c.typed);
            // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so
            // the file dialog's own version still runs.
            static_cast<QDialog*>(dialog)->accept();
        });
        PlainPictureExportDialog plain;
        const std::optional<PictureChoice> choice = plain.choosePicture(window());
        ASSERT_TRUE(choice) << c.path;
        EXPECT_EQ(choice->path, folder(c.path));
        EXPECT_EQ(choice->format, c.format) << c.path;
    }
}

}  // namespace
}  // namespace curvessa
