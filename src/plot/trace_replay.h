#pragma once
// Drawing a graph again from its trace, without evaluating anything.

#include <cstdint>
#include <span>

namespace curvessa {

// Every stroke in the graph pen of the colour (dots with the equation's dots
// flag), each with its last pixel set. The resting pen is selected again
// afterwards unless a graph is being drawn.
void replayTrace(std::span<const std::uint8_t> trace, std::uint8_t flags, int colourIndex);

// Sets the last pixel of every stroke, which a line leaves out.
void markStrokeEnds(std::span<const std::uint8_t> trace, int colourIndex);

}  // namespace curvessa
