#include "shell/graph_labels_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "grid/label_edits.h"
#include "shell/dialog_units.h"

namespace curvessa {
namespace {

QLineEdit* addField(QDialog* dialog, const DialogUnits& u, const QString& label, QRect labelPlace, QRect place,
                    const std::string& text, int limit)
{
    auto* field = addControl<QLineEdit>(dialog, u, place);
    field->setMaxLength(limit);
    field->setText(QString::fromStdString(text));
    addControl<QLabel>(dialog, u, labelPlace, label)->setBuddy(field);
    return field;
}

}  // namespace

GraphLabelsDialog::GraphLabelsDialog(QWidget* parent) : SettingsDialog(parent, QStringLiteral("Graph Labels"), 177, 89)
{
    const DialogUnits& u = units();

    const LabelTexts texts = currentLabelTexts();
    title_ = addField(this, u, QStringLiteral("Graph &Title"), {8, 6, 80, 8}, {8, 16, 161, 12}, texts.title,
                      kTitleFieldLimit);
    left_ = addField(this, u, QStringLiteral("&Left-side Label"), {8, 34, 78, 8}, {8, 44, 78, 12},
                     texts.leftLabel, kSideLabelFieldLimit);
    right_ = addField(this, u, QStringLiteral("&Right-side Label"), {91, 34, 78, 8}, {91, 44, 78, 12},
                      texts.rightLabel, kSideLabelFieldLimit);
    addOkCancel(this, u, {14, 67, 40, 14}, {68, 67, 40, 14});
    clearAll_ = addControl<QPushButton>(this, u, QRect{122, 67, 40, 14}, QStringLiteral("&Clear All"));
    clearAll_->setAutoDefault(false);
    connect(clearAll_, &QPushButton::clicked, this, [this] {
        title_->clear();
        left_->clear();
        right_->clear();
        title_->setFocus();
    });
    title_->selectAll();
    title_->setFocus();
}

void GraphLabelsDialog::accept()
{
    applyLabelTexts({title_->text().toStdString(), left_->text().toStdString(), right_->text().toStdString()});
    SettingsDialog::accept();
}

bool runGraphLabels(QWidget& mainWindow, const QWidget& clientArea)
{
    GraphLabelsDialog dialog(&mainWindow);
    return dialog.runOver(clientArea) == QDialog::Accepted;
}

}  // namespace curvessa
