#pragma once
// The program's single-instance records, all at once, and the start-up
// sequence built on them.

#include <functional>
#include <string>
#include <vector>

#include "session/list_file.h"

namespace curvessa {

// Every single-instance record back to its start value: a new program
// document (settings, variables, the coordinate window and its paper,
// colours, labels, the redraw queue, the list name and whether the list was
// changed), then the list reader's annotation slots, the graphing state and
// the traces. What start-up builds on, and where every test begins.
void resetProgramState();

// The first half of start-up: every record fresh, then the default setup.
void startFresh();

// Start-up, in this order: startFresh, `layout` (the graph area fitted to
// the surface it is drawn on), then the settings file and the lists named
// at start. The window runs it once it has been shown and has its size.
// With FreshDefaults::Newcomer a start without a settings file takes the
// newcomer defaults (see LoadStartupFiles).
void startProgram(const std::function<void()>& layout, const std::vector<std::string>& listNames,
                  FreshDefaults defaults = FreshDefaults::Classic);

}  // namespace curvessa
