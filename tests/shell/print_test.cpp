// Printing from the window: the Print Graphs dialog, a page printed to a PDF
// file through the printer of the run, Cancel in the "Printing Graphs" dialog
// while a proof recomputes its graphs, a printer that cannot start and
// printing again after it, and a PDF file asked for when there is no printer.

#include "shell_fixture.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QLabel>
#include <QPrinter>
#include <QRadioButton>

#include "grid/grid_view.h"
#include "shell/dialog_units.h"
#include "shell/print_dialogs.h"

namespace curvessa {
namespace {

class PrintTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A small resolution keeps the proof quick.
        QPrinter& printer = keptPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(72);
        printer.setOutputFileName(QDir::current().filePath(QStringLiteral("page.pdf")));
    }

    // Answers the Print Graphs dialog once it is open: the quality's box
    // checked, then Print.
    static void printWith(QRadioButton& (PrintGraphsDialog::*quality)(), int attempts = 500)
    {
        QTimer::singleShot(1, qApp, [quality, attempts] {
            auto* dialog = dynamic_cast<PrintGraphsDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                if (attempts > 0) printWith(quality, attempts - 1);
                return;
            }
            (dialog->*quality)().click();
            QTest::mouseClick(&dialog->printButton(), Qt::LeftButton);
        });
    }

    static AbortPrintDialog* abortDialog()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<AbortPrintDialog*>(w); d && d->isVisible()) return d;
        return nullptr;
    }

    // The window as a repaint leaves it, which is how a print leaves it.
    QImage repaintedPicture()
    {
        window().repaintClientArea();
        return window().graphWindow().picture().copy();
    }

    bool pageWritten() const { return QFile::exists(QStringLiteral("page.pdf")); }
};

TEST_F(PrintTest, ThePrintGraphsDialogOffersTheThreeQualities)
{
    PrintGraphsDialog dialog(&window());
    EXPECT_EQ(dialog.windowTitle(), "Print Graphs");
    EXPECT_EQ(dialog.size(), DialogUnits(dialog.font()).size(160, 110));
    EXPECT_EQ(dialog.superDraft().text(), "&Super Draft-don't expand grid");
    EXPECT_EQ(dialog.draft().text(), "&Draft-expand grid but don't recalculate");
    EXPECT_EQ(dialog.proof().text(), "&Proof-recalculate graphs at high resolution");
    EXPECT_EQ(dialog.wideLines().text(), "Draw graphs with &wide lines");
    EXPECT_EQ(dialog.screenColours().text(), "Print the screen's &colours, not white paper");
    EXPECT_FALSE(dialog.screenColours().isChecked());
    EXPECT_EQ(dialog.printButton().text(), "Print");
    EXPECT_TRUE(dialog.draft().isChecked());
    EXPECT_FALSE(dialog.wideLines().isChecked());

    struct Case {
        QRadioButton& (PrintGraphsDialog::*quality)();
        bool wide;
        bool screenColours;
        int bits;
    };
    const Case cases[] = {
        {&PrintGraphsDialog::superDraft, false, false, 1},
        {&PrintGraphsDialog::draft, false, false, 2},
        {&PrintGraphsDialog::proof, false, false, 4},
        {&PrintGraphsDialog::superDraft, true, false, 9},
        {&PrintGraphsDialog::proof, true, false, 12},
        {&PrintGraphsDialog::draft, false, true, 18},
        {&PrintGraphsDialog::proof, true, true, 28},
    };
    for (const Case& c : cases) {
        (dialog.*c.quality)().setChecked(true);
        dialog.wideLines().setChecked(c.wide);
        dialog.screenColours().setChecked(c.screenColours);
        EXPECT_EQ(dialog.qualityBits(), c.bits);
    }
}

TEST_F(PrintTest, PrintToAPdfFileThenTheWindowIsAsBefore)
{
    typeAndGraph("y = x^2");
    const QImage before = repaintedPicture();
    const GridView area = gridView;
    printWith(&PrintGraphsDialog::proof);
    window().dispatchCommand(kPrintCommand);

    EXPECT_TRUE(pageWritten());
    EXPECT_EQ(status(), "Sending output to printer...done.");
    EXPECT_TRUE(window().isEnabled());
    EXPECT_EQ(abortDialog(), nullptr);
    EXPECT_EQ(gridView.areaRight, area.areaRight);
    EXPECT_EQ(gridView.areaBottom, area.areaBottom);
    EXPECT_EQ(gridView.deviceAspect, area.deviceAspect);
    EXPECT_EQ(window().graphWindow().picture(), before);
}

TEST_F(PrintTest, CancelStopsTheProofWhileItRecomputesTheGraphs)
{
    typeAndGraph("y = sin(20 x)");
    const QImage before = repaintedPicture();
    printWith(&PrintGraphsDialog::proof);
    // The abort dialog is looked for at every turn of the event loop; the
    // first turn after it opens comes from the graph being recomputed.
    bool windowDisabled = false;
    bool cancelled = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        AbortPrintDialog* dialog = abortDialog();
        if (!dialog || cancelled) return;
        windowDisabled = !window().isEnabled();
        EXPECT_EQ(dialog->windowTitle(), "Printing Graphs");
        EXPECT_EQ(dialog->listName().text(), "Untitled");
        EXPECT_EQ(graphingState & ~kRepainted, kGraphingDrawing) << "the graphs are being recomputed";
        QTest::mouseClick(&dialog->cancelButton(), Qt::LeftButton);
        cancelled = true;
    });
    poll.start(0);
    window().dispatchCommand(kPrintCommand);
    poll.stop();

    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(windowDisabled);
    EXPECT_EQ(status(), "Printing aborted.");
    EXPECT_FALSE(pageWritten());
    EXPECT_TRUE(window().isEnabled());
    EXPECT_EQ(graphingState, kGraphingIdle);
    EXPECT_EQ(redrawQueue.count(), 1);
    EXPECT_EQ(window().graphWindow().picture(), before);
}

// The failure is told once the "Printing Graphs" box is gone, with what to
// do; done as it says, the next print works.
TEST_F(PrintTest, APrinterThatCannotStartSaysSoAndPrintsAgainOnceSetUp)
{
    keptPrinter().setOutputFileName(QStringLiteral("/nonexistent-folder/page.pdf"));
    typeAndGraph("y = x");
    const QImage before = repaintedPicture();
    std::string text;
    bool abortDialogShown = true;
    whenOpen<QMessageBox>([&](QMessageBox& box) {
        text = box.text().toStdString();
        abortDialogShown = abortDialog() != nullptr;
        box.accept();
    });
    printWith(&PrintGraphsDialog::draft);
    window().dispatchCommand(kPrintCommand);
    EXPECT_EQ(text,
              "Cannot print to /nonexistent-folder/page.pdf: No such file or directory. Choose another file, or a "
              "printer, and print again.");
    EXPECT_FALSE(abortDialogShown);
    EXPECT_TRUE(window().isEnabled());
    EXPECT_EQ(abortDialog(), nullptr);
    EXPECT_NE(status(), "Sending output to printer...done.");
    EXPECT_EQ(window().graphWindow().picture(), before);

    // Printer Setup, Print to File (PDF) with a file that can be written.
    keptPrinter().setOutputFileName(QDir::current().filePath(QStringLiteral("page.pdf")));
    printWith(&PrintGraphsDialog::proof);
    window().dispatchCommand(kPrintCommand);
    EXPECT_TRUE(pageWritten());
    EXPECT_EQ(status(), "Sending output to printer...done.");
}

// A printer a failed start left busy is replaced by a fresh one with its
// settings, which takes a new file name and prints.
TEST_F(PrintTest, ARenewedPrinterKeepsItsSettingsAndPrintsAgain)
{
    QPrinter& failing = keptPrinter();
    failing.setOutputFileName(QStringLiteral("/nonexistent-folder/page.pdf"));
    failing.setPageOrientation(QPageLayout::Landscape);
    {
        QPainter painter;
        EXPECT_FALSE(painter.begin(&failing));
    }
    renewKeptPrinter();
    QPrinter& printer = keptPrinter();
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.resolution(), 72);
    EXPECT_EQ(printer.printerState(), QPrinter::Idle);
    const QString good = QDir::current().filePath(QStringLiteral("page.pdf"));
    printer.setOutputFileName(good);
    EXPECT_EQ(printer.outputFileName(), good);
    QPainter painter;
    ASSERT_TRUE(painter.begin(&printer));
    painter.drawText(10, 10, QStringLiteral("page"));
    EXPECT_TRUE(painter.end());
    EXPECT_TRUE(pageWritten());
}

// With nowhere to print, Print asks for a PDF file straight away; a cancel
// there prints nothing and says nothing.
TEST_F(PrintTest, WithNoPrinterPrintAsksForAPdfFile)
{
    keptPrinter().setOutputFileName(QString());
    typeAndGraph("y = x^3");
    const QImage before = repaintedPicture();

    std::string title;
    whenOpen<QFileDialog>([&](QFileDialog& dialog) {
        title = dialog.windowTitle().toStdString();
        dialog.reject();
    });
    printWith(&PrintGraphsDialog::draft);
    window().dispatchCommand(kPrintCommand);
    EXPECT_EQ(title, kPrintToPdfTitle);
    EXPECT_NE(status(), "Sending output to printer...done.");
    EXPECT_EQ(QDir::current().entryList(QDir::Files).filter(QStringLiteral(".pdf")).size(), 0);

    const QString chosen = QDir::current().filePath(QStringLiteral("chosen.pdf"));
    QString suggested;
    whenOpen<QFileDialog>([&](QFileDialog& dialog) {
        suggested = dialog.selectedFiles().value(0);
        dialog.selectFile(chosen);
        static_cast<QDialog&>(dialog).accept();  // as the dialog's own button does
    });
    printWith(&PrintGraphsDialog::draft);
    window().dispatchCommand(kPrintCommand);
    EXPECT_EQ(QFileInfo(suggested).fileName(), "Untitled.pdf");
    EXPECT_TRUE(QFile::exists(chosen));
    EXPECT_EQ(status(), "Sending output to printer...done.");
    EXPECT_TRUE(window().isEnabled());
    EXPECT_EQ(window().graphWindow().picture(), before);
}

TEST_F(PrintTest, PrinterSetupOpensThePrinterDialogOverThePrinterOfTheRun)
{
    std::string title;
    QTimer::singleShot(50, qApp, [&title] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            title = dialog->windowTitle().toStdString();
            static_cast<QDialog*>(dialog)->reject();
        }
    });
    window().dispatchCommand(kPrinterSetupCommand);
    EXPECT_EQ(title, "Printer Setup");
    // Cancelled: the printer of the run keeps its settings.
    EXPECT_EQ(keptPrinter().outputFileName(), QDir::current().filePath(QStringLiteral("page.pdf")));
}

}  // namespace
}  // namespace curvessa
