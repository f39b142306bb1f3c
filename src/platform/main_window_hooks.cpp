#include "platform/main_window_hooks.h"

namespace curvessa {
namespace {

class NoWindow final : public MainWindowHooks {
public:
    void relayout() override {}
    void refreshOptionChecks() override {}
    void postCommand(int) override {}
};

NoWindow noWindow;
MainWindowHooks* installed = &noWindow;

}  // namespace

void installMainWindowHooks(MainWindowHooks* hooks)
{
    installed = hooks ? hooks : &noWindow;
}

void RelayoutMainWindow() { installed->relayout(); }
void RefreshOptionChecks() { installed->refreshOptionChecks(); }
void PostCommand(int commandId) { installed->postCommand(commandId); }

}  // namespace curvessa
