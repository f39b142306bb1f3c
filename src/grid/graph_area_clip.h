#pragma once
// Keeps drawing inside the graph area of the current surface.

namespace curvessa {

// Clips the current surface to (areaLeft, areaTop) - (areaRight, areaBottom),
// right and bottom outside the clip; nothing while a vector picture is
// recorded, which is not clipped.
void ClipToGraphArea();
// Removes the clip again (not while a vector picture is recorded).
void UnclipGraphArea();

}  // namespace curvessa
