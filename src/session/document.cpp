/*
 * Owns the single program document and binds the global names of its records to the members. Code
 * that uses settings or redrawQueue therefore works on the document itself, and assigning a new
 * Document changes the values in place without invalidating those references.
 */
#include "session/document.h"

#include "grid/number_format.h"
#include "session/list_file.h"

namespace curvessa {

Document::Document()
{
    // The members already have their defaults here, so the colour table loads from initialised
    // settings.
    resetVariables(variableValues);
    reloadColourTable(colourTable, settings);
}

namespace {

Document theProgramDocument;

}  // namespace

Document& programDocument() { return theProgramDocument; }

Settings& settings = theProgramDocument.settings;
VariableValues& variableValues = theProgramDocument.variableValues;
VariableTexts& variableTexts = theProgramDocument.variableTexts;
GridView& gridView = theProgramDocument.gridView;
GraphPaperState& graphPaper = theProgramDocument.graphPaper;
ColourTable& colourTable = theProgramDocument.colourTable;
GraphLabels& graphLabels = theProgramDocument.graphLabels;
std::int8_t& xDigits = theProgramDocument.xDigits;
std::int8_t& yDigits = theProgramDocument.yDigits;
RedrawQueue& redrawQueue = theProgramDocument.redrawQueue;
PointMarks& pointMarks = theProgramDocument.pointMarks;
std::string& currentListName = theProgramDocument.listName;
std::uint8_t& listModified = theProgramDocument.listModified;

}  // namespace curvessa
