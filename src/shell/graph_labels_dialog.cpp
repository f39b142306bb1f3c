/*
 * Edits the graph's title and side labels as one set of three texts. The constructor copies the
 * current texts into the fields, and the fields alone change while the dialog is open. accept()
 * hands all three to applyLabelTexts() together, so Cancel drops every edit, a Clear All included.
 */
#include "shell/graph_labels_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "grid/label_edits.h"
#include "shell/dialog_units.h"

namespace curvessa {

GraphLabelsDialog::GraphLabelsDialog(QWidget* parent) : SettingsDialog(parent, QStringLiteral("Graph Labels"), 177, 89)
{
    const DialogUnits& u = units();

    const LabelTexts texts = currentLabelTexts();
    // The first rectangle is the field's, the second that of the caption above it: the title's
    // caption covers 6 to 14 and its field starts at 16.
    title_ = addEdit({8, 16, 161, 12}, kTitleFieldLimit, {8, 6, 80, 8}, QStringLiteral("Graph &Title"));
    left_ = addEdit({8, 44, 78, 12}, kSideLabelFieldLimit, {8, 34, 78, 8}, QStringLiteral("&Left-side Label"));
    right_ = addEdit({91, 44, 78, 12}, kSideLabelFieldLimit, {91, 34, 78, 8}, QStringLiteral("&Right-side Label"));
    title_->setText(QString::fromStdString(texts.title));
    left_->setText(QString::fromStdString(texts.leftLabel));
    right_->setText(QString::fromStdString(texts.rightLabel));
    addOkCancel(this, u, {14, 67, 40, 14}, {68, 67, 40, 14});
    clearAll_ = addControl<QPushButton>(this, u, QRect{122, 67, 40, 14}, QStringLiteral("&Clear All"));
    // Enter in a field must confirm the dialog, not wipe the texts, so this button may not become
    // the default one.
    clearAll_->setAutoDefault(false);
    connect(clearAll_, &QPushButton::clicked, this, [this] {
        title_->clear();
        left_->clear();
        right_->clear();
        // The focus goes from the button back to the title, ready for new text.
        title_->setFocus();
    });
    // The old title is selected, so typing replaces it at once.
    title_->selectAll();
    title_->setFocus();
}

void GraphLabelsDialog::accept()
{
    // The order is title, left, right, and the texts are applied before the base class closes the
    // dialog.
    applyLabelTexts({title_->text().toStdString(), left_->text().toStdString(), right_->text().toStdString()});
    SettingsDialog::accept();
}

bool runGraphLabels(QWidget& mainWindow, const QWidget& clientArea)
{
    GraphLabelsDialog dialog(&mainWindow);
    return dialog.runOver(clientArea) == QDialog::Accepted;
}

}  // namespace curvessa
