/*
 * Routes status texts and warnings to the installed user interface, by default standard error. A
 * warning goes to the innermost living gathering if there is one and the interface gathers;
 * otherwise it is shown at once. Gatherings form a chain through their outer pointers, so they
 * must end in the reverse order of their creation, as nested scopes do.
 */
#include "platform/user_interface.h"

#include <cstdio>

#include "platform/installed_user_interface.h"
#include "platform/string_ids.h"
#include "platform/string_table.h"
#include "settings/settings.h"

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
WarningGathering* gathering = nullptr;

}  // namespace

UserInterface& installedUserInterface() { return *installed; }

void installUserInterface(UserInterface* ui)
{
    installed = ui ? ui : &fallbackInterface;
}

void SetStatusText(std::string_view text, int colourIndex)
{
    if (monochrome()) colourIndex = kHintColour;
    installed->showStatus(std::string(text), colourIndex);
}

void ShowMathWarning(std::string_view text)
{
    // Does not go through SetStatusText, so that an interface can treat math warnings apart; the
    // monochrome colour is therefore chosen here as well.
    installed->showMathWarning(std::string(text), monochrome() ? kHintColour : kWarningColour);
}

void ShowStatusString(int stringId)
{
    SetStatusText(loadString(stringId), kHintColour);
}

int ShowWarning(std::string_view text)
{
    if (gathering && installed->gathersWarnings()) {
        gathering->add(text);
        // The same answer as the standard error interface gives; the user has not seen the warning
        // yet.
        return 1;
    }
    return installed->showWarningBox(std::string(text));
}

int UserInterface::showWarningList(const WarningList& list)
{
    std::string text = list.heading;
    for (const std::string& entry : list.entries) text += "\n" + entry;
    // With 53 warnings, 50 are listed and the last line reads "... and 3 more."
    if (list.more > 0) text += "\n... and " + std::to_string(list.more) + " more.";
    return showWarningBox(text);
}

WarningGathering::WarningGathering(std::string heading) : outer_(gathering)
{
    list_.heading = std::move(heading);
    gathering = this;
}

WarningGathering::~WarningGathering()
{
    // Must come first: the single warning below would otherwise be added to this dying object and
    // never be shown. It now goes to the outer gathering, if any, while a list of several gets its
    // own box even when nested.
    gathering = outer_;
    if (count_ == 1)
        ShowWarning(first_);
    else if (count_ > 1)
        installed->showWarningList(list_);
}

void WarningGathering::add(std::string_view text)
{
    // Kept without place and with its line breaks, for the case that no other follows.
    if (++count_ == 1) first_ = text;
    if (list_.entries.size() == kMostListedWarnings) {
        ++list_.more;
        return;
    }
    // One line each in the list.
    std::string entry = place_.empty() ? std::string(text) : place_ + ": " + std::string(text);
    for (char& c : entry)
        if (c == '\n' || c == '\r') c = ' ';
    list_.entries.push_back(std::move(entry));
}

int ShowWarningString(int stringId)
{
    return ShowWarning(loadString(stringId));
}

void ShowNoMemory()
{
    ShowWarningString(kNoMemoryText);
}

}  // namespace curvessa
