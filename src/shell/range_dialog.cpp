/*
 * Shows the grid's four edges for editing and passes what was typed to the grid code. The
 * constructor fills the fields from currentRangeEntry(); confirm() gathers them into a RangeEntry,
 * and the verdict of applyGridRange() decides whether the dialog closes. Fields, entries and
 * kPlaces share the RangeField index, so their orders must agree.
 */
#include "shell/range_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/user_interface.h"

namespace curvessa {
namespace {

// The edits around the centre as the edges lie: Top above, Bottom below.
struct FieldPlace {
    const char* label;
    QRect labelPlace;
    QRect place;
};

// In the order Top, Left, Bottom, Right; the tab order is Left, Right, Top, Bottom.
constexpr FieldPlace kPlaces[] = {
    {"&Top", {50, 4, 48, 8}, {50, 13, 48, 12}},
    {"&Left", {6, 25, 48, 8}, {6, 34, 48, 12}},
    {"&Bottom", {50, 46, 48, 8}, {50, 55, 48, 12}},
    {"&Right", {94, 25, 48, 8}, {94, 34, 48, 12}},
};
// The constructor creates the edits in this order, and Qt's tab order follows creation unless told
// otherwise.
constexpr RangeField kTabOrder[] = {kLeftField, kRightField, kTopField, kBottomField};

}  // namespace

RangeDialog::RangeDialog(QWidget* parent)
    : SettingsDialog(parent, QStringLiteral("Grid Range"), 148, 94)
{
    for (const RangeField which : kTabOrder) {
        const FieldPlace& p = kPlaces[which];
        fields_[which] = NumberField(addEdit(p.place, kRangeFieldLimit, p.labelPlace, QString::fromLatin1(p.label)));
    }
    autoscale_ = addControl<QCheckBox>(this, units(), {6, 68, 136, 10}, QStringLiteral("&Autoscale fourth coordinate"));
    connect(addButton({6, 78, 40, 14}, QStringLiteral("OK"), true), &QPushButton::clicked, this,
            [this] { confirm(); });
    connect(addButton({54, 78, 40, 14}, QStringLiteral("Cancel")), &QPushButton::clicked, this, &QDialog::reject);
    connect(addButton({102, 78, 40, 14}, QStringLiteral("&Defaults")), &QPushButton::clicked, this,
            [this] { fillDefaults(); });
    fill(currentRangeEntry());
    fields_[kLeftField].selectAgain();
}

// Writes the four edits only: the Autoscale box keeps its state, also when Defaults is pressed.
void RangeDialog::fill(const RangeEntry& entry)
{
    for (std::size_t i = 0; i < fields_.size(); ++i) fields_[i].fill(entry.fields[i].shownValue);
}

void RangeDialog::fillDefaults()
{
    fill(defaultRangeEntry());
    fields_[kLeftField].selectAgain();
}

void RangeDialog::confirm()
{
    RangeEntry entry;
    for (std::size_t i = 0; i < fields_.size(); ++i) entry.fields[i] = fields_[i].entry();
    entry.autoscaleFourth = autoscale_->isChecked();
    const RangeOutcome outcome = applyGridRange(entry);
    if (outcome.verdict == RangeVerdict::Applied) {
        // ShellGridRangeDialog::run() compares the result with 1, so this value must stay
        // different from that of a cancelled dialog.
        done(1);
        return;
    }
    // A refusal may come without a text; the status line then keeps what it shows.
    if (const std::string why = rangeRefusalText(outcome); !why.empty()) SetStatusText(why, kWarningColour);
    activateWindow();
    // A negative field points at no single edit and must not be used as an index.
    if (outcome.field >= 0) fields_[outcome.field].selectAgain();
}

int runRangeDialog(QWidget& owner, const QWidget& clientArea)
{
    RangeDialog dialog(&owner);
    return dialog.runOver(clientArea);
}

}  // namespace curvessa
