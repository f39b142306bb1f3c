/*
 * Records status texts and warnings in order instead of showing them, and answers each warning at
 * once.
 */
#include "platform/recording_user_interface.h"

namespace curvessa {

void RecordingUserInterface::showStatus(const std::string& text, int colourIndex)
{
    statusTexts.push_back({text, colourIndex});
}

int RecordingUserInterface::showWarningBox(const std::string& text)
{
    warnings.push_back(text);
    // Flushed so that each warning is out before the work goes on.
    if (echo_) *echo_ << text << '\n' << std::flush;
    return 1;
}

}  // namespace curvessa
