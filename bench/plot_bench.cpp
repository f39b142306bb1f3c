// Plotting throughput: a list of 25 equations of mixed shapes graphed on a
// 1000 x 700 area, and samples per second for y = sin x, each with the
// message pump called once per sample as the grapher does. The variants
// without drawing, and with evaluation or trace storing alone, show where
// the time goes.
//
// The printed page: an A4 page with three graphs printed into a PDF made in
// memory, in each quality, and the proof at 300 and 600 dots per inch, where
// it redraws paper and graphs strip by strip at the printer's resolution.
// The counters give the strips drawn and the bytes of the largest bitmap.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "expr/compiled_expression.h"
#include "expr/variable_values.h"
#include "grid/graph_paper.h"
#include "grid/grid_view.h"
#include "grid/labels.h"
#include "platform/graphing_controls.h"
#include "platform/scripted_graphing_controls.h"
#include "plot/graph_dispatcher.h"
#include "plot/graphing_session.h"
#include "plot/runge_kutta.h"
#include "plot/trace.h"
#include "queue/enter_equation.h"
#include "session/queue_screen.h"
#include "queue/redraw_queue.h"
#include "settings/settings.h"
#include "session/print_job.h"
#include "session/program_state.h"
#include "surface/page_device.h"
#include "surface/raster_surface.h"

// Last: Qt's keyword macros would meet the core's names.
#include <QGuiApplication>

namespace curvessa {
namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 700;

constexpr const char* kMixedList[] = {
    "y = x^2",
    "y = x^3 - 3x",
    "y = 0.1x^4 - x^2 + 2",
    "y = x^5/100 - x",
    "y = 2x + 1",
    "y = sin x",
    "y = cos 2x",
    "y = tan x",
    "y = 3 sin(x/2)",
    "y = sin x + cos 3x",
    "y = 1/x",
    "y = 1/(x^2 - 4)",
    "y = x/(x - 1)",
    "y = sqrt(4 - x^2)",
    "y = sqrt(x)",
    "y = sqrt(x^2 - 9)",
    "y = -sqrt(16 - x^2)",
    "y = int(x)",
    "y = int(x/2) + 1",
    "y = x - int(x)",
    "y = exp(x/3)",
    "y = ln x",
    "y = abs(x) - 3",
    "y = x^2 {-2, 2}",
    "y = a x^2 {a: -2,2,1}",
};

// A surface that draws nothing: the plot without its drawing.
class NullSurface final : public PlotSurface {
public:
    int width() const override { return kWidth; }
    int height() const override { return kHeight; }
    void setPixel(int, int, Rgb) override {}
    Rgb pixel(int, int) const override { return kWhite; }
    void rectangle(SurfaceRect) override {}
    void ellipse(SurfaceRect) override {}
    void floodFill(int, int, Rgb) override {}
    void fillColumnRuns(std::span<const ColumnRun>) override {}
    void textOut(int, int, std::string_view) override {}
    int textWidth(std::string_view) override { return 0; }
    TextMetrics textMetrics() override { return {}; }
    void drawText(std::string_view, SurfaceRect, unsigned) override {}
    void invertRect(SurfaceRect) override {}
    void whitenRect(SurfaceRect) override {}

protected:
    void drawLine(SurfacePoint, SurfacePoint) override {}
};

void setUp(std::initializer_list<const char*> texts)
{
    resetRedrawQueue();
    resetSettings();
    resetVariables();
    resetGridView();
    setGraphArea(0, 0, kWidth - 1, kHeight - 1);
    gridView.bottom = -7;
    gridView.top = 7;
    resetTraceState();
    for (const char* text : texts) {
        if (enterEquation(text) != 0) {
            std::fprintf(stderr, "cannot enter %s\n", text);
            std::abort();
        }
    }
}

void setUpMixed()
{
    resetRedrawQueue();
    setUp({});
    for (const char* text : kMixedList) {
        if (enterEquation(text) != 0) {
            std::fprintf(stderr, "cannot enter %s\n", text);
            std::abort();
        }
    }
}

// Graphs every queued equation afresh, as "Redraw all" after the traces
// were forgotten.
long graphAll(ScriptedGraphingControls& pump)
{
    const long before = pump.pumps;
    forgetTraces();
    redrawNewest(redrawQueue.count());
    return pump.pumps - before;
}

// Graphs the queue on the surface once an iteration, counting the samples.
void measureGraphing(benchmark::State& state, PlotSurface& surface, const char* perRun)
{
    ScopedSurface scope(surface);
    ScriptedGraphingControls pump;
    ScopedGraphingControls pumpScope(pump);
    long samples = 0;
    for (auto _ : state) samples += graphAll(pump);
    state.counters["samples/s"] = benchmark::Counter(static_cast<double>(samples), benchmark::Counter::kIsRate);
    state.counters[perRun] = static_cast<double>(samples) / static_cast<double>(state.iterations());
}

void graphMixedList(benchmark::State& state, PlotSurface& surface)
{
    setUpMixed();
    measureGraphing(state, surface, "samples/list");
}

void BM_MixedListOnRaster(benchmark::State& state)
{
    RasterSurface surface(kWidth, kHeight);
    graphMixedList(state, surface);
}
BENCHMARK(BM_MixedListOnRaster)->Unit(benchmark::kMillisecond);

void BM_MixedListWithoutDrawing(benchmark::State& state)
{
    NullSurface surface;
    graphMixedList(state, surface);
}
BENCHMARK(BM_MixedListWithoutDrawing)->Unit(benchmark::kMillisecond);

// Relations graphed and shaded: every pixel of the area is tested at its
// centre, the cost that grows with the area rather than the samples.
void BM_RelationsOnRaster(benchmark::State& state)
{
    setUp({"y < sqrt(x)", "x^2 + y^2 < 4", "y > tan x", "y < asin(x/4)", "y > x^3 - 3x {x: -2, 2}"});
    RasterSurface surface(kWidth, kHeight);
    measureGraphing(state, surface, "samples/list");
}
BENCHMARK(BM_RelationsOnRaster)->Unit(benchmark::kMillisecond);

void graphSine(benchmark::State& state, PlotSurface& surface)
{
    setUp({"y = sin x"});
    settings.fineness = static_cast<double>(state.range(0));
    measureGraphing(state, surface, "samples/graph");
}

void BM_SineOnRaster(benchmark::State& state)
{
    RasterSurface surface(kWidth, kHeight);
    graphSine(state, surface);
}
BENCHMARK(BM_SineOnRaster)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_SineWithoutDrawing(benchmark::State& state)
{
    NullSurface surface;
    graphSine(state, surface);
}
BENCHMARK(BM_SineWithoutDrawing)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// y = sqrt x on log-log paper over 30 decades: a flat step is larger than x
// itself, and the curve comes into sight halfway, so the walk goes back.
void BM_LogLogPaperOver30Decades(benchmark::State& state)
{
    setUp({"y = sqrt x"});
    gridView.paperFlags = kLogPaper | kLogLogPaper | kPaperDrawn;
    gridView.left = 1e-15;
    gridView.right = 1e15;
    gridView.bottom = 100;
    gridView.top = 1e22;
    updateLogScale();
    settings.fineness = static_cast<double>(state.range(0));
    RasterSurface surface(kWidth, kHeight);
    measureGraphing(state, surface, "samples/graph");
}
BENCHMARK(BM_LogLogPaperOver30Decades)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// The parts of one sample alone, per sample.
void BM_SineEvaluationAlone(benchmark::State& state)
{
    setUp({"y = sin x"});
    const CompiledExpression expr(redrawQueue.head()->mainExpr.get());
    double x = -8.0;
    for (auto _ : state) {
        variableValues['x'] = x;
        MathError err = 0;
        benchmark::DoNotOptimize(expr.evaluate(err));
        x = x > 8.0 ? -8.0 : x + 0.004;
    }
    state.counters["samples/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SineEvaluationAlone);

void BM_TraceEntryAlone(benchmark::State& state)
{
    setUp({});
    int i = 0;
    for (auto _ : state) {
        if (i == 2000) {
            clearSharedTrace();
            i = 0;
        }
        benchmark::DoNotOptimize(storeTracePoint(i % 1000, 350 + (i % 7), sharedTrace));
        ++i;
    }
}
BENCHMARK(BM_TraceEntryAlone);

void BM_PumpAlone(benchmark::State& state)
{
    ScriptedGraphingControls pump;
    ScopedGraphingControls pumpScope(pump);
    for (auto _ : state) benchmark::DoNotOptimize(PumpGraphMessages());
}
BENCHMARK(BM_PumpAlone);

void BM_MappingAlone(benchmark::State& state)
{
    setUp({});
    double x = -8.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(worldToPixel(x, std::sin(x)));
        x = x > 8.0 ? -8.0 : x + 0.004;
    }
}
BENCHMARK(BM_MappingAlone);

// One curve of each kind the tracing loops and the integrator draw, on the
// 1000-pixel area: samples (accepted steps, grid points) per second, and
// for the differential equations the derivative evaluations per accepted
// step (eleven for a step that passes at once: one whole step and two half
// steps sharing their first evaluation).
struct CurveCase {
    const char* text;
    double fineness;
};
constexpr CurveCase kCurves[] = {
    {"r = 2 sin(3t)", 1},
    {"x = 3 sin(3t); y = 2 sin(4t) {0, 2pi}", 1},
    {"dx = -50(x - cos t) {0, 0}", 1},
    {"d4x = x {0, 1, 1, 1, 1}", 1},
    {"dx = x - t", 3},
    // A fast rose and a 3:4 Lissajous figure, drawn within a pixel of the
    // true curve: the joins of their samples are refined.
    {"r = 5cos(8t)", 1},
    {"x = 4sin(3t); y = 3sin(4t) {0, 2pi}", 1},
};

void BM_CurveOfEachKind(benchmark::State& state)
{
    const CurveCase& curve = kCurves[state.range(0)];
    state.SetLabel(curve.text);
    setUp({curve.text});
    settings.fineness = curve.fineness;
    RasterSurface surface(kWidth, kHeight);
    const std::uint64_t before = derivativeEvaluations();
    measureGraphing(state, surface, "samples/graph");
    const double samples = state.counters["samples/graph"] * static_cast<double>(state.iterations());
    const double evaluations = static_cast<double>(derivativeEvaluations() - before);
    if (evaluations > 0) state.counters["evaluations/step"] = evaluations / samples;
}
BENCHMARK(BM_CurveOfEachKind)->DenseRange(0, std::size(kCurves) - 1)->Unit(benchmark::kMillisecond);

// Polar paper over a tall, narrow range (top 22e3 over the default width):
// some 11,000 circles, nearly all far larger than the 16-bit pixel range,
// of which the graph area shows only a sliver each.
void BM_PolarPaperTallRange(benchmark::State& state)
{
    resetSettings();
    resetGridView();
    resetGraphPaper(true);
    setGraphArea(0, 0, kWidth - 1, kHeight - 1);
    gridView.tickBudget = static_cast<std::int16_t>(12 * (kWidth - 1) / 1024);
    gridView.paperFlags = kPolarPaper | kPaperDrawn | kGridlinesDetail;
    gridView.top = 22e3;
    RasterSurface surface(kWidth, kHeight);
    ScopedSurface scope(surface);
    for (auto _ : state) drawGraphPaper();
}
BENCHMARK(BM_PolarPaperTallRange)->Unit(benchmark::kMillisecond);

// Implicit curves through the dispatcher on the 1000 x 700 raster: the
// certified search over the whole area, the drawing of its pieces and the
// trace kept. The counter gives the message pumps, one for each 256 cells.
constexpr const char* kImplicitCurves[] = {
    "x^2 + y^2 = 6y",
    "x^2 + y^2 = 3 x y + 1",
    "x^3 + y^3 = 3 x y",
    "sin(x y) = cos(y)",
};

void BM_ImplicitOnRaster(benchmark::State& state)
{
    const char* text = kImplicitCurves[state.range(0)];
    state.SetLabel(text);
    setUp({text});
    RasterSurface surface(kWidth, kHeight);
    measureGraphing(state, surface, "pumps/graph");
}
BENCHMARK(BM_ImplicitOnRaster)->DenseRange(0, std::size(kImplicitCurves) - 1)->Unit(benchmark::kMillisecond);

class NoWindow final : public PrintWindow {
public:
    void printingStarts(const std::string&) override {}
    void printingEnds() override {}
    void pumpMessages() override {}
};

// A PDF page that counts the bitmaps it makes.
class CountingPdfPage final : public PdfPage {
public:
    using PdfPage::PdfPage;
    std::unique_ptr<PlotSurface> makeBitmap(int width, int height) override
    {
        std::unique_ptr<PlotSurface> bitmap = PdfPage::makeBitmap(width, height);
        if (bitmap) largest = std::max(largest, 4.0 * width * height);
        return bitmap;
    }
    bool copyBitmap(PlotSurface& bitmap, int rows, SurfaceRect target, bool monochrome) override
    {
        ++copies;
        return PdfPage::copyBitmap(bitmap, rows, target, monochrome);
    }
    double largest = 0;
    int copies = 0;
};

// The screen: a 640 x 480 graph area with three graphs drawn.
void graphScreen(RasterSurface& screen)
{
    resetProgramState();
    ScopedSurface scoped(screen);
    setGraphArea(1, 1, 640, 480);
    gridView.deviceAspect = 1.0;
    updateAspect(1.0);
    measureLabelFont();
    for (const char* text : {"y = x^2", "y = sin x", "y = 1/x"}) enterEquation(text);
    redrawNewest(redrawQueue.count());
}

void BM_PrintedPage(benchmark::State& state)
{
    RasterSurface screen(660, 500);
    graphScreen(screen);
    NoWindow window;
    const int quality = static_cast<int>(state.range(0));
    const int resolution = static_cast<int>(state.range(1));
    CountingPdfPage* last = nullptr;
    std::unique_ptr<CountingPdfPage> page;
    for (auto _ : state) {
        page = std::make_unique<CountingPdfPage>(batchPageLayout(), resolution);
        printGraphs(quality, *page, window);
        benchmark::DoNotOptimize(page->bytes().size());
        last = page.get();
    }
    state.counters["strips"] = last ? last->copies : 0;
    state.counters["largest_bitmap_bytes"] = last ? last->largest : 0;
}
BENCHMARK(BM_PrintedPage)
    ->Args({1, 600})
    ->Args({2, 600})
    ->Args({4, 300})
    ->Args({4, 600})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace curvessa

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
