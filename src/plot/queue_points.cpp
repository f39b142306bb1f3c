#include "plot/queue_points.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "expr/points_of_interest.h"
#include "grid/grid_view.h"
#include "queue/redraw_queue.h"

namespace curvessa {
namespace {

struct Branch {
    ExprTree tree;  // a, b and c put in as numbers
    std::string text;
    const Equation* equation;
};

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

Branch branchOf(const Equation& e, const ExprNode* tree)
{
    Branch b{copyTree(tree), e.text, &e};
    const double values[] = {e.aStart, e.bValue, e.cValue};
    const char letters[] = {'a', 'b', 'c'};
    for (int k = 0; k < 3; ++k)
        if (values[k] != kUndefined) putInNumber(b.tree.get(), letters[k], values[k]);
    return b;
}

std::vector<Branch> rectangularBranches()
{
    std::vector<Branch> branches;
    for (const auto& entry : redrawQueue.entries) {
        const Equation& e = *entry;
        if (equationKind(e) != EquationKind::Rectangular || isRelation(e) || !e.mainExpr) continue;
        branches.push_back(branchOf(e, e.mainExpr.get()));
        if ((e.flags & kTwoBranches) && e.altExpr) branches.push_back(branchOf(e, e.altExpr.get()));
    }
    return branches;
}

// As many decimals as the enclosure's width leaves certain.
std::string number(Interval v)
{
    const double width = std::max(v.width(), 1e-15);
    const int decimals = static_cast<int>(std::clamp(std::floor(-std::log10(width)), 0.0, 15.0));
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v.mid());
    std::string s = text;
    if (s.find('.') != std::string::npos) {
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

const char* kindName(const PointOfInterest& p)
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

const char* reasonName(Undecided why)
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

void writePoints(std::ostream& out, const PointSearchResult& r, const std::string& of)
{
    for (const PointOfInterest& p : r.points) {
        if (p.kind == PointKind::Undecided)
            out << "undecided (" << reasonName(p.why) << ") " << of << " for x from " << number(Interval::point(p.x.lo))
                << " to " << number(Interval::point(p.x.hi)) << '\n';
        else
            out << kindName(p) << ' ' << of << " at x = " << number(p.x) << ", y = " << number(p.y) << '\n';
    }
}

}  // namespace

bool writeQueuePointsOfInterest(std::ostream& out)
{
    PointSearchSettings settings;
    settings.xMin = gridView.left;
    settings.xMax = gridView.right;
    settings.xTolerance = std::fabs(pixelToWorldX(1) - pixelToWorldX(0));
    settings.yTolerance = std::fabs(pixelToWorldY(0) - pixelToWorldY(1));
    const std::vector<Branch> branches = rectangularBranches();
    bool complete = true;
    for (const Branch& b : branches) {
        const PointSearchResult r = findPointsOfInterest(b.tree.get(), settings);
        writePoints(out, r, "of " + b.text);
        complete = complete && !r.budgetRanOut;
    }
    for (std::size_t i = 0; i < branches.size(); ++i)
        for (std::size_t j = i + 1; j < branches.size(); ++j) {
            if (branches[i].equation == branches[j].equation) continue;  // one graph
            const PointSearchResult r = findIntersections(branches[i].tree.get(), branches[j].tree.get(), settings);
            writePoints(out, r, "of " + branches[i].text + " and " + branches[j].text);
            complete = complete && !r.budgetRanOut;
        }
    return complete;
}

}  // namespace curvessa
