/*
 * Takes the equation off screen, warns, and picks the result: failure while kGraphingNew is set,
 * otherwise aborted or done as abortRequested says.
 */
#include "plot/refused_plot.h"

#include "platform/user_interface.h"
#include "plot/trace_loop.h"
#include "settings/settings.h"

namespace curvessa {

PlotResult refuseToPlot(Equation& equation, std::string_view warning)
{
    equation.flags &= static_cast<std::uint8_t>(~kOnScreen);
    ShowWarning(warning);
    if (settings.drawingFlags & kGraphingNew) return PlotFailed;
    return abortRequested() ? PlotAborted : PlotDone;
}

}  // namespace curvessa
