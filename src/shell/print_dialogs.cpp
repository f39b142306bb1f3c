#include "shell/print_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <memory>

#include "session/print_job.h"
#include "surface/page_device.h"

namespace curvessa {
namespace {

// A PDF file is printed at a laser printer's resolution at most: the
// printer's own 1200 dots per inch would only make the proof four times slower.
constexpr int kLargestPdfResolution = 600;

// A printer on its own paints directly; black on white when set to gray scale.
class PrinterPage final : public PaintedPage {
public:
    explicit PrinterPage(QPrinter& printer) : PaintedPage(printer, kLargestPageBitmap), printer_(printer) {}
    bool ready() const override { return printer_.isValid(); }

protected:
    void nameDocument(const std::string& name) override { printer_.setDocName(QString::fromStdString(name)); }
    int colourCount() const override { return printer_.colorMode() == QPrinter::GrayScale ? 2 : 0; }

private:
    QPrinter& printer_;
};

// The main window disabled, the abort dialog over the graph area, the wait
// cursor, and the event loop turning while the page is made.
class ShellPrintWindow final : public PrintWindow {
public:
    ShellPrintWindow(QWidget& mainWindow, const QWidget& graphArea) : main_(mainWindow), graphArea_(graphArea) {}
    ~ShellPrintWindow() override { printingEnds(); }

    void printingStarts(const std::string& listName) override
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        cursorSet_ = true;
        dialog_ = new AbortPrintDialog(listName, &main_);
        centreOver(*dialog_, graphArea_);
        dialog_->show();
        dialog_->cancelButton().setFocus();
        main_.setEnabled(false);
        dialog_->setEnabled(true);
    }
    void printingEnds() override
    {
        main_.setEnabled(true);
        delete dialog_.data();
        if (cursorSet_) QApplication::restoreOverrideCursor();
        cursorSet_ = false;
    }
    void pumpMessages() override { QCoreApplication::processEvents(QEventLoop::AllEvents); }

private:
    QWidget& main_;
    const QWidget& graphArea_;
    QPointer<AbortPrintDialog> dialog_;
    bool cursorSet_ = false;
};

}  // namespace

PrintGraphsDialog::PrintGraphsDialog(QWidget* parent) : SettingsDialog(parent, QStringLiteral("Print Graphs"), 160, 99)
{
    const DialogUnits& u = units();
    superDraft_ = addControl<QRadioButton>(this, u, {10, 8, 145, 12}, QStringLiteral("&Super Draft-don't expand grid"));
    draft_ = addControl<QRadioButton>(this, u, {10, 22, 145, 12},
                                      QStringLiteral("&Draft-expand grid but don't recalculate"));
    proof_ = addControl<QRadioButton>(this, u, {10, 36, 145, 12},
                                      QStringLiteral("&Proof-recalculate graphs at high resolution"));
    draft_->setChecked(true);
    wideLines_ = addControl<QCheckBox>(this, u, {10, 56, 145, 12}, QStringLiteral("Draw graphs with &wide lines"));
    print_ = addButton({28, 77, 40, 14}, QStringLiteral("Print"), true);
    auto* cancel = addButton({92, 77, 40, 14}, QStringLiteral("Cancel"));
    connect(print_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int PrintGraphsDialog::qualityBits() const
{
    const int quality = superDraft_->isChecked() ? kPrintSuperDraft : draft_->isChecked() ? kPrintDraft : kPrintProof;
    return quality | (wideLines_->isChecked() ? kPrintWideLines : 0);
}

AbortPrintDialog::AbortPrintDialog(const std::string& listName, QWidget* parent)
    : SettingsDialog(parent, QStringLiteral("Printing Graphs"), 130, 70)
{
    const DialogUnits& u = units();
    auto* sending = addControl<QLabel>(this, u, {0, 8, 130, 8}, QStringLiteral("Sending"));
    sending->setAlignment(Qt::AlignHCenter);
    listName_ = addControl<QLabel>(this, u, {0, 18, 130, 8}, QString::fromStdString(listName));
    listName_->setAlignment(Qt::AlignHCenter);
    auto* spooler = addControl<QLabel>(this, u, {0, 28, 130, 8}, QStringLiteral("to print spooler."));
    spooler->setAlignment(Qt::AlignHCenter);
    cancel_ = addControl<QPushButton>(this, u, {44, 48, 42, 14}, QStringLiteral("Cancel"));
    cancel_->setDefault(true);
    connect(cancel_, &QPushButton::clicked, this, [] { cancelPrinting(); });
}

// Closing the dialog or Esc is Cancel, and the dialog stays until the print ends.
void AbortPrintDialog::reject()
{
    cancelPrinting();
}

QPrinter& keptPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

void runPrinterSetup(QWidget& mainWindow)
{
    QPrintDialog dialog(&keptPrinter(), &mainWindow);
    dialog.setWindowTitle(QStringLiteral("Printer Setup"));
    dialog.exec();
}

void runPrintCommand(QWidget& mainWindow, const QWidget& graphArea)
{
    PrintGraphsDialog dialog(&mainWindow);
    centreOver(dialog, graphArea);
    if (dialog.exec() != QDialog::Accepted) return;
    const int quality = dialog.qualityBits();

    QPrinter& printer = keptPrinter();
    std::unique_ptr<PageDevice> page;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        page = std::make_unique<PdfFilePage>(printer.outputFileName().toStdString(), printer.pageLayout(),
                                             std::min(printer.resolution(), kLargestPdfResolution));
    else
        page = std::make_unique<PrinterPage>(printer);
    ShellPrintWindow window(mainWindow, graphArea);
    printGraphs(quality, *page, window);
}

}  // namespace curvessa
