#pragma once
// The services the window gives the rest of the program, as a batch run
// without a window gives them: warnings and status lines on standard error,
// point tables kept or streamed, no window to lay out, and message pumps
// whose one message is an interrupt (batch_interrupt.h).

#include <string>

#include "platform/graphing_controls.h"
#include "platform/main_window_hooks.h"
#include "platform/printout.h"
#include "platform/user_interface.h"
#include "session/print_job.h"

namespace curvessa {

// Warning boxes and math warnings become lines on standard error, and the
// run's status.
class BatchUserInterface final : public UserInterface {
public:
    void showStatus(const std::string& text, int) override;
    void showMathWarning(const std::string& text, int) override;
    int showWarningBox(const std::string& text) override;
    // After the first kMostListedWarnings math warnings, how many more came.
    std::size_t mathWarningsNotShown() const;
    bool warned = false;
    bool statusToStderr = false;  // while a failed point evaluation says why

private:
    std::size_t mathWarnings_ = 0;
};

// The Printout window of a batch run keeps every table: the grapher shows
// the tables of the latest graphing only, a batch run writes them all.
class BatchPrintout final : public PrintoutWindow {
public:
    explicit BatchPrintout(bool toStandardOutput) : stream_(toStandardOutput) {}
    void addLine(const std::string& text) override;
    void clear() override {}
    std::string lines;

private:
    bool stream_;
};

// There is no window to lay out or to post commands to: the batch run
// graphs and draws in its own order.
class BatchWindow final : public MainWindowHooks {
public:
    void relayout() override {}
    void refreshOptionChecks() override {}
    void postCommand(int) override {}
};

// No control bar, and the one message is an interrupt.
class BatchControls final : public GraphingControls {
public:
    void beginGraphing() override {}
    void endGraphing(bool) override {}
    void pumpMessage() override;
    void forgetSelection() override {}
    void repaintWindow() override {}
    bool drawingCutShort() override;
};

// A print has no window to disable and no abort dialog to answer; its one
// message is an interrupt, which ends the page with what it holds.
class BatchPrintWindow final : public PrintWindow {
public:
    void printingStarts(const std::string&) override {}
    void printingEnds() override {}
    void pumpMessages() override;
};

}  // namespace curvessa
