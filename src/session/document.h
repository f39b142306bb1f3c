#pragma once
// The document: the records the program keeps once for what it graphs, all
// in one place. A new document is the fresh start of every one of them, so
// making one (or assigning a new one) resets them all at once.

#include <cstdint>
#include <string>

#include "expr/variable_texts.h"
#include "expr/variable_values.h"
#include "grid/colour_table.h"
#include "grid/graph_paper.h"
#include "grid/grid_view.h"
#include "grid/labels.h"
#include "plot/point_marks.h"
#include "queue/redraw_queue.h"
#include "settings/settings.h"

namespace curvessa {

struct Document {
    Document();

    Settings settings;
    // Every letter's value; d, e and p preset.
    VariableValues variableValues;
    // The family texts of the variables panel.
    VariableTexts variableTexts;
    // The coordinate window, its paper and the paper's fonts and spacing.
    GridView gridView;
    GraphPaperState graphPaper;
    // The colours of the scheme the settings name.
    ColourTable colourTable;
    // The title, side labels and annotations.
    GraphLabels graphLabels;
    // Decimals of %X and %Y (see grid/number_format.h).
    std::int8_t xDigits = 0;
    std::int8_t yDigits = 0;
    RedrawQueue redrawQueue;
    // The points of interest marked on the graphs, when they are.
    PointMarks pointMarks;
    // The name "Save" offers and writes to; empty until a list was opened or saved.
    std::string listName;
    // 1 after an equation typed by the user was graphed, 0 after the list was saved.
    std::uint8_t listModified = 0;
};

// The program's one document. The records' names in their own layers
// (settings, gridView, redrawQueue, ...) are its members.
Document& programDocument();

}  // namespace curvessa
