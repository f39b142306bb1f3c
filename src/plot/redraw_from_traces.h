#pragma once
// Rebuilding the picture without evaluating anything: after a repaint, and
// for copies and draft prints.

namespace curvessa {

// Every equation of the redraw queue that is on screen and has a trace, in
// queue order, drawn again from its trace within the graph area; relations
// are shaded again (in monochrome the shading draws the relation itself).
void redrawFromTraces();

}  // namespace curvessa
