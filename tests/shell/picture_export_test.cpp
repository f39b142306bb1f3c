// File > "Export Picture...": the files written, their bytes, and the failures.

#include "shell_fixture.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include "grid/grid_view.h"
#include "session/graphs_copy.h"
#include "shell/graphs_picture.h"
#include "shell/main_menu.h"
#include "shell/picture_export.h"

namespace curvessa {
namespace {

// Gives the choice set beforehand, or cancels.
class ScriptedExportDialog final : public PictureExportDialog {
public:
    std::optional<PictureChoice> choosePicture(QWidget&) override
    {
        ++asked;
        return choice;
    }
    std::optional<PictureChoice> choice;
    int asked = 0;
};

class PictureExport : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        installPictureExportDialog(&dialog);
    }
    void TearDown() override
    {
        installPictureExportDialog(nullptr);
        copyMemoryLimit = savedLimit_;
        ShellTest::TearDown();
    }

    // Exports through the menu to a file of the folder; the warning shown, if any.
    std::string exportAs(const std::string& name, PictureFormat format)
    {
        dialog.choice = PictureChoice{folder(name), format};
        BoxSeen seen;
        answerNextBox(seen, QMessageBox::Ok, 20);
        window().mainMenu().action(kExportPictureCommand)->trigger();
        QCoreApplication::processEvents();
        return seen.text;
    }

    static std::string folder(const std::string& name) { return QDir::currentPath().toStdString() + "/" + name; }

    static QByteArray contents(const std::string& name)
    {
        QFile file(QString::fromStdString(folder(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }

    ScriptedExportDialog dialog;

private:
    std::size_t savedLimit_ = copyMemoryLimit;
};

TEST_F(PictureExport, EachFormatHoldsTheColourCopyOfTheGraphs)
{
    typeAndGraph("y = x^2");
    typeAndGraph("y = sin(x)");
    const QSize size(gridView.areaRight - gridView.areaLeft + 5, gridView.areaBottom - gridView.areaTop + 5);

    EXPECT_EQ(exportAs("graphs.png", PictureFormat::Png), "");
    const QImage png = QImage::fromData(contents("graphs.png"), "PNG");
    EXPECT_EQ(png.size(), size);
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), *graphsBitmap(kColourBitmapCopy));

    EXPECT_EQ(exportAs("graphs.svg", PictureFormat::Svg), "");
    const QByteArray svg = contents("graphs.svg");
    EXPECT_TRUE(svg.startsWith("<?xml")) << svg.left(40).toStdString();
    EXPECT_TRUE(svg.contains(QStringLiteral("width=\"%1\" height=\"%2\"").arg(size.width()).arg(size.height()).toLatin1()));

    EXPECT_EQ(exportAs("graphs.pdf", PictureFormat::Pdf), "");
    const QByteArray pdf = contents("graphs.pdf");
    EXPECT_TRUE(pdf.startsWith("%PDF-")) << pdf.left(10).toStdString();
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    const QString creator = QStringLiteral("Curvessa");
    QByteArray creatorUtf16("/Creator (\xFE\xFF");
    for (QChar ch : creator) creatorUtf16 += QByteArray(1, '\0') + char(ch.unicode());
    EXPECT_TRUE(pdf.contains(creatorUtf16 + ")"));
    EXPECT_FALSE(pdf.contains("DCTDecode")) << "the picture is kept without loss";
    EXPECT_FALSE(pdf.contains("/CreationDate")) << "no time stamp";
    // The page's picture read back with poppler's tools, where the machine has them.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty()) {
        QProcess::execute(QStringLiteral("pdfimages"), {QStringLiteral("-png"), QString::fromStdString(folder("graphs.pdf")),
                                                        QString::fromStdString(folder("page"))});
        const QImage page(QString::fromStdString(folder("page-000.png")));
        EXPECT_EQ(page.convertToFormat(QImage::Format_RGB32), png.convertToFormat(QImage::Format_RGB32));
    }
    EXPECT_EQ(dialog.asked, 3);
}

TEST_F(PictureExport, TheSameGraphsGiveTheSameBytes)
{
    typeAndGraph("y = x^3 - x");
    for (const auto& [first, second, format] :
         {std::tuple{"a.png", "b.png", PictureFormat::Png}, std::tuple{"a.svg", "b.svg", PictureFormat::Svg},
          std::tuple{"a.pdf", "b.pdf", PictureFormat::Pdf}}) {
        ASSERT_EQ(exportAs(first, format), "");
        window().repaintClientArea();
        ASSERT_EQ(exportAs(second, format), "");
        EXPECT_EQ(contents(first), contents(second)) << first;
    }
}

TEST_F(PictureExport, FailuresSayWhyAndLeaveNothingHalfWritten)
{
    struct Case {
        const char* what;
        bool graphed;
        std::size_t memoryLimit;
        std::string name;
        std::string warning;
    };
    const std::string kept = "old.png";
    const Case cases[] = {
        {"empty queue", false, copyMemoryLimit, kept, "There are no graphs to export: enter an equation first."},
        {"huge graph area", true, 1000, kept, "Not enough free memory to perform this operation."},
        {"a folder", true, copyMemoryLimit, ".", "Unable to write to file " + folder(".") + "--try again."},
        {"no such folder", true, copyMemoryLimit, "missing/graphs.png",
         "Unable to write to file " + folder("missing/graphs.png") + "--try again."},
    };
    for (const Case& c : cases) {
        if (c.graphed && redrawQueue.count() == 0) typeAndGraph("y = x");
        QFile old(QString::fromStdString(folder(kept)));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old picture");
        old.close();
        copyMemoryLimit = c.memoryLimit;
        EXPECT_EQ(exportAs(c.name, PictureFormat::Png), c.warning) << c.what;
        EXPECT_EQ(contents(kept), QByteArray("old picture")) << c.what;
        EXPECT_EQ(QDir::current().entryList(QDir::Files | QDir::Hidden).size(), 1) << c.what;
    }
}

TEST_F(PictureExport, CancellingWritesNothing)
{
    typeAndGraph("y = x");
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
    const Case cases[] = {
        {1, QStringLiteral("plot"), "plot.svg", PictureFormat::Svg},
        {2, QStringLiteral("plot"), "plot.pdf", PictureFormat::Pdf},
        {0, QStringLiteral("plot.svg"), "plot.svg", PictureFormat::Svg},
    };
    for (const Case& c : cases) {
        soon([&c] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            const QStringList filters = dialog->nameFilters();
            dialog->selectNameFilter(filters.at(c.filter));
            emit dialog->filterSelected(filters.at(c.filter));
            dialog->selectFile(c.typed);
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
