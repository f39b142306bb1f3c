#pragma once
// The Printout window as the core sees it: a list of text lines that point
// tables and listings are added to. The shell installs the window; tests and
// the batch mode install a recording one.

#include <string>
#include <string_view>
#include <vector>
#include "platform/scoped_install.h"

namespace curvessa {

class PrintoutWindow {
public:
    virtual ~PrintoutWindow() = default;
    virtual void addLine(const std::string& text) = 0;
    virtual void clear() = 0;
};

// Installs the window the services below write to (not owned); null puts
// back the default, which drops every line.
void installPrintoutWindow(PrintoutWindow* window);

void AddPrintoutLine(std::string_view text);
void ClearPrintout();

// Keeps the lines in memory.
class RecordingPrintout final : public PrintoutWindow {
public:
    void addLine(const std::string& text) override { lines.push_back(text); }
    void clear() override { lines.clear(); }
    std::vector<std::string> lines;
};

using ScopedPrintoutWindow = ScopedInstall<PrintoutWindow, installPrintoutWindow>;

}  // namespace curvessa
