/*
 * Forwards the request for a new range to the installed dialog; with none installed the answer is
 * false, as if cancelled.
 */
#include "platform/grid_range_dialog.h"

namespace curvessa {

namespace {
GridRangeDialog* installedDialog = nullptr;
}  // namespace

void installGridRangeDialog(GridRangeDialog* dialog)
{
    installedDialog = dialog;
}

bool RunGridRangeDialog()
{
    return installedDialog != nullptr && installedDialog->run();
}

bool RecordingGridRangeDialog::run()
{
    ++openCount;
    // An empty std::function throws when called, hence the test.
    return reply ? reply() : false;
}

}  // namespace curvessa
