#include "platform/user_interface.h"

#include <cstdio>

#include "platform/string_table.h"
#include "store/settings.h"

namespace curvessa {
namespace {

class StandardErrorInterface final : public UserInterface {
public:
    void showStatus(const std::string&, int) override {}
    int showWarningBox(const std::string& text) override
    {
        std::fprintf(stderr, "%s\n", text.c_str());
        return 1;
    }
};

StandardErrorInterface fallbackInterface;
UserInterface* installed = &fallbackInterface;

}  // namespace

void installUserInterface(UserInterface* ui)
{
    installed = ui ? ui : &fallbackInterface;
}

void SetStatusText(std::string_view text, int colourIndex)
{
    if (settings.drawingFlags & kMonochrome) colourIndex = kHintColour;
    installed->showStatus(std::string(text), colourIndex);
}

void ShowStatusString(int stringId)
{
    SetStatusText(loadString(stringId), kHintColour);
}

int ShowWarning(std::string_view text)
{
    return installed->showWarningBox(std::string(text));
}

int ShowWarningString(int stringId)
{
    return ShowWarning(loadString(stringId));
}

void ShowNoMemory()
{
    ShowWarningString(7560);
}

}  // namespace curvessa
