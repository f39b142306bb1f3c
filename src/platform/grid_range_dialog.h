#pragma once
// The Grid Range dialog as the core sees it: the core opens it when a range
// cannot be shown and only needs to know whether the user confirmed a new one.
// The shell installs the real dialog; tests install a recording one.

#include <functional>
#include "platform/scoped_install.h"

namespace curvessa {

class GridRangeDialog {
public:
    virtual ~GridRangeDialog() = default;
    // Runs the modal dialog; true when the user confirmed a range (stored in
    // gridView), false when cancelled.
    virtual bool run() = 0;
};

// Installs the implementation (not owned); null puts back the default, which
// has no window to show and answers as if cancelled.
void installGridRangeDialog(GridRangeDialog* dialog);

bool RunGridRangeDialog();

// Counts the openings and answers with a scripted reply, which may first
// change the grid as a user would.
class RecordingGridRangeDialog final : public GridRangeDialog {
public:
    bool run() override;

    int openCount = 0;
    std::function<bool()> reply;  // empty: cancelled
};

using ScopedGridRangeDialog = ScopedInstall<GridRangeDialog, installGridRangeDialog>;

}  // namespace curvessa
