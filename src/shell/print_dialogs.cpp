#include "shell/print_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <memory>
#include <optional>

#include "session/list_file.h"
#include "session/print_job.h"
#include "shell/file_dialogs.h"
#include "surface/page_device.h"

namespace curvessa {
namespace {

// A PDF file is printed at a laser printer's resolution at most: the
// printer's own 1200 dots per inch would only make the proof four times slower.
constexpr int kLargestPdfResolution = 600;

// A printer on its own paints directly; black on white when set to gray
// scale. A page thrown away is dropped from the printer's queue.
class PrinterPage final : public PaintedPage {
public:
    explicit PrinterPage(QPrinter& printer) : PaintedPage(printer, kLargestPageBitmap), printer_(printer) {}
    bool ready() const override { return printer_.isValid(); }

protected:
    void nameDocument(const std::string& name) override { printer_.setDocName(QString::fromStdString(name)); }
    int colourCount() const override { return printer_.colorMode() == QPrinter::GrayScale ? 2 : 0; }
    void discardDocument() override { printer_.abort(); }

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

PrintGraphsDialog::PrintGraphsDialog(QWidget* parent) : SettingsDialog(parent, QStringLiteral("Print Graphs"), 160, 110)
{
    const DialogUnits& u = units();
    superDraft_ = addControl<QRadioButton>(this, u, {10, 8, 145, 12}, QStringLiteral("&Super Draft-don't expand grid"));
    draft_ = addControl<QRadioButton>(this, u, {10, 22, 145, 12},
                                      QStringLiteral("&Draft-expand grid but don't recalculate"));
    proof_ = addControl<QRadioButton>(this, u, {10, 36, 145, 12},
                                      QStringLiteral("&Proof-recalculate graphs at high resolution"));
    draft_->setChecked(true);
    wideLines_ = addControl<QCheckBox>(this, u, {10, 54, 145, 12}, QStringLiteral("Draw graphs with &wide lines"));
    screenColours_ =
        addControl<QCheckBox>(this, u, {10, 68, 145, 12}, QStringLiteral("Print the screen's &colours, not white paper"));
    print_ = addButton({28, 88, 40, 14}, QStringLiteral("Print"), true);
    auto* cancel = addButton({92, 88, 40, 14}, QStringLiteral("Cancel"));
    connect(print_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int PrintGraphsDialog::qualityBits() const
{
    const int quality = superDraft_->isChecked() ? kPrintSuperDraft : draft_->isChecked() ? kPrintDraft : kPrintProof;
    return quality | (wideLines_->isChecked() ? kPrintWideLines : 0) |
           (screenColours_->isChecked() ? kPrintScreenColours : 0);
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

namespace {

std::unique_ptr<QPrinter>& keptPrinterSlot()
{
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

// Whether the printer prints into a file of its own choosing.
bool printsToFile(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

// Whether the printer is one of the system's: a printer without a name, or
// set to a PDF without a file, has nowhere to print to.
bool isSystemPrinter(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::NativeFormat && printer.isValid() && !printer.printerName().isEmpty();
}

// The PDF file to print to when there is no printer: the list's name with
// ".pdf", or the file chosen last time, in a file dialog; nothing when
// cancelled.
std::optional<std::string> choosePdfFile(QWidget& owner)
{
    static QString chosenBefore;
    QString suggestion = chosenBefore;
    if (suggestion.isEmpty()) {
        const QFileInfo list(QString::fromStdString(shownListName(currentListName)));
        suggestion = QDir::current().filePath(list.completeBaseName() + QStringLiteral(".pdf"));
    }
    QFileDialog dialog(&owner, QString::fromLatin1(kPrintToPdfTitle));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("PDF files (*.pdf)"), QStringLiteral("All files (*)")});
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Print"));
    dialog.selectFile(suggestion);
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        const std::string path = dialog.selectedFiles().constFirst().toStdString();
        if (!ConfirmReplace(dialog, path)) continue;
        chosenBefore = QString::fromStdString(path);
        return path;
    }
}

}  // namespace

QPrinter& keptPrinter()
{
    std::unique_ptr<QPrinter>& printer = keptPrinterSlot();
    if (!printer) printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer;
}

void renewKeptPrinter()
{
    std::unique_ptr<QPrinter>& slot = keptPrinterSlot();
    if (!slot) return;
    auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const QPrinter& old = *slot;
    fresh->setOutputFormat(old.outputFormat());
    if (old.outputFormat() == QPrinter::NativeFormat) fresh->setPrinterName(old.printerName());
    fresh->setOutputFileName(old.outputFileName());
    fresh->setPageLayout(old.pageLayout());
    fresh->setResolution(old.resolution());
    fresh->setColorMode(old.colorMode());
    fresh->setCopyCount(old.copyCount());
    fresh->setDuplex(old.duplex());
    fresh->setPageOrder(old.pageOrder());
    fresh->setFullPage(old.fullPage());
    slot = std::move(fresh);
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
    if (printsToFile(printer)) {
        page = std::make_unique<PdfFilePage>(printer.outputFileName().toStdString(), printer.pageLayout(),
                                             std::min(printer.resolution(), kLargestPdfResolution));
    } else if (isSystemPrinter(printer)) {
        page = std::make_unique<PrinterPage>(printer);
    } else {
        // Nowhere to print: a PDF file straight away.
        const std::optional<std::string> path = choosePdfFile(mainWindow);
        if (!path) return;
        page = std::make_unique<PdfFilePage>(*path, printer.pageLayout(), kLargestPdfResolution);
    }
    int code = kPrintFailed;
    {
        ShellPrintWindow window(mainWindow, graphArea);
        code = printGraphs(quality, *page, window);
    }
    page.reset();
    // The printer's own state after a failure or a cancel is not to be
    // trusted for the next print.
    if (code != kPrintDone || keptPrinter().printerState() != QPrinter::Idle) renewKeptPrinter();
}

}  // namespace curvessa
