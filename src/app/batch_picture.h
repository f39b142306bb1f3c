#pragma once
// The batch picture without a window system: the graph area of the batch
// window and the copied picture drawn from the traces on any surface.

#include "grid/plot_surface.h"

namespace curvessa {

// The graph area of a window of a screen wider than 1000 pixels, width x
// height pixels one pixel in from the window's corner, square pixels, and the
// default range on it. The label font is measured on the current surface.
void layoutPictureArea(int width, int height);

// The size of the copied picture: the graph area, the label margins in use,
// and 5 pixels.
SurfaceRect copyPictureRect();

// Draws the copied picture on a surface of copyPictureRect's size: white,
// the graph area moved into its margins, the paper with its annotations and
// labels and every graph on screen from its trace, always in colour.
void drawCopyPicture(PlotSurface& surface);

}  // namespace curvessa
