#pragma once
// The Printout window as the core sees it: a list of text lines that point
// tables and listings are added to. The shell installs the window; tests and
// the batch mode install a recording one.

#include <string>
#include <string_view>
#include <vector>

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

// Installs a window for the lifetime of the object and puts the default back after.
class ScopedPrintoutWindow {
public:
    explicit ScopedPrintoutWindow(PrintoutWindow& window) { installPrintoutWindow(&window); }
    ~ScopedPrintoutWindow() { installPrintoutWindow(nullptr); }
    ScopedPrintoutWindow(const ScopedPrintoutWindow&) = delete;
    ScopedPrintoutWindow& operator=(const ScopedPrintoutWindow&) = delete;
};

}  // namespace curvessa
