#include "plot/graph_dispatcher.h"

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "expr/text_layout.h"
#include "expr/variable_values.h"
#include "grid/colour_table.h"
#include "grid/number_format.h"
#include "platform/graphing_controls.h"
#include "platform/printout.h"
#include "platform/user_interface.h"
#include "plot/branch_join.h"
#include "plot/plotters.h"
#include "plot/relation_shading.h"
#include "plot/trace.h"
#include "plot/trace_memory.h"
#include "plot/trace_replay.h"
#include "queue/queue_status.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

constexpr std::string_view kPolarRule = "------------+------------+-------------+-------------";
constexpr std::string_view kThreeColumnRule = "----------+-------------+-------------";
constexpr std::string_view kTwoColumnRule = "----------+-------------";

bool isSlopeField(const Equation& e) { return (e.flags & kDifferential) && e.domainEnd == kUndefined; }

// A slope field and an implicit curve have no point table.
bool hasTable(const Equation& e) { return !isSlopeField(e) && !isImplicit(e); }

// The rule under a table's header and at its end; empty for a graph that
// has no table.
std::string_view tableRule(const Equation& e)
{
    if (e.flags & kPolar) return kPolarRule;
    if (!hasTable(e)) return {};
    if (e.flags & kDifferential) return kThreeColumnRule;
    if (e.flags & kParametric) return kThreeColumnRule;
    return kTwoColumnRule;
}

PlotResult plotOnce(Equation& e)
{
    if (isImplicit(e)) return plotImplicit(e);
    if (e.flags & kPolar) return plotPolar(e);
    if (e.flags & kDifferential) return isSlopeField(e) ? plotSlopeField(e) : plotSolution(e);
    if (e.flags & kParametric) return plotParametric(e);
    return plotRectangular(e);
}

// The second branch is altExpr plotted in the place of mainExpr.
PlotResult plotSecondBranch(Equation& e)
{
    std::swap(e.mainExpr, e.altExpr);
    const PlotResult result = (e.flags & kPolar) ? plotPolar(e) : plotRectangular(e);
    std::swap(e.mainExpr, e.altExpr);
    return result;
}

int endTrace() { return storeTracePoint(kTraceEnd, kTraceEnd, sharedTrace); }

// A new block holding the first n entries of the shared buffer.
bool copySharedTrace(std::vector<std::uint8_t>& block, int n)
{
    const std::size_t bytes = static_cast<std::size_t>(n) * kTraceEntryBytes;
    if (!allocTrace(block, bytes)) return false;
    std::memcpy(block.data(), sharedTrace.data(), bytes);
    return true;
}

PlotEnding plotEnding(PlotResult result)
{
    if (result == PlotFailed) return PlotEnding::Failed;
    if (result == PlotAborted) return PlotEnding::Aborted;
    return PlotEnding::Finished;
}

// Whether a is a member: not past aStop by more than the slack.
bool continueFamily(const Equation& e, double a)
{
    const double slack = kFamilyEndSlack * std::fabs(e.aStep);
    return (e.aStep > 0 && a - e.aStop <= slack) || (e.aStep < 0 && e.aStop - a <= slack);
}

// A kept trace drawn again instead of plotting; true when it was.
bool replayKeptTrace(Equation& e)
{
    if (e.trace.empty() || (e.flags & kOnScreen) || printing()) return false;
    e.flags |= kOnScreen;
    if (!(monochrome() && isRelation(e))) replayTrace(e.trace, e.flags, e.color);
    shadeRelation(&e);
    return true;
}

// An equation on screen is not drawn again, and a print draws only those on screen.
bool nothingToDraw(const Equation& e) { return printing() != ((e.flags & kOnScreen) != 0); }

// The status line, the pen, an empty trace, the opening of the point table
// and the variables the plot starts from.
void beginPlot(Equation& e)
{
    e.flags |= kOnScreen;
    SetStatusText("Graphing: " + e.text, e.color);
    selectGraphPen(e.color);

    std::vector<std::uint8_t>().swap(e.trace);
    e.traceDropped = false;
    equationBeingPlotted = &e;
    clearSharedTrace();

    if (pointTablesOn()) {
        AddPrintoutLine(kProductBanner);
        AddPrintoutLine("Equation: ");
        printEquationText(e.text);
    }
    variableValues['t'] = kUndefined;
    variableValues['x'] = kUndefined;
    variableValues['a'] = e.aStart;
    variableValues['b'] = e.bValue;
    variableValues['c'] = e.cValue;
}

struct MemberPlot {
    PlotResult result = PlotDone;
    int n = 0;  // the entries of the shared trace worth keeping
};

// One member of the family (or the one equation): both branches, joined
// where they meet, the stroke ends marked and the relation shaded.
MemberPlot plotMember(Equation& e)
{
    const bool dots = (e.flags & kDotsOnly) != 0;
    const bool twoBranches = (e.flags & kTwoBranches) != 0;
    MemberPlot member{plotOnce(e), 0};
    if (member.result == PlotDone) {
        if (!(dots && twoBranches)) member.n = endTrace();
        if (twoBranches) {
            member.result = plotSecondBranch(e);
            if (member.result == PlotDone) {
                if (member.n > 1 && !dots) joinBranchEnds(sharedTrace, member.n, endTrace());
                member.n = endTrace();
            }
        }
    }
    if (member.result == PlotDone && member.n > 1 && !dots) markStrokeEnds(sharedTrace, e.color);
    // A relation whose curve stayed out of sight may still cover the area.
    if (member.result == PlotDone && (member.n > 1 || isRelation(e))) shadeRelation(&e);
    return member;
}

// The members of a family gathered into one trace. A member that does not
// fit the trace memory ends the gathering: the family keeps no trace then,
// rather than one that misses members.
class FamilyTrace {
public:
    void add(int n)
    {
        if (dropped_) return;
        if (!sharedTraceCut && (started_ ? mergeTraces(block_, sharedTrace, n) : copySharedTrace(block_, n))) {
            started_ = true;
            return;
        }
        giveUp();
        dropped_ = true;
    }
    void giveUp() { std::vector<std::uint8_t>().swap(block_); }
    void moveTo(Equation& e)
    {
        block_.shrink_to_fit();
        e.trace = std::move(block_);
        e.traceDropped = dropped_;
    }

private:
    std::vector<std::uint8_t> block_;
    bool started_ = false;
    bool dropped_ = false;
};

// The shared trace copied to the equation's own, when it holds the whole
// graph and fits the trace memory.
void keepSharedTrace(Equation& e, int n)
{
    std::vector<std::uint8_t> copy;
    if (!sharedTraceCut && copySharedTrace(copy, n))
        e.trace = std::move(copy);
    else
        e.traceDropped = true;
}

// a becomes member k + 1, worked out afresh from the start so that the
// roundings of the steps never add up; true when it is one. A step too
// small to change a would draw the same member for ever.
bool stepFamily(const Equation& e, double& k)
{
    const double a = variableValues['a'];
    k += 1.0;
    variableValues['a'] = e.aStart + k * e.aStep;
    return variableValues['a'] != a && continueFamily(e, variableValues['a']);
}

}  // namespace

void writeTableHeader(const Equation& e)
{
    const double a = variableValues['a'];
    if (a != kUndefined) AddPrintoutLine(coordFormat("a = %X", {a}));
    if (!hasTable(e)) return;
    std::string_view header = "x\ty";
    if (e.flags & kPolar)
        header = "theta\tr\tx\t y";
    else if (e.flags & kDifferential)
        header = (e.flags2 & kXYForm) ? "x\ty\tdy/dx" : "t\tx\tdx/dt";
    else if (e.flags & kParametric)
        header = "t\tx\ty";
    AddPrintoutLine(header);
    AddPrintoutLine(tableRule(e));
}

PlotEnding graphEquation(Equation& e)
{
    graphingState = kGraphingDrawing;
    if (replayKeptTrace(e) || nothingToDraw(e)) return PlotEnding::Finished;

    beginPlot(e);
    const bool family = e.aStart != kUndefined;
    FamilyTrace familyTrace;
    const std::string_view closingRule = tableRule(e);
    PlotResult result = PlotDone;
    bool more = false;
    double k = 0.0;  // the member drawn is a = aStart + k × aStep
    do {
        if (pointTablesOn()) writeTableHeader(e);
        const MemberPlot member = plotMember(e);
        result = member.result;
        const bool worthKeeping = member.n > 1 && !(member.n == 2 && (e.flags & kTwoBranches)) &&
                                  drawingContext().keepsTraces;
        if (family) {
            if (worthKeeping) familyTrace.add(member.n);
            clearSharedTrace();
            more = stepFamily(e, k);
        } else if (worthKeeping) {
            keepSharedTrace(e, member.n);
        }
        if (result == PlotFailed) familyTrace.giveUp();
    } while (result == PlotDone && family && more);

    if (result != PlotFailed && family) familyTrace.moveTo(e);
    equationBeingPlotted = nullptr;
    if (!printing()) {
        if (result == PlotDone) noteGraphDrawn();
        if (settings.pointTables && !closingRule.empty()) AddPrintoutLine(closingRule);
    }
    selectRestingPen();
    return plotEnding(result);
}

}  // namespace curvessa
