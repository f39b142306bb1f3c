#pragma once
// A fresh grid, settings and pending flags for every test, with the warning
// box and the Grid Range dialog recorded.

#include <gtest/gtest.h>

#include "grid/grid_view.h"
#include "grid/number_format.h"
#include "platform/grid_range_dialog.h"
#include "platform/pending_update.h"
#include "platform/recording_user_interface.h"
#include "session/program_state.h"
#include "settings/settings.h"

namespace curvessa {

// Sets the world range and the log fields that describe it.
inline void setRange(double left, double right, double bottom, double top)
{
    gridView.left = left;
    gridView.right = right;
    gridView.bottom = bottom;
    gridView.top = top;
    updateLogScale();
}

class GridTest : public ::testing::Test {
protected:
    GridTest() { resetProgramState(); }
    ~GridTest() override { resetProgramState(); }

    RecordingUserInterface ui;
    ScopedUserInterface scopedUi{ui};
    RecordingGridRangeDialog rangeDialog;
    ScopedGridRangeDialog scopedDialog{rangeDialog};
};

inline constexpr char kMagnitudeMessage[] =
    "Cannot display a range of magnitude less than 10^-99 or greater than 10^99.";
inline constexpr char kLogRangeMessage[] =
    "You cannot display values less than or equal to zero on a logarithmic scale. "
    "Press OK to modify the range of the grid.";

}  // namespace curvessa
