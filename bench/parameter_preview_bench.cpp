// A parameter's slider: one frame of its preview (the paper copied, the
// graphs that use the letter plotted with the new value, the others
// replayed from their traces) beside the full redraw of the queue that
// applying the value starts, for 25 equations on a 1000 x 700 area. The
// counters give frames and equations per second; the slider needs at least
// 30 frames a second.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "grid/grid_view.h"
#include "platform/graphing_controls.h"
#include "platform/scripted_graphing_controls.h"
#include "plot/trace.h"
#include "queue/enter_equation.h"
#include "queue/redraw_queue.h"
#include "session/parameter_preview.h"
#include "session/program_state.h"
#include "session/queue_screen.h"
#include "settings/settings.h"
#include "surface/raster_surface.h"

// Last: Qt's keyword macros would meet the core's names.
#include <QGuiApplication>

namespace curvessa {
namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 700;

// 25 graphs of mixed shapes; B stands for the letter each uses.
constexpr const char* kMixed[] = {
    "y = B x^2",
    "y = x^3 - B x",
    "y = 0.1x^4 - B x^2 + 2",
    "y = x^5/100 - B x",
    "y = 2x + B",
    "y = B sin x",
    "y = cos(B x)",
    "y = tan(x/B)",
    "y = 3 sin(x/2) + B",
    "y = sin x + B cos 3x",
    "y = B/x",
    "y = 1/(x^2 - B^2)",
    "y = x/(x - B)",
    "y = sqrt(B^2 + 4 - x^2)",
    "y = sqrt(B + x)",
    "y = sqrt(x^2 - B^2)",
    "y = -sqrt(16 - B x^2)",
    "y = int(x + B)",
    "y = int(x/2) + B",
    "y = x - int(x) + B",
    "y = exp(x/3) - B",
    "y = ln x + B",
    "y = abs(x) - B",
    "y = x^2 + B {-2, 2}",
    "y = a x^2 + B {a: -2,2,1}",
};

// The list graphed on the surface as the screen holds it, every equation on
// screen with its trace: the first `moving` with b in the place of B, the
// others with c.
void setUpScreen(PlotSurface& screen, long moving)
{
    startFresh();
    setGraphArea(0, 0, kWidth - 1, kHeight - 1);
    gridView.bottom = -7;
    gridView.top = 7;
    resetTraceState();
    long n = 0;
    for (const char* text : kMixed) {
        std::string typed = text;
        for (char& ch : typed)
            if (ch == 'B') ch = n < moving ? 'b' : 'c';
        ++n;
        if (enterEquation(typed) != 0) {
            std::fprintf(stderr, "cannot enter %s\n", typed.c_str());
            std::abort();
        }
    }
    ScopedSurface scope(screen);
    redrawNewest(redrawQueue.count());
}

// The value the slider is dragged to in iteration i: back and forth over a range.
double dragged(long i) { return 0.5 + 0.01 * static_cast<double>(i % 200); }

// The window's pump: every waiting event handled at each sample.
class EventPump final : public GraphingControls {
public:
    void beginGraphing() override {}
    void endGraphing(bool) override {}
    void pumpMessage() override { QCoreApplication::processEvents(QEventLoop::AllEvents); }
    void forgetSelection() override {}
    void repaintWindow() override {}
};

// The redraw applying a value starts: every graph plotted again, with the
// pump called once per sample; with state.range(0), Qt's events let through
// at each call as the window's pump does.
void BM_FullRedraw(benchmark::State& state)
{
    RasterSurface screen(kWidth, kHeight);
    setUpScreen(screen, 25);
    ScopedSurface scope(screen);
    ScriptedGraphingControls scripted;
    EventPump events;
    ScopedGraphingControls pumpScope(state.range(0) != 0 ? static_cast<GraphingControls&>(events) : scripted);
    for (auto _ : state) {
        forgetTraces();
        redrawNewest(redrawQueue.count());
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["equations/s"] =
        benchmark::Counter(frames * static_cast<double>(redrawQueue.count()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One frame while b moves: state.range(0) of the 25 equations use b, the
// others are replayed from their traces.
void BM_PreviewFrame(benchmark::State& state)
{
    RasterSurface screen(kWidth, kHeight);
    setUpScreen(screen, state.range(0));
    RasterSurface paper(screen);
    drawPreviewPaper(paper);
    ScriptedGraphingControls pump;
    ScopedGraphingControls pumpScope(pump);
    long i = 0;
    for (auto _ : state) {
        RasterSurface frame(paper);
        if (drawPreviewGraphs(frame, 'b', dragged(i++)) != PreviewEnding::Drawn) state.SkipWithError("aborted");
        benchmark::DoNotOptimize(frame.image().constBits());
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["equations/s"] =
        benchmark::Counter(frames * static_cast<double>(graphsUsingParameter('b')), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PreviewFrame)->Arg(25)->Arg(5)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace curvessa

int main(int argc, char** argv)
{
    // The labels are measured with Qt's fonts, without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
