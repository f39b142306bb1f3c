/*
 * Brackets grid and number drawing with a clip rectangle; both functions test the same metafile
 * flag, so a recorded picture gets neither half of the pair.
 */
#include "grid/graph_area_clip.h"

#include "grid/grid_view.h"
#include "grid/plot_surface.h"
#include "settings/settings.h"

namespace curvessa {

void ClipToGraphArea()
{
    if (settings.drawingFlags & kDrawingMetafile) return;
    currentSurface().setClip(
        SurfaceRect{gridView.areaLeft, gridView.areaTop, gridView.areaRight, gridView.areaBottom});
}

void UnclipGraphArea()
{
    if (settings.drawingFlags & kDrawingMetafile) return;
    currentSurface().setClip(std::nullopt);
}

}  // namespace curvessa
