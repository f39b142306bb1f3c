#pragma once
// Evaluating an expression tree over intervals of its variables: an enclosure
// of every value the point evaluator gives at a point of the box without an
// error bit, the error bits some point may raise, and, where asked for, an
// enclosure of the derivative to one letter (forward mode). The enclosure
// holds both the exact values of the functions and the values the library
// computes, so it answers for the plotted curve and for the true one.

#include <array>

#include "expr/expr_node.h"
#include "expr/interval.h"
#include "expr/math_error.h"

namespace curvessa {

// The range of every variable letter.
class IntervalVariables {
public:
    // Every letter at its current point value (kUndefined stays undefined).
    static IntervalVariables current();

    Interval& operator[](signed char letter) { return ranges_[static_cast<unsigned char>(letter) & 0x7F]; }
    Interval operator[](signed char letter) const { return ranges_[static_cast<unsigned char>(letter) & 0x7F]; }

private:
    std::array<Interval, 128> ranges_{};
};

struct Enclosure {
    Interval value;             // every error-free, non-NaN point value of the box
    Interval slope;             // the derivative over the same points; [0, 0] when not asked for
    MathError mayFail = 0;      // the error bits some point may raise
    bool failsEverywhere = false;
    bool mayBeNaN = false;      // a point may give NaN with no error bit (inf - inf, sin of inf)
    bool mayJump = false;       // the value may be discontinuous: a pole, int, a gap
    bool mayKink = false;       // the derivative may be discontinuous: abs at 0

    // Defined, finite and continuous over the whole box.
    bool continuous() const
    {
        return !failsEverywhere && mayFail == 0 && !mayBeNaN && !mayJump && value.isFinite();
    }
    // Continuous, with a continuous finite derivative as well.
    bool smooth() const { return continuous() && !mayKink && slope.isFinite(); }
};

// slopeLetter 0: no derivative.
Enclosure encloseExpression(const ExprNode* node, const IntervalVariables& vars, signed char slopeLetter = 0);

}  // namespace curvessa
