/*
 * Applies the outcome of a plot to the redraw queue and to the combobox that mirrors it by
 * position. settleAfterPlot chooses between demoting and dropping, and both look the equation up
 * first and do nothing if it is not queued.
 */
#include "queue/queue_status.h"

#include <string>

#include "platform/combobox_mirror.h"
#include "platform/user_interface.h"
#include "queue/redraw_queue.h"
#include "settings/settings.h"

namespace curvessa {

void settleAfterPlot(Equation& equation, PlotEnding ending)
{
    if (ending == PlotEnding::Aborted && redrawQueue.onScreenCount > 0 && !printing()) demoteEquation(&equation);
    if (ending == PlotEnding::Failed) dropEquation(&equation);
}

void demoteEquation(Equation* equation)
{
    const int index = redrawQueue.indexOf(equation);
    if (index < 0) return;
    // The item goes while index still matches the queue; once the entry has moved, the same index
    // names another equation.
    ComboboxDeleteString(index);
    ComboboxAddString(equation->text);
    moveToOldest(equation);
    equation->flags &= static_cast<std::uint8_t>(~kOnScreen);
}

void dropEquation(Equation* equation)
{
    const int index = redrawQueue.indexOf(equation);
    if (index < 0) return;
    ComboboxDeleteString(index);
    std::unique_ptr<Equation> taken = unlinkEquation(equation);
    freeEquation(taken);
}

void noteGraphDrawn()
{
    // Plotting again with 3 queued and 3 counted leaves the count at 3.
    if (redrawQueue.onScreenCount < redrawQueue.count()) ++redrawQueue.onScreenCount;
    showQueueStatus(0);
}

void showQueueStatus(int index)
{
    if (index < 0 || index >= redrawQueue.count()) {
        SetStatusText("", 0);
        return;
    }
    const Equation& equation = *redrawQueue.entries[static_cast<std::size_t>(index)];
    const std::string text =
        std::string((equation.flags & kOnScreen) ? "ON SCREEN: " : "OFF SCREEN: ") + equation.text;
    SetStatusText(text, equation.color);
}

}  // namespace curvessa
