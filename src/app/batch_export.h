#pragma once
// What a batch run writes: the picture of the graphs as a PNG, SVG or PDF
// file (surface/graphs_picture.h, the same as the window's Export Picture),
// the printed page as a PDF file, and the point tables.

#include <string>

#include "app/batch_options.h"
#include "app/batch_picture.h"

namespace curvessa {

class BatchPrintout;

// Draws the picture in memory and writes it as every file is written
// (writeFileReplacing); the file's extension (.png, .svg or .pdf) chooses
// the format. False with a message in error when it cannot be written; an
// old file is then left as it was.
bool exportGraphPicture(const std::string& path, std::string& error);

// Prints the page in the quality (the Print Graphs dialog's bits) into a PDF
// made in memory and written as every file is. False with a message in
// error when it could not be printed or written; the warnings on the way
// went to the user interface.
bool exportPrintedPage(const std::string& path, int qualityBits, std::string& error);

// The point tables (unless on standard output), the picture and the printed
// page; false, with a message on standard error, for each that could not be
// written.
bool writeRequestedFiles(const BatchOptions& options, const BatchPrintout& printout);

}  // namespace curvessa
