#include "app/headless_services.h"

#include <algorithm>
#include <iostream>

#include "app/batch_interrupt.h"

namespace curvessa {

void BatchUserInterface::showStatus(const std::string& text, int)
{
    if (statusToStderr) std::cerr << text << '\n';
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
    if (batchInterruptSignal() != 0)
        graphingState = static_cast<std::uint8_t>(kGraphingAbort | (graphingState & kRepainted));
}

}  // namespace curvessa
