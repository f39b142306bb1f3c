#pragma once
// The points of interest of the queued rectangular equations over the
// grid's x range: found once here for the batch mode's list and for the
// marks the window puts on the graphs.

#include <ostream>
#include <string>
#include <vector>

#include "expr/points_of_interest.h"

namespace curvessa {

// One point of one graph, or where two graphs meet.
struct QueuePoint {
    PointOfInterest point;
    std::string of;          // "y = x^2 - 2", "y = a x {a: 1, 3, 1} with a = 2", "A and B"
    signed char color = 0;   // the graph's colour; the first graph's for an intersection
};

struct QueuePoints {
    std::vector<QueuePoint> points;  // graph by graph as queued, each by x; then the intersections
    bool complete = true;            // false when the work ran out somewhere (see Undecided::Budget)
};

// Which equations are searched.
enum class QueueSelection { Queued, OnScreen };

// The work of all searches together is bounded by this many interval
// evaluations; a search that finds it spent reports its whole range as not
// searched.
inline constexpr int kQueueSearchBudget = 1'000'000;

// Roots, minima, maxima, y-intercepts and undecided regions of each branch
// of every member of every selected rectangular equation, then the
// intersections of every two of those branches that are different graphs
// (the two branches of one member are one graph; two members of a family
// are two). The tolerances are the grid's pixel.
QueuePoints findQueuePoints(QueueSelection selection);

// The decimals the enclosure leaves certain, at most maxDecimals, trailing
// zeros dropped: 1.4142136, 0, -2.5.
std::string certainDigits(Interval v, int maxDecimals = 15);

// What kind of point it is, in lower case: "root", "touching root",
// "minimum", "y-intercept", "intersection", "undecided".
const char* pointKindName(const PointOfInterest& p);
// Why a region is undecided: "pole or jump", "not searched: the work budget ran out".
const char* undecidedReasonName(Undecided why);

// Every point of the queue one a line, for the batch mode, as
//   root of y = x^2 - 2 at x = 1.4142136, y = 0
// with as many decimals as the proven enclosure holds. False when the work
// budget of some search ran out (its unsearched regions are listed).
bool writeQueuePointsOfInterest(std::ostream& out);

}  // namespace curvessa
