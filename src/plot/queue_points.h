#pragma once
// The points of interest of the queued rectangular equations over the
// grid's x range, written one a line for the batch mode.

#include <ostream>

namespace curvessa {

// Roots, minima, maxima, y-intercepts and undecided regions of each branch
// of every rectangular equation on the queue (a family by its first member),
// then the intersections of every two of those branches, as
//   root of y = x^2 - 2 at x = 1.4142136, y = 0
// with as many decimals as the proven enclosure holds. False when the work
// budget of some search ran out (its unsearched regions are listed).
bool writeQueuePointsOfInterest(std::ostream& out);

}  // namespace curvessa
