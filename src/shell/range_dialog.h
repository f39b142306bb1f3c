#pragma once
// "Grid Range": the four edges of the grid typed in, one of them left empty
// to be computed so that the grid is square.

#include <array>

#include "grid/range_entries.h"
#include "platform/grid_range_dialog.h"
#include "shell/dialog_controls.h"

class QCheckBox;

namespace curvessa {

class RangeDialog final : public SettingsDialog {
public:
    explicit RangeDialog(QWidget* parent);

    QLineEdit& field(RangeField which) { return fields_[which].edit(); }
    QCheckBox& autoscale() { return *autoscale_; }
    // OK: a new range and 1, or the dialog stays.
    void confirm();
    // The default range in the fields; the grid keeps its own.
    void fillDefaults();

private:
    void fill(const RangeEntry& entry);

    std::array<NumberField, 4> fields_;  // by RangeField
    QCheckBox* autoscale_;
};

// The dialog over the client area; 1 when a new range was stored.
int runRangeDialog(QWidget& owner, const QWidget& clientArea);

// The dialog the core opens when the paper cannot show the range.
class ShellGridRangeDialog final : public GridRangeDialog {
public:
    ShellGridRangeDialog(QWidget& owner, const QWidget& clientArea) : owner_(owner), clientArea_(clientArea) {}
    bool run() override { return runRangeDialog(owner_, clientArea_) == 1; }

private:
    QWidget& owner_;
    const QWidget& clientArea_;
};

}  // namespace curvessa
