/*
 * Draws the graphs on screen on a separate surface as they would look with one parameter changed.
 * drawPreviewPaper comes first, because drawPreviewGraphs draws over the paper without clearing
 * it. The latter goes through the queue in order and either replays a graph's stored trace or
 * plots a copy of its equation. Scoped objects put the drawing context, the drawing flags and the
 * plot variables back on return, after an abort as well.
 */
#include "session/parameter_preview.h"

#include <array>

#include "expr/equation.h"
#include "expr/variable_values.h"
#include "grid/drawing_context.h"
#include "grid/graph_paper.h"
#include "platform/graphing_controls.h"
#include "plot/graph_dispatcher.h"
#include "plot/graphing_session.h"
#include "plot/relation_shading.h"
#include "plot/trace_replay.h"
#include "queue/redraw_queue.h"
#include "session/variables_update.h"
#include "settings/scoped_change.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

bool onScreen(const Equation& e) { return (e.flags & kOnScreen) != 0; }

// kRepainted can be set beside the state, so it is masked out before the comparison.
bool abortRequested() { return (graphingState & ~kRepainted) == kGraphingAbort; }

// The equation as the plotters see it, without its trace.
Equation plottingCopy(const Equation& e)
{
    // The expression trees are duplicated with copyTree, and the other fields are assigned one by
    // one. A field not listed keeps the value of a fresh Equation, so a new field that plotting
    // depends on has to be added here.
    Equation copy;
    copy.altExpr = copyTree(e.altExpr.get());
    copy.mainExpr = copyTree(e.mainExpr.get());
    copy.relLeft = copyTree(e.relLeft.get());
    copy.relRight = copyTree(e.relRight.get());
    copy.text = e.text;
    copy.flags = e.flags;
    copy.flags2 = e.flags2;
    copy.domainStart = e.domainStart;
    copy.domainEnd = e.domainEnd;
    copy.aStart = e.aStart;
    copy.aStop = e.aStop;
    copy.aStep = e.aStep;
    copy.bValue = e.bValue;
    copy.cValue = e.cValue;
    copy.initialValues = e.initialValues;
    copy.color = e.color;
    copy.order = e.order;
    return copy;
}

void setParameter(Equation& e, char letter, double value)
{
    switch (letter) {
    case 'a':
        // Equal ends make a family of one member, whatever range the equation had.
        e.aStart = value;
        e.aStop = value;
        break;
    case 'b': e.bValue = value; break;
    case 'c': e.cValue = value; break;
    default: break;
    }
}

// The letters the plots set, put back when the picture ends.
class SavedPlotVariables {
public:
    SavedPlotVariables()
    {
        for (std::size_t i = 0; i < kLetters.size(); ++i) saved_[i] = variableValues[kLetters[i]];
    }
    ~SavedPlotVariables()
    {
        for (std::size_t i = 0; i < kLetters.size(); ++i) variableValues[kLetters[i]] = saved_[i];
    }
    // A copy would write the saved values back a second time, over whatever had been set since.
    SavedPlotVariables(const SavedPlotVariables&) = delete;
    SavedPlotVariables& operator=(const SavedPlotVariables&) = delete;

private:
    static constexpr std::array<char, 5> kLetters = {'a', 'b', 'c', 't', 'x'};
    std::array<double, 5> saved_{};
};

}  // namespace

int parameterBit(char letter)
{
    switch (letter) {
    case 'a': return kVariableA;
    case 'b': return kVariableB;
    case 'c': return kVariableC;
    default: return 0;
    }
}

int graphsUsingParameter(char letter)
{
    const int bit = parameterBit(letter);
    int n = 0;
    // A letter without a bit masks to 0 and so counts no graph.
    for (const auto& e : redrawQueue.entries)
        if (onScreen(*e) && (parameterLetters(*e) & bit)) ++n;
    return n;
}

bool parameterCanMove(char letter)
{
    const int bit = parameterBit(letter);
    if (bit == 0) return false;
    // An equation holds a single value for b and for c, so there is no family to lose. For a, a
    // range such as 1 to 3 on one graph that uses it is enough to refuse the move.
    if (bit != kVariableA) return true;
    for (const auto& e : redrawQueue.entries)
        if (onScreen(*e) && (parameterLetters(*e) & bit) && e->aStart != e->aStop) return false;
    return true;
}

void drawPreviewPaper(PlotSurface& surface)
{
    // Declared before the scoped object, so it is destroyed after it and outlives its use.
    DrawingContext context;
    context.surface = &surface;
    ScopedDrawingContext scoped(context);
    drawGraphPaper();
}

PreviewEnding drawPreviewGraphs(PlotSurface& surface, char letter, double value)
{
    const int bit = parameterBit(letter);
    DrawingContext context;
    context.surface = &surface;
    context.keepsTraces = false;
    ScopedDrawingContext scoped(context);
    // Plotted as a print plots: no tables, no warnings, nothing settled in the queue.
    const ScopedChange quiet(settings.drawingFlags, static_cast<std::uint8_t>(settings.drawingFlags | kPrinting));
    const SavedPlotVariables variables;

    // Nothing changes the queue while the graphing state is not idle.
    std::vector<const Equation*> shown;
    for (const auto& e : redrawQueue.entries)
        if (onScreen(*e)) shown.push_back(e.get());

    shadeRelation(nullptr);
    BeginGraphing();
    for (const Equation* e : shown) {
        // When b is tried out, a graph of y = b*x is plotted anew while one of y = x is replayed.
        // A graph whose trace was dropped is plotted too, with its own values.
        const bool moves = (parameterLetters(*e) & bit) != 0;
        if (!moves && !e->traceDropped) {
            // A relation on screen without a trace had no curve in sight, but may still cover the area.
            if (e->trace.empty() && !isRelation(*e)) continue;
            // In monochrome a relation's trace is not replayed; the relation goes straight to
            // shading.
            if (!(monochrome() && isRelation(*e))) replayTrace(e->trace, e->flags, e->color);
            shadeRelation(e);
            continue;
        }
        Equation copy = plottingCopy(*e);
        if (moves) setParameter(copy, letter, value);
        (void)graphEquation(copy);
        // Checked after each plot, so an abort leaves the remaining graphs undrawn.
        if (abortRequested()) break;
    }
    // Read before EndGraphing, which leaves the state idle and would hide the abort.
    const bool aborted = abortRequested();
    EndGraphing();
    return aborted ? PreviewEnding::Aborted : PreviewEnding::Drawn;
}

}  // namespace curvessa
