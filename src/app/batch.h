#pragma once
// The headless batch mode: draws the picture a colour bitmap copy of the
// graphs would hold, and writes it to a PNG or SVG file, or prints the page
// into a PDF file.

#include <optional>
#include <string>
#include <vector>

#include "app/batch_picture.h"
#include "expr/variable_texts.h"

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
    std::vector<std::string> evaluateAt; // values the newest equation is evaluated at, in order
    std::optional<VariableTexts> variables;  // the variables panel's five texts, set before any equation
    bool update = false;                 // the panel's Update after the equations are entered
    bool points = false;                 // print the points of interest of the rectangular equations
    int printQuality = 4;                // the Print Graphs dialog's bits for a .pdf export: proof
};

// Reads the arguments after "--batch"; on a mistake, says what is wrong in
// error and gives nothing.
std::optional<BatchOptions> parseBatchOptions(const std::vector<std::string>& args, std::string& error);

// layoutPictureArea with the label font measured on a raster surface like
// the screen's.
void layoutBatchArea(int width, int height);

// Graphs every queued equation as the grapher's "graph all" does, on a
// surface the size of the window's graph area, keeping their traces; the
// justEntered newest ones as the control bar graphs an equation just typed.
void graphQueuedEquations(int justEntered);

// Draws the picture in memory and writes it as every file is written
// (writeFileReplacing); the file's extension (.png or .svg) chooses the
// format. False with a message in error when it cannot be written; an old
// file is then left as it was.
bool exportGraphPicture(const std::string& path, std::string& error);

// Prints the page in the quality (the Print Graphs dialog's bits) into a PDF
// made in memory and written as every file is. False with a message in
// error when it could not be printed or written; the warnings on the way
// went to the user interface.
bool exportPrintedPage(const std::string& path, int qualityBits, std::string& error);

// How the batch mode is called, for --help and a wrong command line.
const char* batchUsage();

// The whole batch run from main's arguments ("--batch" first); the exit
// status: 0, 1 when a warning was shown, a file could not be written or
// SIGINT or SIGTERM stopped the graphing (the files asked for are still
// written), 2 for a wrong command line.
int runBatch(int argc, char* argv[]);

}  // namespace curvessa
