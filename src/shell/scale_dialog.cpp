/*
 * Asks for a zoom factor and a direction and hands both to applyScale(). The dialog closes with 1
 * only if that call accepts them; otherwise it stays open with the text selected, ready to be
 * typed over. The field starts with the text in settings.scaleText.
 */
#include "shell/scale_dialog.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "grid/range_entries.h"
#include "platform/user_interface.h"
#include "settings/settings.h"

namespace curvessa {

ScaleDialog::ScaleDialog(QWidget* parent) : SettingsDialog(parent, QStringLiteral("Scale Graph"), 115, 76)
{
    factor_ = addEdit({78, 8, 30, 12}, kScaleFieldLimit, {7, 10, 70, 8}, QStringLiteral("Enter scale &factor:"));
    factor_->setText(QString::fromStdString(settings.scaleText));
    factor_->selectAll();
    auto* zoomIn = addControl<QRadioButton>(this, units(), {14, 26, 60, 10}, QStringLiteral("Zoom &in"));
    zoomOut_ = addControl<QRadioButton>(this, units(), {14, 39, 60, 10}, QStringLiteral("Zoom &out"));
    // The group lets only one button be checked, so zoomOut_ alone tells the direction and zoomIn
    // needs no member.
    auto* direction = new QButtonGroup(this);
    direction->addButton(zoomIn);
    direction->addButton(zoomOut_);
    zoomIn->setChecked(true);
    connect(addButton({14, 56, 40, 14}, QStringLiteral("OK"), true), &QPushButton::clicked, this,
            [this] { confirm(); });
    connect(addButton({61, 56, 40, 14}, QStringLiteral("Cancel")), &QPushButton::clicked, this, &QDialog::reject);
    factor_->setFocus();
}

void ScaleDialog::confirm()
{
    // The text goes on as typed; whether it is a usable factor is for applyScale() to say.
    if (!applyScale(textOf(*factor_), zoomOut_->isChecked())) {
        SetStatusText(kScaleRefusal, kWarningColour);
        factor_->setFocus();
        factor_->selectAll();
        return;
    }
    done(1);
}

int runScaleDialog(QWidget& owner, const QWidget& clientArea)
{
    ScaleDialog dialog(&owner);
    return dialog.runOver(clientArea);
}

}  // namespace curvessa
