#pragma once
// Printing from the window: the "Print Graphs" dialog that chooses the
// quality, the "Printing Graphs" dialog whose Cancel stops the print, the
// printer chosen in Printer Setup (kept for the run), and the two commands.

#include <string>

#include "shell/dialog_controls.h"

class QCheckBox;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace curvessa {

class PrintGraphsDialog final : public SettingsDialog {
public:
    explicit PrintGraphsDialog(QWidget* parent);

    QRadioButton& superDraft() { return *superDraft_; }
    QRadioButton& draft() { return *draft_; }
    QRadioButton& proof() { return *proof_; }
    QCheckBox& wideLines() { return *wideLines_; }
    QCheckBox& screenColours() { return *screenColours_; }
    QPushButton& printButton() { return *print_; }
    // The quality bits of the boxes checked: 1, 2 or 4, plus 8 for wide
    // lines and 16 for the screen's colours.
    int qualityBits() const;

private:
    QRadioButton* superDraft_;
    QRadioButton* draft_;
    QRadioButton* proof_;
    QCheckBox* wideLines_;
    QCheckBox* screenColours_;
    QPushButton* print_;
};

// Shown while a page is produced; any of its commands cancels the print.
class AbortPrintDialog final : public SettingsDialog {
public:
    AbortPrintDialog(const std::string& listName, QWidget* parent);
    QPushButton& cancelButton() { return *cancel_; }
    QLabel& listName() { return *listName_; }

protected:
    void reject() override;

private:
    QLabel* listName_;
    QPushButton* cancel_;
};

// The printer of the run: the system's default until Printer Setup chooses
// another or changes its settings.
QPrinter& keptPrinter();
// A fresh printer in place of the kept one, with its settings: a printer
// that took part in a print that failed or was cancelled may be left
// unable to print again. References to the old one are no longer valid.
void renewKeptPrinter();

// Printer Setup: the printer dialog over the kept printer.
void runPrinterSetup(QWidget& mainWindow);

// The title of the file dialog Print opens when there is no printer.
inline constexpr const char* kPrintToPdfTitle = "Print to PDF File";

// File > Print: the Print Graphs dialog centred over the graph area, then
// the page printed in the quality chosen on the kept printer; a printer set
// to print to a PDF file gets the PDF made in memory and written whole.
// With no printer to print on, a file dialog asks for the PDF file to print
// to. Whatever happens, the kept printer can print again afterwards.
void runPrintCommand(QWidget& mainWindow, const QWidget& graphArea);

}  // namespace curvessa
