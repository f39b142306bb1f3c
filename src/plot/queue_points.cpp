/*
 * Collects the points of interest of the queue in two stages. Rectangular equations that are not
 * relations are first expanded into branches, one tree for each family member and each of its one
 * or two expressions; the branches are then searched singly, and after that in pairs. The searches
 * of one call share a single budget, so the pairs, coming last, are the first to go unsearched.
 * The remaining functions turn points into text for the batch list.
 */
#include "plot/queue_points.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "expr/points_of_interest.h"
#include "grid/grid_view.h"
#include "plot/graph_dispatcher.h"
#include "queue/redraw_queue.h"

namespace curvessa {
namespace {

// The equation is only pointed to, so a branch must not outlive its queue entry.
struct Branch {
    ExprTree tree;  // a, b and c put in as numbers
    std::string text;
    const Equation* equation;
    int member;     // the family member; the two branches of one member are one graph
};

// Rewrites the matching operands in place over the whole tree, so it must be given a copy and not
// the equation's own tree.
void putInNumber(ExprNode* node, signed char letter, double value)
{
    if (!node) return;
    if (node->op == kOperand && node->var == letter) {
        node->var = kNumber;
        node->value = value;
    }
    putInNumber(node->left.get(), letter, value);
    putInNumber(node->right.get(), letter, value);
}

Branch branchOf(const Equation& e, const ExprNode* tree, double a, int member, const std::string& text)
{
    Branch b{copyTree(tree), text, &e, member};
    const double values[] = {a, e.bValue, e.cValue};
    const char letters[] = {'a', 'b', 'c'};
    // A constant without a value is skipped, and its letter stays in the tree.
    for (int k = 0; k < 3; ++k)
        if (values[k] != kUndefined) putInNumber(b.tree.get(), letters[k], values[k]);
    return b;
}

// The values of a the family draws, as the dispatcher steps them: each
// worked out from the start, until past the stop or a step changes nothing.
std::vector<double> familyMembers(const Equation& e)
{
    std::vector<double> members{e.aStart};
    // Without a full range, or with a step of zero, the start is the only member, even when it is
    // itself undefined; branchOf then leaves the letter a alone.
    if (e.aStart == kUndefined || e.aStop == kUndefined || e.aStep == kUndefined || e.aStep == 0.0) return members;
    const double slack = kFamilyEndSlack * std::fabs(e.aStep);
    for (double k = 1.0;; k += 1.0) {
        const double a = e.aStart + k * e.aStep;
        // The slack is there for a last member that rounding carries just past the stop, as 3 *
        // 0.1 comes out slightly above 0.3. It is a part of the step, so it scales with the
        // family.
        const bool within = (e.aStep > 0 && a - e.aStop <= slack) || (e.aStep < 0 && e.aStop - a <= slack);
        // A step too small to change a at this magnitude would otherwise repeat the same member
        // without end.
        if (!within || a == members.back()) break;
        members.push_back(a);
    }
    return members;
}

std::vector<Branch> rectangularBranches(QueueSelection selection)
{
    std::vector<Branch> branches;
    int member = 0;
    for (const auto& entry : redrawQueue.entries) {
        const Equation& e = *entry;
        if (equationKind(e) != EquationKind::Rectangular || isRelation(e) || !e.mainExpr) continue;
        if (selection == QueueSelection::OnScreen && !(e.flags & kOnScreen)) continue;
        const std::vector<double> as = familyMembers(e);
        for (const double a : as) {
            const std::string text = as.size() > 1 ? e.text + " with a = " + certainDigits(Interval::point(a)) : e.text;
            branches.push_back(branchOf(e, e.mainExpr.get(), a, member, text));
            if ((e.flags & kTwoBranches) && e.altExpr) branches.push_back(branchOf(e, e.altExpr.get(), a, member, text));
            // Counted up only after both branches are added, and never reset between equations, so
            // equal numbers mean the same member of the same equation.
            ++member;
        }
    }
    return branches;
}

// The grid's x range and pixel, with at most the budget left.
PointSearchSettings searchSettings(int left)
{
    PointSearchSettings settings;
    settings.xMin = gridView.left;
    settings.xMax = gridView.right;
    // The world width of one pixel; the absolute value keeps the tolerance positive whichever way
    // the axis runs.
    settings.xTolerance = std::fabs(pixelToWorldX(1) - pixelToWorldX(0));
    settings.yTolerance = std::fabs(pixelToWorldY(0) - pixelToWorldY(1));
    settings.budget = std::min(settings.budget, left);
    return settings;
}

// One search within what is left of the budget; its whole range not
// searched when nothing is left.
class BudgetedSearches {
public:
    template <typename Search>
    void run(QueuePoints& into, const std::string& of, signed char color, Search search)
    {
        const PointSearchSettings settings = searchSettings(left_);
        PointSearchResult r;
        // With the budget spent the search is not called at all; the range is reported as
        // undecided so that the gap shows in the results.
        if (left_ <= 0) {
            r.points.push_back({.kind = PointKind::Undecided,
                                .x = Interval{settings.xMin, settings.xMax},
                                .y = Interval::whole(),
                                .why = Undecided::Budget});
            r.budgetRanOut = true;
        } else {
            r = search(settings);
        }
        left_ -= r.evaluations;
        // One search that ran out makes the whole result incomplete, and later complete searches
        // do not undo that.
        into.complete = into.complete && !r.budgetRanOut;
        for (const PointOfInterest& p : r.points) into.points.push_back({p, of, color});
    }

private:
    int left_ = kQueueSearchBudget;
};

}  // namespace

QueuePoints findQueuePoints(QueueSelection selection)
{
    QueuePoints found;
    BudgetedSearches searches;
    const std::vector<Branch> branches = rectangularBranches(selection);
    for (const Branch& b : branches)
        searches.run(found, b.text, b.equation->color,
                     [&](const PointSearchSettings& s) { return findPointsOfInterest(b.tree.get(), s); });
    // Starting j after i takes each pair once and never a branch with itself: three branches of
    // different members give three searches.
    for (std::size_t i = 0; i < branches.size(); ++i)
        for (std::size_t j = i + 1; j < branches.size(); ++j) {
            if (branches[i].member == branches[j].member) continue;  // one graph
            searches.run(found, branches[i].text + " and " + branches[j].text, branches[i].equation->color,
                         [&](const PointSearchSettings& s) {
                             return findIntersections(branches[i].tree.get(), branches[j].tree.get(), s);
                         });
        }
    return found;
}

std::string certainDigits(Interval v, int maxDecimals)
{
    // The floor on the width keeps the logarithm finite for an interval of zero width. A width of
    // 0.003 gives -log10 of about 2.52, hence 2 decimals; widths of 1 or more give none.
    const double width = std::max(v.width(), 1e-15);
    const double certain = std::clamp(std::floor(-std::log10(width)), 0.0, 15.0);
    const int decimals = std::min(static_cast<int>(certain), std::max(maxDecimals, 0));
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v.mid());
    std::string s = text;
    // Zeros are dropped only behind a decimal point, or 100 would shrink to 1. So 2.50 becomes
    // 2.5, and 3.00 becomes 3. and then 3.
    if (s.find('.') != std::string::npos) {
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
    }
    // A tiny negative middle rounds to -0.00, which the trimming turns into -0.
    return s == "-0" ? "0" : s;
}

const char* pointKindName(const PointOfInterest& p)
{
    switch (p.kind) {
    case PointKind::Root: return p.touching ? "touching root" : "root";
    case PointKind::Minimum: return "minimum";
    case PointKind::Maximum: return "maximum";
    case PointKind::YIntercept: return "y-intercept";
    case PointKind::Intersection: return p.touching ? "touching intersection" : "intersection";
    case PointKind::Undecided: break;
    }
    return "undecided";
}

const char* undecidedReasonName(Undecided why)
{
    switch (why) {
    case Undecided::Jump: return "pole or jump";
    case Undecided::Edge: return "edge of the domain";
    case Undecided::Kink: return "corner";
    case Undecided::Plateau: return "zero throughout";
    case Undecided::Budget: return "not searched: the work budget ran out";
    default: return "unresolved";
    }
}

// Writes whatever was found even when the budget ran out; the return value alone tells the caller
// that the list is incomplete.
bool writeQueuePointsOfInterest(std::ostream& out)
{
    const QueuePoints found = findQueuePoints(QueueSelection::Queued);
    for (const QueuePoint& q : found.points) {
        const PointOfInterest& p = q.point;
        // An undecided region has no single place, so its x range is written and its y left out.
        if (p.kind == PointKind::Undecided)
            out << "undecided (" << undecidedReasonName(p.why) << ") of " << q.of << " for x from "
                << certainDigits(Interval::point(p.x.lo)) << " to " << certainDigits(Interval::point(p.x.hi)) << '\n';
        else
            out << pointKindName(p) << " of " << q.of << " at x = " << certainDigits(p.x)
                << ", y = " << certainDigits(p.y) << '\n';
    }
    return found.complete;
}

}  // namespace curvessa
