/*
 * Places buttons and labelled edit fields by dialog units, and widens the dialog before it appears
 * so that no control is cut off. Controls have to be added before runOver(), which measures them.
 * NumberField keeps the text and value of its last fill() for entry() to return.
 */
#include "shell/dialog_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace curvessa {

// The units are measured on the dialog's font, which is set first.
SettingsDialog::SettingsDialog(QWidget* parent, const QString& caption, int width, int height, const QFont& font)
    : QDialog(parent), units_((setFont(font), this->font()))
{
    setWindowTitle(caption);
    setFixedSize(units_.size(width, height));
}

QPushButton* SettingsDialog::addButton(QRect place, const QString& text, bool isDefault)
{
    auto* button = addControl<QPushButton>(this, units_, place, text);
    button->setAutoDefault(false);
    button->setDefault(isDefault);
    return button;
}

QLineEdit* SettingsDialog::addEdit(QRect place, std::size_t limit, QRect labelPlace, const QString& label)
{
    QLabel* caption = label.isEmpty() ? nullptr : addControl<QLabel>(this, units_, labelPlace, label);
    auto* edit = addControl<QLineEdit>(this, units_, place);
    edit->setMaxLength(static_cast<int>(limit));
    if (caption) caption->setBuddy(edit);
    return edit;
}

void SettingsDialog::widenToControls()
{
    const int margin = units_.size(4, 0).width();
    // With the rightmost control ending at pixel 299 and a margin of 8, the dialog needs 299 + 1 +
    // 8 = 308. It is never made narrower.
    const int needed = childrenRect().right() + 1 + margin;
    if (needed > width()) setFixedWidth(needed);
}

void SettingsDialog::showEvent(QShowEvent* event)
{
    widenToControls();
    QDialog::showEvent(event);
}

int SettingsDialog::runOver(const QWidget& clientArea)
{
    // Widening comes first so that the final width is centred; showEvent() then finds nothing left
    // to widen.
    widenToControls();
    centreOver(*this, clientArea);
    return exec();
}

void NumberField::fill(double value)
{
    edit_->setText(QString::fromStdString(fieldText(value)));
    // The field's limit may have cut the text: what it shows stands for the value.
    shown_ = textOf(*edit_);
    shownValue_ = value;
    edit_->selectAll();
}

FieldText NumberField::entry() const
{
    // While the first text equals the second the user has changed nothing, and the value still has
    // the digits the text lost.
    return {textOf(*edit_), shown_, shownValue_};
}

void NumberField::selectAgain()
{
    edit_->setFocus();
    edit_->selectAll();
}

std::string textOf(const QLineEdit& edit)
{
    return edit.text().toStdString();
}

}  // namespace curvessa
