#pragma once
// A fresh setup for every paper test: default settings and grid, nothing
// measured, the standard wide-screen spacing, and a graph area placed the
// way the window would place it.

#include <gtest/gtest.h>

#include "grid_test_fixture.h"
#include "grid/colour_table.h"
#include "grid/graph_paper.h"
#include "grid/grid_view.h"
#include "grid/labels.h"
#include "grid/number_format.h"
#include "platform/recording_user_interface.h"
#include "session/program_state.h"
#include "settings/settings.h"

namespace curvessa {

class PaperTest : public ::testing::Test {
protected:
    PaperTest() { resetProgramState(); }
    ~PaperTest() override
    {
        resetProgramState();
        setCurrentSurface(nullptr);
    }

    // A graph area of (spanX + 1) x (spanY + 1) pixels at (left, top), with
    // the tick budget of a wide screen and square pixels.
    static void placeArea(int left, int top, int spanX, int spanY)
    {
        setGraphArea(left, top, left + spanX, top + spanY);
        gridView.tickBudget = static_cast<std::int16_t>(12 * spanX / 1024);
        gridView.deviceAspect = 0.0;
        updateAspect(1.0);
    }

    RecordingUserInterface ui;
    ScopedUserInterface scopedUi{ui};
};

}  // namespace curvessa
