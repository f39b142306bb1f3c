#include "app/headless_services.h"

#include <algorithm>
#include <iostream>

#include "app/batch_interrupt.h"

namespace curvessa {

void BatchUserInterface::showStatus(const std::string& text, int)
{
    if (statusToStderr) std::cerr << text << '\n';
}

// Every sample of a graph may raise one: the first ones each on a line, the
// others counted.
void BatchUserInterface::showMathWarning(const std::string& text, int)
{
    warned = true;
    if (++mathWarnings_ <= kMostListedWarnings) std::cerr << text << '\n';
}

std::size_t BatchUserInterface::mathWarningsNotShown() const
{
    return mathWarnings_ > kMostListedWarnings ? mathWarnings_ - kMostListedWarnings : 0;
}

int BatchUserInterface::showWarningBox(const std::string& text)
{
    std::string line = text;
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::replace(line.begin(), line.end(), '\r', ' ');
    std::cerr << line << '\n';
    warned = true;
    return 1;
}

void BatchPrintout::addLine(const std::string& text)
{
    if (stream_)
        std::cout << text << '\n';
    else
        lines += text + '\n';
}

void BatchControls::pumpMessage()
{
    if (batchInterruptSignal() == 0) return;
    graphingState = static_cast<std::uint8_t>(kGraphingAbort | (graphingState & kRepainted));
    noteInterruptServed();
}

bool BatchControls::drawingCutShort() { return interruptEndsDrawing(); }

// An interrupt, before the strips or while they are drawn, ends the page
// after the strip in hand: a strip of a page at 600 dots per inch takes long.
void BatchPrintWindow::pumpMessages()
{
    if (batchInterruptSignal() != 0) finishPrintingEarly();
}

}  // namespace curvessa
