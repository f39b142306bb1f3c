#pragma once
// What the core asks of the main window outside drawing: lay the window out
// again after the options changed its parts, refresh the menu check marks,
// and queue an internal command for after the current one.

#include <vector>
#include "platform/scoped_install.h"

namespace curvessa {

class MainWindowHooks {
public:
    virtual ~MainWindowHooks() = default;
    // Places the graph area, recomputes the aspect and places the Printout window.
    virtual void relayout() = 0;
    virtual void refreshOptionChecks() = 0;
    // Runs the command once the current message is done.
    virtual void postCommand(int commandId) = 0;
};

// Installs the implementation (not owned); null puts back the default, which
// has no window and does nothing.
void installMainWindowHooks(MainWindowHooks* hooks);

void RelayoutMainWindow();
void RefreshOptionChecks();
void PostCommand(int commandId);

class RecordingMainWindowHooks final : public MainWindowHooks {
public:
    void relayout() override { ++relayouts; }
    void refreshOptionChecks() override { ++optionRefreshes; }
    void postCommand(int commandId) override { postedCommands.push_back(commandId); }

    int relayouts = 0;
    int optionRefreshes = 0;
    std::vector<int> postedCommands;
};

using ScopedMainWindowHooks = ScopedInstall<MainWindowHooks, installMainWindowHooks>;

}  // namespace curvessa
