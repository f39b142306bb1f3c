#pragma once
// Memory for the traces kept after a plot. When it runs short, old traces
// are given up: those of equations off screen first, then, while printing,
// the screen traces the print job set aside, then any other.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "expr/equation.h"

namespace curvessa {

// The equation whose trace is the shared buffer while it is plotted; null
// between plots. Its trace is never given up.
extern Equation* equationBeingPlotted;

// Screen traces a print job keeps while it plots the equations again.
extern std::vector<std::vector<std::uint8_t>> setAsideTraces;

// The bytes all kept traces together may take, kDefaultTraceMemory unless
// set. Past it a graph is drawn without keeping its trace, and is plotted
// again where it is drawn again.
inline constexpr std::size_t kDefaultTraceMemory = std::size_t{256} << 20;
extern std::size_t traceMemoryLimit;

// Resizes the block (keeping its contents), giving up other traces while
// there is no room. False, with the block as it was, when nothing helps.
bool allocTrace(std::vector<std::uint8_t>& block, std::size_t size);

// The same for a block that keeps growing, a plot's trace entry by entry or a
// family's trace member by member: the block keeps room to spare, so that
// growing it costs time in proportion to what is added.
bool growTrace(std::vector<std::uint8_t>& block, std::size_t size);

void resetTraceMemory();

}  // namespace curvessa
