#pragma once
// The subdivision behind the points of interest: one function, one range,
// proofs by the sign changes of f and f' on pieces down to the tolerance.

#include <vector>

#include "expr/interval_evaluator.h"
#include "expr/points_of_interest.h"

namespace curvessa {

class PointSearch {
public:
    PointSearch(const ExprNode* f, const PointSearchSettings& settings, PointKind rootKind, bool reportExtrema);

    // Adds what it finds to found; false when the budget ran out.
    bool run(std::vector<PointOfInterest>& found);
    int evaluations() const { return evaluations_; }

private:
    enum class Sign { Negative, Zero, Positive, Unknown };
    enum class Verdict { Nothing, Done, Finer };

    Enclosure at(Interval x);
    Sign signAt(double x, bool derivative);
    Interval valueOver(Interval x);
    Interval meanValueForm(Interval x, const Enclosure& e);

    Verdict rootSide(Interval x, const Enclosure& e, std::vector<PointOfInterest>& out);
    Verdict extremumSide(Interval x, const Enclosure& e, std::vector<PointOfInterest>& out);
    bool signChange(Interval& x, bool derivative, Sign a, Sign b, Sign& first);
    Interval refine(Interval x, bool derivative, Sign first);
    bool cornerExtremum(Interval x, std::vector<PointOfInterest>& out);
    void addExtremum(Interval x, Sign first, std::vector<PointOfInterest>& out);
    static Undecided reason(const Enclosure& e);

    const ExprNode* f_;
    PointSearchSettings settings_;
    PointKind rootKind_;
    bool reportExtrema_;
    IntervalVariables vars_;
    double finest_;
    int evaluations_ = 0;
};

}  // namespace curvessa
