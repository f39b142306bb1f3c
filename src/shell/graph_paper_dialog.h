#pragma once
// The "Graph Paper" dialog: the kind of paper and its detail level, each
// radio with its picture, and the way into the log paper's options.


#include "grid/paper_choice.h"
#include "shell/dialog_controls.h"

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace curvessa {

class GraphPaperDialog final : public SettingsDialog {
public:
    // clientArea: what this dialog and the log options open centred over.
    GraphPaperDialog(const QWidget& clientArea, QWidget* parent);

    QRadioButton& typeRadio(PaperType type);
    QRadioButton& detailRadio(PaperDetail detail);
    QPushButton& logOptionsButton() { return *logOptions_; }
    PaperChoice choice() const;

    // OK: the paper flags of the choice.
    void accept() override;

private:
    // Logarithmic paper is chosen first; what the options change stays,
    // whether or not this dialog is confirmed.
    void openLogOptions();

    const QWidget& clientArea_;
    QButtonGroup* types_;
    QButtonGroup* details_;
    QPushButton* logOptions_;
};

// The View menu's Graph Paper: the dialog, then a range the new paper
// cannot show is repaired or asked for, and the change redrawn.
void runGraphPaper(QWidget& mainWindow, const QWidget& clientArea);

}  // namespace curvessa
