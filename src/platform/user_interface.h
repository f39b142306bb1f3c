#pragma once
// How the core talks to the user outside the graph: the status line and the
// warning box. The shell installs the window system's implementation; tests
// and the batch mode install a recording one.

#include <string>
#include <string_view>

namespace curvessa {

class UserInterface {
public:
    virtual ~UserInterface() = default;
    // Shows one line of text on the status line in a colour of the colour table.
    virtual void showStatus(const std::string& text, int colourIndex) = 0;
    // A modal warning box; returns when the user has closed it.
    virtual int showWarningBox(const std::string& text) = 0;
};

// Installs the implementation the services below use (not owned); null puts
// back the default, which writes warnings to standard error.
void installUserInterface(UserInterface* ui);

// Colour index 7 whatever the caller asks for when the scheme is monochrome.
void SetStatusText(std::string_view text, int colourIndex);
void ShowStatusString(int stringId);
int ShowWarning(std::string_view text);
int ShowWarningString(int stringId);
void ShowNoMemory();

inline constexpr int kHintColour = 7;     // hints, menu help and results
inline constexpr int kWarningColour = 4;  // pauses and math warnings

}  // namespace curvessa
