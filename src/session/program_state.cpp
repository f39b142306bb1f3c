#include "session/program_state.h"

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
#include "plot/relation_shading.h"
#include "plot/trace.h"
#include "plot/trace_memory.h"
#include "session/list_file.h"
#include "session/list_reader.h"
#include "queue/redraw_queue.h"
#include "settings/settings.h"

namespace curvessa {

void resetProgramState()
{
    resetSettings();
    resetVariables();
    resetVariableTexts();
    resetGridView();
    resetGraphPaper();
    resetColourTable();
    resetGraphLabels();
    resetListReader();
    resetCoordPrecision();
    resetRedrawQueue();
    resetEquationColors();
    resetGraphingState();
    resetPendingUpdate();
    resetTraceState();  // the trace origin at 0, 0
    resetTraceMemory();
    resetHatchToggle();
    currentListName.clear();
    listModified = 0;
}

void startFresh()
{
    resetProgramState();
    ResetSetup();
}

void startProgram(const std::function<void()>& layout, const std::vector<std::string>& listNames,
                  FreshDefaults defaults)
{
    startFresh();
    layout();
    LoadStartupFiles(listNames, defaults);
}

}  // namespace curvessa
