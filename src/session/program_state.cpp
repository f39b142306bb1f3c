/*
 * Puts the program's shared records back to their start values in layers: startProgram calls
 * startFresh, which calls resetProgramState before the default setup.
 */
#include "session/program_state.h"

#include "expr/equation.h"
#include "expr/variable_texts.h"
#include "platform/graphing_controls.h"
#include "platform/pending_update.h"
#include "plot/relation_shading.h"
#include "plot/trace.h"
#include "plot/trace_memory.h"
#include "session/document.h"
#include "session/list_file.h"
#include "session/list_reader.h"

namespace curvessa {

void resetProgramState()
{
    programDocument() = Document{};
    // What the graphing keeps beside the document.
    resetVariableTexts();  // the panel's fields reader
    resetListReader();
    resetEquationColors();
    resetGraphingState();
    resetPendingUpdate();
    resetTraceState();  // the trace origin at 0, 0
    resetTraceMemory();
    resetHatchToggle();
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
    // Loading comes last so that what the files set replaces the defaults; run earlier, it would
    // be wiped by startFresh.
    LoadStartupFiles(listNames, defaults);
}

}  // namespace curvessa
