#include "plot/trace_memory.h"

#include <new>

#include "store/redraw_queue.h"
#include "store/settings.h"

namespace curvessa {

Equation* equationBeingPlotted = nullptr;
std::vector<std::vector<std::uint8_t>> setAsideTraces;
std::size_t traceMemoryLimit = std::numeric_limits<std::size_t>::max();

void resetTraceMemory()
{
    equationBeingPlotted = nullptr;
    setAsideTraces.clear();
    traceMemoryLimit = std::numeric_limits<std::size_t>::max();
}

namespace {

std::size_t bytesHeldBesides(const std::vector<std::uint8_t>& block)
{
    std::size_t held = 0;
    for (const auto& equation : redrawQueue.entries)
        if (&equation->trace != &block) held += equation->trace.size();
    for (const auto& trace : setAsideTraces)
        if (&trace != &block) held += trace.size();
    return held;
}

bool tryResize(std::vector<std::uint8_t>& block, std::size_t size)
{
    if (size > traceMemoryLimit || bytesHeldBesides(block) > traceMemoryLimit - size) return false;
    try {
        block.resize(size);
        block.shrink_to_fit();
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void giveUp(std::vector<std::uint8_t>& trace)
{
    std::vector<std::uint8_t>().swap(trace);
}

}  // namespace

bool allocTrace(std::vector<std::uint8_t>& block, std::size_t size)
{
    if (tryResize(block, size)) return true;

    // Oldest first: the traces of equations that are not on screen.
    for (auto it = redrawQueue.entries.rbegin(); it != redrawQueue.entries.rend(); ++it) {
        Equation& equation = **it;
        if ((equation.flags & kOnScreen) || equation.trace.empty() || &equation.trace == &block) continue;
        giveUp(equation.trace);
        if (tryResize(block, size)) return true;
    }

    if (settings.drawingFlags & kPrinting) {
        for (auto it = setAsideTraces.rbegin(); it != setAsideTraces.rend(); ++it) {
            if (it->empty() || &*it == &block) continue;
            giveUp(*it);
            if (tryResize(block, size)) return true;
        }
    }

    // Then any trace but the one being written; such a graph can only be
    // plotted again.
    for (auto it = redrawQueue.entries.rbegin(); it != redrawQueue.entries.rend(); ++it) {
        Equation& equation = **it;
        if (&equation == equationBeingPlotted || equation.trace.empty() || &equation.trace == &block) continue;
        giveUp(equation.trace);
        equation.flags &= static_cast<std::uint8_t>(~kOnScreen);
        if (tryResize(block, size)) return true;
    }
    return false;
}

}  // namespace curvessa
