// The reset that start-up and every test begin with, and the start-up order.

#include <gtest/gtest.h>

#include <string>

#include "expr/equation.h"
#include "expr/variable_texts.h"
#include "expr/variable_values.h"
#include "grid/colour_table.h"
#include "grid/graph_paper.h"
#include "grid/grid_view.h"
#include "grid/labels.h"
#include "grid/number_format.h"
#include "platform/graphing_controls.h"
#include "platform/pending_update.h"
#include "plot/trace.h"
#include "plot/trace_memory.h"
#include "queue/enter_equation.h"
#include "session/list_file.h"
#include "session/list_reader.h"
#include "session/program_state.h"
#include "queue/redraw_queue.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

// Takes the line by value, so the records below can pass literals whatever the reader does to its
// argument.
void readLine(std::string line, ListSection section) { ReadListLine(line, section); }

// What a fresh start gives for the records that have no plain default.
struct FreshValues {
    signed char firstColour = 0;
    Rgb firstEntry;
    std::size_t traceLimit = 0;
};

// Worked out once, on the first call, and that call resets the whole program state. The reset
// before the readings makes them those of a fresh start; the one after them is needed because
// nextEquationColor moves its counter on.
const FreshValues& fresh()
{
    static const FreshValues values = [] {
        resetProgramState();
        FreshValues v;
        v.firstEntry = colourTable.entry[0];
        v.traceLimit = traceMemoryLimit;
        v.firstColour = nextEquationColor();
        resetProgramState();
        return v;
    }();
    return values;
}

// One record of the program: how a run changes it, and whether it is as at start.
struct Record {
    const char* name;
    // Plain function pointers, so the lambdas in the table may not capture anything and work on
    // the global records directly.
    void (*dirty)();
    bool (*isFresh)();
};

// A record is covered only if it has a row here, so new global state needs one too. The changed
// value must differ from the value at start, or the first half of the test fails.
const Record kRecords[] = {
    {"settings", [] { settings.fineness = 7.0; settings.drawingFlags = kWhiteScheme; },
     [] { return settings.fineness == 1.0 && settings.drawingFlags == 0; }},
    {"variable values", [] { variableValues['a'] = 2.0; }, [] { return variableValues['a'] == kUndefined; }},
    {"variable texts", [] { variableTexts.bText = "9"; }, [] { return variableTexts.bText == "1"; }},
    {"grid view", [] { gridView.left = 3.0; gridView.paperFlags = 0; },
     [] { return gridView.left == kDefaultLeft && gridView.paperFlags == GridView{}.paperFlags; }},
    {"graph paper", [] { resetGraphPaper(false); graphPaper.axisFontHeight = 9; },
     [] { return graphPaper.unitSpacing == 27 && graphPaper.wideScreen && graphPaper.axisFontHeight == 0; }},
    {"colour table", [] { colourTable.entry[0] = {1, 2, 3}; }, [] { return colourTable.entry[0] == fresh().firstEntry; }},
    {"labels", [] { graphLabels.title = "t"; }, [] { return graphLabels.title.empty(); }},
    // A filled slot would come back with the next annotation key read.
    {"annotation slots", [] { readLine("text3=hi", ListSection::Annotations); },
     [] {
         // This gives slot 1 a position but no text, so it adds no annotation of its own; only a
         // text left in slot 3 could fill the list.
         readLine("x1=2", ListSection::Annotations);
         return graphLabels.annotations.empty();
     }},
    // A [grid] section left open would put back the range from before it.
    {"open grid section",
     [] {
         // Set before the section opens, so that the range remembered at its opening differs from
         // the default.
         gridView.left = 4.0;
         readLine("left=5", ListSection::Grid);
     },
     [] {
         // Left equal to right is an empty range, for which finishGridSection goes back to the
         // range remembered when the section opened. After a reset that is the default; with the
         // old section still open it would be the one starting at 4.
         readLine("left=3", ListSection::Grid);
         readLine("right=3", ListSection::Grid);
         finishGridSection();
         return gridView.left == kDefaultLeft;
     }},
    {"coordinate precision", [] { xDigits = 5; }, [] { return xDigits == 0; }},
    {"redraw queue", [] { enterEquation("y = x"); }, [] { return redrawQueue.count() == 0; }},
    {"colour counter", [] { nextEquationColor(); }, [] { return nextEquationColor() == fresh().firstColour; }},
    {"graphing state", [] { graphingState = 3; }, [] { return graphingState == kGraphingIdle; }},
    {"pending update", [] { pendingUpdate = 0x13; }, [] { return pendingUpdate == 0; }},
    {"trace origin", [] { drawingContext().traceOrigin = {5, 6}; },
     [] { return drawingContext().traceOrigin.x == 0 && drawingContext().traceOrigin.y == 0; }},
    {"trace memory", [] { traceMemoryLimit = 10; setAsideTraces.push_back({1}); },
     [] { return traceMemoryLimit == fresh().traceLimit && setAsideTraces.empty(); }},
    {"current list name", [] { currentListName = "a.eqn"; }, [] { return currentListName.empty(); }},
    {"list modified", [] { listModified = 1; }, [] { return listModified == 0; }},
};

// Each record is checked twice. The first round shows that its change can be seen at all, without
// which the second round, change and then reset, would prove nothing.
TEST(ProgramState, ResetPutsBackEveryRecordAsAtStart)
{
    // Called ahead of the loop because the first call resets everything: made inside isFresh, it
    // would wipe out the change that is being looked for.
    fresh();
    for (const Record& record : kRecords) {
        // A look may change the record (it reads list lines), so each look has a change of its own.
        resetProgramState();
        record.dirty();
        EXPECT_FALSE(record.isFresh()) << record.name << ": the change does not show";
        resetProgramState();
        record.dirty();
        resetProgramState();
        EXPECT_TRUE(record.isFresh()) << record.name;
    }
    // The last look may itself have changed a record, so later tests get a clean start.
    resetProgramState();
}

// The callback records what the layout step sees: the old fineness of 7 and the old name must
// already be gone, and the new list must not have been read yet. A list that does not exist still
// gives its name, with the extension added.
TEST(ProgramState, StartUpLaysOutOnTheDefaultsBeforeTheListsAreRead)
{
    settings.fineness = 7.0;
    currentListName = "old.eqn";
    double finenessAtLayout = 0.0;
    // Differs from the expected empty name, so a callback that never runs cannot pass.
    std::string nameAtLayout = "unset";
    startProgram(
        [&] {
            finenessAtLayout = settings.fineness;
            nameAtLayout = currentListName;
        },
        {"nosuchlist"});
    EXPECT_EQ(finenessAtLayout, 1.0);
    EXPECT_EQ(nameAtLayout, "");
    EXPECT_EQ(currentListName, "nosuchlist.eqn");
    resetProgramState();
}

}  // namespace
}  // namespace curvessa
