/*
 * Keeps a scroll bar and a number field showing the same fineness. The constructor fills both from
 * settings.fineness and connects them afterwards; from then on a change in one is converted and
 * written to the other. Two flags record which side started the change, so the signal caused by
 * that write is ignored instead of being converted back. The setting itself is left to confirm(),
 * which hands over the field's entry and not the slider's position.
 */
#include "shell/fineness_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "session/option_entries.h"
#include "settings/settings.h"

namespace curvessa {

FinenessDialog::FinenessDialog(QWidget* parent) : SettingsDialog(parent, QStringLiteral("Fineness Control"), 106, 87)
{
    auto* text = addControl<QLabel>(this, units(), {6, 4, 94, 24},
                                    QStringLiteral("Fineness: [1.0 = normal; <1 faster graphs; >1 finer graphs]"));
    text->setWordWrap(true);
    slider_ = addControl<QScrollBar>(this, units(), {6, 30, 94, 10}, Qt::Horizontal);
    slider_->setRange(kFinenessLowest, kFinenessHighest);
    slider_->setSingleStep(kFinenessLineStep);
    slider_->setPageStep(kFinenessPageStep);
    // The thumb sets the position where it is let go; Home and End do nothing.
    slider_->setTracking(false);
    // Qt sends actionTriggered after moving the slider position but before the value follows, so
    // putting the position back to the value here cancels the jump.
    connect(slider_, &QScrollBar::actionTriggered, this, [this](int action) {
        if (action == QAbstractSlider::SliderToMinimum || action == QAbstractSlider::SliderToMaximum)
            slider_->setSliderPosition(slider_->value());
    });
    addControl<QLabel>(this, units(), {6, 42, 30, 8}, QStringLiteral("Low"));
    addControl<QLabel>(this, units(), {70, 42, 30, 8}, QStringLiteral("High"))->setAlignment(Qt::AlignRight);
    field_ = NumberField(addEdit({33, 52, 40, 12}, kFinenessFieldLimit));
    connect(addButton({6, 69, 42, 14}, QStringLiteral("OK"), true), &QPushButton::clicked, this,
            [this] { confirm(); });
    connect(addButton({58, 69, 42, 14}, QStringLiteral("Cancel")), &QPushButton::clicked, this, &QDialog::reject);

    // Both controls are filled before their signals are connected, so opening the dialog does not
    // set off a round of conversions between them.
    slider_->setValue(finenessPosition(settings.fineness));
    field_.fill(settings.fineness);
    connect(slider_, &QScrollBar::valueChanged, this, [this](int position) { sliderMoved(position); });
    connect(&field_.edit(), &QLineEdit::textChanged, this, [this] { textChanged(); });
    field_.selectAgain();
}

void FinenessDialog::sliderMoved(int position)
{
    // While textChanged() moves the slider, the field must stay as typed: rewriting it from the
    // slider's position would change the text under the user's hands.
    if (fromField_) return;
    fromSlider_ = true;
    field_.fill(finenessAt(position));
    fromSlider_ = false;
}

void FinenessDialog::textChanged()
{
    if (fromSlider_) return;
    const double fineness = readField(field_.entry(), kFinenessFieldLimit);
    // The negated test also catches NaN, which a plain fineness <= 0 would let through. The slider
    // then stays where it was while the user goes on typing.
    if (!(fineness > 0)) return;
    fromField_ = true;
    slider_->setValue(finenessPosition(fineness));
    fromField_ = false;
}

void FinenessDialog::confirm()
{
    // An entry that is refused leaves the dialog open with its text; 1 equals QDialog::Accepted.
    if (applyFineness(field_.entry())) done(1);
}

int runFinenessDialog(QWidget& owner, const QWidget& clientArea)
{
    FinenessDialog dialog(&owner);
    return dialog.runOver(clientArea);
}

}  // namespace curvessa
