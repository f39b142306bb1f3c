/*
 * Lets the user enter both ends of the theta range and hands them on as typed, each with its unit
 * switches. The constructor builds two equal sets of controls through addEnd and fills them from
 * the grid's present range. OK goes through confirm, which closes the dialog only when
 * applyThetaRange accepts both ends; Defaults changes the controls alone.
 */
#include "shell/theta_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "expr/variable_values.h"
#include "grid/grid_view.h"
#include "platform/user_interface.h"

namespace curvessa {
namespace {

// The end's field with its label, then its radio pair and "X pi" below.
void addEnd(SettingsDialog& dialog, ThetaDialog::End& end, int y, const QString& label)
{
    // Places are in dialog units: the field stands at y and its switches 15 below, so the end that
    // starts at 34 has them at 49, clear of the buttons at 68.
    end.field = NumberField(dialog.addEdit({72, y, 48, 12}, kThetaFieldLimit, {6, y + 2, 64, 8}, label));
    const DialogUnits& u = dialog.units();
    end.degrees = addControl<QRadioButton>(&dialog, u, {10, y + 15, 40, 10}, QStringLiteral("Degrees"));
    end.radians = addControl<QRadioButton>(&dialog, u, {52, y + 15, 40, 10}, QStringLiteral("Radians"));
    end.timesPi = addControl<QCheckBox>(&dialog, u, {94, y + 15, 32, 10}, QStringLiteral("X pi"));
    // All four radio buttons share the dialog as parent, and Qt would let only one of them be
    // checked. A group for each end keeps the two choices apart.
    auto* pair = new QButtonGroup(&dialog);
    pair->addButton(end.degrees);
    pair->addButton(end.radians);
    end.radians->setChecked(true);
}

}  // namespace

ThetaEnd ThetaDialog::End::entry() const
{
    return {field.entry(), degrees->isChecked(), timesPi->isChecked()};
}

ThetaDialog::ThetaDialog(QWidget* parent) : SettingsDialog(parent, QStringLiteral("Theta Range"), 132, 88)
{
    addEnd(*this, start_, 4, QStringLiteral("&Start of Range:"));
    addEnd(*this, end_, 34, QStringLiteral("&End of Range:"));
    connect(addButton({6, 68, 36, 14}, QStringLiteral("OK"), true), &QPushButton::clicked, this,
            [this] { confirm(); });
    connect(addButton({48, 68, 36, 14}, QStringLiteral("Cancel")), &QPushButton::clicked, this, &QDialog::reject);
    connect(addButton({90, 68, 36, 14}, QStringLiteral("&Defaults")), &QPushButton::clicked, this,
            [this] { fillDefaults(); });
    fill(gridView.thetaStart, gridView.thetaStop);
    start_.field.selectAgain();
}

void ThetaDialog::fill(double startValue, double endValue)
{
    for (End* e : {&start_, &end_}) {
        // The values filled in are plain radians, so a Degrees or "X pi" choice left from before
        // would give them another meaning.
        e->radians->setChecked(true);
        e->timesPi->setChecked(false);
    }
    start_.field.fill(startValue);
    end_.field.fill(endValue);
}

void ThetaDialog::fillDefaults()
{
    fill(0.0, kTwoPi);
    start_.field.selectAgain();
}

void ThetaDialog::confirm()
{
    // A refused range leaves the dialog open with the entries untouched, and the reason goes to
    // the status line.
    if (applyThetaRange(start_.entry(), end_.entry()))
        done(1);
    else
        SetStatusText(kThetaRefusal, kWarningColour);
}

int runThetaDialog(QWidget& owner, const QWidget& clientArea)
{
    ThetaDialog dialog(&owner);
    return dialog.runOver(clientArea);
}

}  // namespace curvessa
