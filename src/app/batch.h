#pragma once
// The headless batch mode: draws the picture a colour bitmap copy of the
// graphs would hold, and writes it to a PNG or SVG file.

#include <optional>
#include <string>
#include <vector>

#include "grid/plot_surface.h"

namespace curvessa {

struct BatchOptions {
    int width = 640;   // the graph area in pixels
    int height = 480;
    std::string exportPath;              // empty: no picture
    std::string savePath;                // empty: no list saved
    std::vector<std::string> lists;      // read as the grapher's command line reads them
    std::vector<std::string> equations;  // entered in this order after the lists, each at most 200 bytes
    std::vector<std::string> notices;    // what the reading changed, for standard error
    std::string tablesPath;              // point tables to this file, "-" for standard output
    double fineness = 0.0;               // above 0: replaces the setup's fineness
};

// Reads the arguments after "--batch"; on a mistake, says what is wrong in
// error and gives nothing.
std::optional<BatchOptions> parseBatchOptions(const std::vector<std::string>& args, std::string& error);

// The graph area of a window of a screen wider than 1000 pixels, width x
// height pixels one pixel in from the window's corner, square pixels, and the
// default range on it. The label font is measured as on that screen.
void layoutBatchArea(int width, int height);

// The size of the copied picture: the graph area, the label margins in use,
// and 5 pixels.
SurfaceRect copyPictureRect();

// Draws the copied picture on a surface of copyPictureRect's size: white,
// the graph area moved into its margins, the paper with its annotations and
// labels and every graph on screen from its trace, always in colour.
void drawCopyPicture(PlotSurface& surface);

// Graphs every queued equation as the grapher's "graph all" does, on a
// surface the size of the window's graph area, keeping their traces.
void graphQueuedEquations();

// Draws and writes the picture; the file's extension (.png or .svg) chooses
// the format. The file appears whole or not at all; false with a message in
// error when it cannot be written.
bool exportGraphPicture(const std::string& path, std::string& error);

// The whole batch run from main's arguments ("--batch" first); the exit
// status: 0, 1 when a warning was shown or a file could not be written, 2 for
// a wrong command line.
int runBatch(int argc, char* argv[]);

}  // namespace curvessa
