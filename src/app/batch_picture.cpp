#include "app/batch_picture.h"

#include "grid/graph_paper.h"
#include "grid/grid_view.h"
#include "grid/labels.h"
#include "plot/redraw_from_traces.h"
#include "plot/trace.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

struct Margins {
    int left = 0;
    int right = 0;
    int title = 0;
};

// Room for the labels that are drawn: only while they are always drawn,
// and only for the texts that are not empty.
Margins labelMargins()
{
    Margins m;
    if (!(settings.labelFlags & kShowLabels)) return m;
    const int side = graphLabels.labelCharWidth + 7;
    if (!graphLabels.leftLabel.empty()) m.left = side;
    if (!graphLabels.rightLabel.empty()) m.right = side;
    if (!graphLabels.title.empty()) m.title = graphLabels.labelLineHeight + 5;
    return m;
}

// The graphs on screen, moved with the graph area from where they were traced.
void replayGraphsOnScreen(const GridView& screenArea)
{
    const TraceOrigin saved = traceOrigin;
    traceOrigin = {static_cast<std::int16_t>(screenArea.areaLeft - gridView.areaLeft),
                   static_cast<std::int16_t>(screenArea.areaTop - gridView.areaTop)};
    redrawFromTraces();
    traceOrigin = saved;
}

}  // namespace

void layoutPictureArea(int width, int height)
{
    resetGraphPaper(true);
    measureLabelFont();
    setGraphArea(1, 1, width, height);
    gridView.tickBudget = static_cast<std::int16_t>(12 * (width - 1) / 1024);
    gridView.deviceAspect = 0.0;
    updateAspect(1.0);
    gridView.left = kDefaultLeft;
    gridView.right = kDefaultRight;
    defaultHeight();
    updateLogScale();
}

SurfaceRect copyPictureRect()
{
    const Margins m = labelMargins();
    return {0, 0, gridView.areaRight - gridView.areaLeft + m.left + m.right + 5,
            gridView.areaBottom - gridView.areaTop + m.title + 5};
}

void drawCopyPicture(PlotSurface& surface)
{
    const std::uint8_t drawingFlags = settings.drawingFlags;
    const GridView screenArea = gridView;
    const Margins m = labelMargins();
    ScopedSurface scoped(surface);

    settings.drawingFlags &= static_cast<std::uint8_t>(~kMonochrome);
    surface.whitenRect(copyPictureRect());
    const int left = m.left + 2;
    const int top = m.title + 2;
    setGraphArea(left, top, left + (screenArea.areaRight - screenArea.areaLeft),
                 top + (screenArea.areaBottom - screenArea.areaTop));
    drawGraphPaper();
    replayGraphsOnScreen(screenArea);

    settings.drawingFlags = drawingFlags;
    setGraphArea(screenArea.areaLeft, screenArea.areaTop, screenArea.areaRight, screenArea.areaBottom);
}

}  // namespace curvessa
