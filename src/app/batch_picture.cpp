/*
 * Lays out the shared grid view for a graph area of the given size; the copied picture's size and
 * its drawing both use the same colour bitmap mode, so they agree.
 */
#include "app/batch_picture.h"

#include "grid/graph_paper.h"
#include "grid/grid_view.h"
#include "grid/labels.h"
#include "session/graphs_copy.h"

namespace curvessa {

void layoutPictureArea(int width, int height)
{
    resetGraphPaper(true);
    measureLabelFont();
    setGraphArea(1, 1, width, height);
    // Integer division drops the fraction: width 640 gives 12 * 639 / 1024 = 7.
    gridView.tickBudget = static_cast<std::int16_t>(12 * (width - 1) / 1024);
    gridView.deviceAspect = 0.0;
    updateAspect(1.0);
    gridView.left = kDefaultLeft;
    gridView.right = kDefaultRight;
    defaultHeight();
    updateLogScale();
}

SurfaceRect copyPictureRect() { return graphsCopyRect(kColourBitmapCopy); }

void drawCopyPicture(PlotSurface& surface) { drawGraphsCopy(surface, kColourBitmapCopy); }

}  // namespace curvessa
