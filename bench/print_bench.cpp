// The printed page: an A4 page with three graphs printed into a PDF made in
// memory, in each quality, and the proof at 300 and 600 dots per inch, where
// it redraws paper and graphs strip by strip at the printer's resolution.
// The counters give the strips drawn and the bytes of the largest bitmap.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "grid/grid_view.h"
#include "grid/labels.h"
#include "queue/enter_equation.h"
#include "queue/redraw_queue.h"
#include "session/print_job.h"
#include "session/program_state.h"
#include "session/queue_screen.h"
#include "surface/page_device.h"
#include "surface/raster_surface.h"

// Last: Qt's keyword macros would meet the core's names.
#include <QGuiApplication>

namespace curvessa {
namespace {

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
