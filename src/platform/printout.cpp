/*
 * Sends each printout line to the one installed window, or to a fallback that discards it.
 */
#include "platform/printout.h"

namespace curvessa {
namespace {

class NoPrintout final : public PrintoutWindow {
public:
    void addLine(const std::string&) override {}
    void clear() override {}
};

NoPrintout fallbackPrintout;
PrintoutWindow* installed = &fallbackPrintout;

}  // namespace

void installPrintoutWindow(PrintoutWindow* window)
{
    // Lines added earlier are not carried over to the newly installed window.
    installed = window ? window : &fallbackPrintout;
}

void AddPrintoutLine(std::string_view text) { installed->addLine(std::string(text)); }
void ClearPrintout() { installed->clear(); }

}  // namespace curvessa
