#pragma once
// The batch mode's command line: what a run is asked to do, and how the
// arguments after "--batch" say it.

#include <optional>
#include <string>
#include <vector>

#include "app/batch_animate.h"
#include "expr/variable_texts.h"

namespace curvessa {

struct BatchOptions {
    int width = 640;   // the graph area in pixels
    int height = 480;
    std::string exportPath;              // empty: no picture
    std::string printPath;               // empty: no printed page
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
    int printQuality = 4;                // the Print Graphs dialog's bits for the printed page: proof
    std::optional<BatchAnimation> animate;  // numbered pictures as a letter moves (batch_animate.h)
};

// Reads the arguments after "--batch"; on a mistake, says what is wrong in
// error and gives nothing.
std::optional<BatchOptions> parseBatchOptions(const std::vector<std::string>& args, std::string& error);

// How the batch mode is called, for --help and a wrong command line.
const char* batchUsage();

}  // namespace curvessa
