// The batch drawing path on a surface that draws nothing: load a list, draw
// the paper, graph every equation, then draw the copied picture from the
// traces. The oracle is a bound on work: the paper and every graph cost at
// most what their sizes allow (samples by the fineness rule, families by
// their member count), so a walk that stops advancing is caught.

#include <algorithm>
#include <cmath>
#include <string>

#include "app/batch_picture.h"
#include "expr/equation.h"
#include "fuzz_support.h"
#include "grid/graph_paper.h"
#include "grid/grid_view.h"
#include "null_surface.h"
#include "platform/graphing_controls.h"
#include "plot/graph_dispatcher.h"
#include "plot/plotters.h"
#include "plot/trace_memory.h"
#include "session/list_file.h"
#include "session/program_state.h"
#include "session/queue_commands.h"
#include "queue/redraw_queue.h"
#include "settings/settings.h"

namespace curvessa::fuzz {
namespace {

constexpr int kAreaWidth = 320;
constexpr int kAreaHeight = 240;

// What the paper, the labels and the annotations may cost on this area.
constexpr double kPaperWork = 200000.0;
// The rectangular walk takes under 1.4 samples a base step where the curve
// is in sight and as many again walking back where it re-enters; where it
// stops being defined it creeps in 1/64 base steps, at most up to the end:
// under 70 samples a base step in all. Each sample pumps once and draws at
// most a wide dot (five pixels), which the copy draws again from the trace.
constexpr double kSamplesPerBaseStep = 70.0;
constexpr double kWorkPerSample = 11.0;
// Shading a relation adds, for each of its pieces (at most one a sample), a
// flood fill and a closing line at a pole, on the screen and in the copy;
// in monochrome the curve is drawn again from its trace (a line and a stroke
// end a sample). A fill counts once here, though on a real surface it costs
// the pixels of its region. The lines at the ends and the domain, and the
// axes erased and drawn again, are a few more for each relation.
constexpr double kShadingWorkPerSample = 6.0;
constexpr double kShadingWorkPerRelation = 16.0;
// Inputs whose drawing may cost more than this are too big for a fuzz run.
constexpr double kLargestRun = 2.0e7;

// A solution of a differential equation takes a step a sample, and the
// step adapts to the curve: a slope that is noise or a stiff equation keeps
// it near its least, 1/10000 of the basic step, for millions of steps. Such
// a walk is merely long: the user aborts it, and so does the fuzzer after
// this many steps of each pass at fineness 1.
constexpr double kLongWalkSteps = 5000.0;

WorkCounter work;

bool isSolution(const Equation* e)
{
    return e && (e->flags & kDifferential) && e->domainEnd != kUndefined;
}

// Counts every pump as work; a solution that walks past its allowance is
// aborted as the user would abort it.
class CountingControls final : public GraphingControls {
public:
    void beginGraphing() override {}
    void endGraphing(bool) override {}
    void pumpMessage() override
    {
        work.add();
        if (equationBeingPlotted != plotted_) {
            plotted_ = equationBeingPlotted;
            pumps_ = 0;
        }
        if (isSolution(plotted_) && ++pumps_ > 2.0 * kLongWalkSteps * std::max(settings.fineness, 1.0))
            graphingState = kGraphingAbort;
    }
    void forgetSelection() override {}
    void repaintWindow() override {}

private:
    const Equation* plotted_ = nullptr;
    double pumps_ = 0.0;
};

// A step too small for its range gives a count beyond the double range:
// that family is as long as it looks (the user aborts it), not one member.
// A step that cannot move a, and a count that is no number or below one,
// draw the first member only. An end missed by a little of a step is a
// member (twice the family loop's slack, against the roundings here).
double familyMembers(const Equation& e)
{
    if (e.aStart == kUndefined || e.aStart + e.aStep == e.aStart) return 1.0;
    const double count = std::floor((e.aStop - e.aStart) / e.aStep + 2.0 * kFamilyEndSlack) + 1.0;
    return count >= 1.0 ? count : 1.0;
}

// A curve of t takes a sample at every step, and one back for each
// re-entry, which needs at least one sample out of sight before it. Its
// last step is walked in eighths, and again in eighths of those each time
// the curve comes back into sight within it, until a step no longer moves t
// near the stop: at most 8 samples and their re-entries (12) a level.
double samplesOfT(double start, double stop, double step)
{
    // Without a usable step the walk ends after its first sample.
    if (!(stop >= start) || !(step > 0.0) || !std::isfinite(step)) return 2.0;
    double levels = 0.0;
    for (double s = step; std::fabs(stop) + s != std::fabs(stop); s *= 0.125) ++levels;
    return 2.0 * ((stop - start) / step + 1.0) + 12.0 * (levels + 1.0);
}

// The most samples one curve of the equation can take.
double samplesPerCurve(const Equation& e)
{
    const double f = settings.fineness;
    const double width = gridView.areaRight - gridView.areaLeft;
    switch (equationKind(e)) {
    case EquationKind::Polar: {
        const double start = e.domainStart != -kUndefined ? e.domainStart : gridView.thetaStart;
        const double stop = e.domainEnd != kUndefined ? e.domainEnd : gridView.thetaStop;
        return samplesOfT(start, stop, kPi / (60.0 * f));
    }
    case EquationKind::Parametric:
        return samplesOfT(e.domainStart, e.domainEnd, std::sqrt(e.domainEnd - e.domainStart) / (35.0 * f));
    case EquationKind::DifferentialTX:
    case EquationKind::DifferentialXY: {
        if (isSolution(&e)) return 2.0 * kLongWalkSteps * std::max(f, 1.0) + 2.0;
        // The slope field: a mark at every point of a grid of spacing s.
        const double s = (gridView.right - gridView.left) / (30.0 * f);
        const double columns = (gridView.right - gridView.left) / s + 1.0;
        const double rows = (gridView.top - gridView.bottom) / s + 2.0;
        return std::isfinite(columns * rows) ? columns * rows : kLargestRun;
    }
    case EquationKind::Implicit:
    case EquationKind::ImplicitRelation: {
        // The search pumps once a poll and draws a line or two a piece, a
        // move and a pixel a dot, and the copy as much again from the
        // trace; a pixel has one dot at most, and the pieces stay well under
        // one for every four evaluations (a tenth at the worst seen,
        // sin(1000 x) sin(1000 y) = 0).
        const double budget = static_cast<double>(implicitEvaluationBudget());
        const double pixels = (width + 1.0) * (gridView.areaBottom - gridView.areaTop + 1.0);
        const double work = budget / kImplicitPollCells + 1.0 + 4.0 * pixels + 4.0 * 0.25 * budget;
        return work / kWorkPerSample;
    }
    default:
        return kSamplesPerBaseStep * (width * f + 8.0);
    }
}

double expectedWork()
{
    double samples = 0.0;
    double shading = 0.0;
    for (const auto& e : redrawQueue.entries) {
        const double branches = (e->flags & kTwoBranches) ? 2.0 : 1.0;
        const double curveSamples = familyMembers(*e) * branches * samplesPerCurve(*e);
        samples += curveSamples;
        if (isRelation(*e)) shading += kShadingWorkPerRelation + kShadingWorkPerSample * curveSamples;
    }
    // The paper is drawn twice: on the screen and in the copy.
    return 2.0 * kPaperWork + kWorkPerSample * samples + shading;
}


}  // namespace
}  // namespace curvessa::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    using namespace curvessa::fuzz;
    installQuietPlatform();
    static CountingControls controls;
    curvessa::installGraphingControls(&controls);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace curvessa;
    using namespace curvessa::fuzz;

    startFresh();
    NullSurface screen(kAreaWidth + 2, kAreaHeight + 2, work);
    ScopedSurface scoped(screen);
    work.reset(UINT64_MAX);
    layoutPictureArea(kAreaWidth, kAreaHeight);
    LoadStartupFiles({writeScratchFile(asText(data, size))});

    const double budget = expectedWork();
    if (budget > kLargestRun) return 0;
    work.reset(static_cast<std::uint64_t>(budget));
    std::string stage = "the paper";
    try {
        drawGraphPaper();
        stage = "graphing";
        graphAllCommand();
        stage = "the copied picture";
        NullSurface copy(copyPictureRect().right, copyPictureRect().bottom, work);
        drawCopyPicture(copy);
    } catch (const WorkBudgetSpent&) {
        oracleFailure("the drawing took more work than its size allows",
                      "stage: " + stage + ", budget " + std::to_string(budget) + ", queue " +
                          std::to_string(redrawQueue.count()) + ", fineness " + std::to_string(settings.fineness));
    }
    return 0;
}
