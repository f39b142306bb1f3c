#pragma once
// A parameter's value tried out before it is applied: the graphs on screen
// drawn again on a surface of their own, in queue order over the paper,
// those that use the letter plotted with the new value and the others
// replayed from their traces. The picture is the one a redraw would give
// once the value were applied, and making it changes neither the queue nor
// its traces nor the list: the plots run quietly (no tables, no warnings, no
// modified mark), on copies of the equations, and keep no trace.

#include "grid/plot_surface.h"

namespace curvessa {

enum class PreviewEnding {
    Drawn,    // the whole picture is on the surface
    Aborted,  // the graphing state was set to abort meanwhile; the surface holds a part
};

// The letter's bit (kVariableA, kVariableB or kVariableC); 0 for any other.
int parameterBit(char letter);

// How many equations on screen use the letter.
int graphsUsingParameter(char letter);

// Whether moving the letter keeps every family whole: b and c always; a
// only while no equation on screen that uses a draws a family of more than
// one member (its block would lose the others).
bool parameterCanMove(char letter);

// The paper of the screen's graph area, with its labels and annotations,
// drawn on a surface of the screen's size (which holds the rest of the
// window's picture already).
void drawPreviewPaper(PlotSurface& surface);

// Every graph on screen, in queue order, on a surface that holds the preview
// paper: those that use the letter plotted with the value (for a, a family
// of the one member a = value), the others from their traces, or plotted
// again when their trace was not kept. The graphing state is drawing
// meanwhile and idle afterwards; the plotters let waiting messages through,
// and one of them may abort the picture by setting the state to abort.
// The variables a, b, c, t and x are as they were afterwards.
PreviewEnding drawPreviewGraphs(PlotSurface& surface, char letter, double value);

}  // namespace curvessa
