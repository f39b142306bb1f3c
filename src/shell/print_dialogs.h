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
    QPushButton& printButton() { return *print_; }
    // The quality bits of the boxes checked: 1, 2 or 4, plus 8 for wide lines.
    int qualityBits() const;

private:
    QRadioButton* superDraft_;
    QRadioButton* draft_;
    QRadioButton* proof_;
    QCheckBox* wideLines_;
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

// Printer Setup: the printer dialog over the kept printer.
void runPrinterSetup(QWidget& mainWindow);

// File > Print: the Print Graphs dialog centred over the graph area, then
// the page printed in the quality chosen on the kept printer; a printer set
// to print to a PDF file gets the PDF made in memory and written whole.
void runPrintCommand(QWidget& mainWindow, const QWidget& graphArea);

}  // namespace curvessa
