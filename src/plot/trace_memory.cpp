#include "plot/trace_memory.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "queue/redraw_queue.h"
#include "settings/settings.h"

namespace curvessa {

Equation* equationBeingPlotted = nullptr;
std::vector<std::vector<std::uint8_t>> setAsideTraces;
std::size_t traceMemoryLimit = kDefaultTraceMemory;

void resetTraceMemory()
{
    equationBeingPlotted = nullptr;
    setAsideTraces.clear();
    traceMemoryLimit = kDefaultTraceMemory;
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

bool withinLimit(const std::vector<std::uint8_t>& block, std::size_t size)
{
    return size <= traceMemoryLimit && bytesHeldBesides(block) <= traceMemoryLimit - size;
}

bool tryResize(std::vector<std::uint8_t>& block, std::size_t size)
{
    if (!withinLimit(block, size)) return false;
    try {
        block.resize(size);
        block.shrink_to_fit();
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Room for the block to grow to capacity bytes, or nothing changed.
bool tryReserve(std::vector<std::uint8_t>& block, std::size_t capacity)
{
    try {
        block.reserve(capacity);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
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

    if (printing()) {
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

bool growTrace(std::vector<std::uint8_t>& block, std::size_t size)
{
    constexpr std::size_t kSmallestRoom = 4096;
    if (size > block.capacity()) {
        // Doubling the room keeps the copies of a growing block to a
        // constant number per byte; near the limit, the room it leaves;
        // short of memory, the rule that gives up other traces.
        const std::size_t roomy = std::max({size, 2 * block.capacity(), kSmallestRoom});
        const std::size_t allowed = traceMemoryLimit - std::min(traceMemoryLimit, bytesHeldBesides(block));
        const std::size_t room = std::min(roomy, allowed);
        if (room < size || !tryReserve(block, room)) return allocTrace(block, size);
    }
    block.resize(size);
    return true;
}

}  // namespace curvessa
