#pragma once
// How the core talks to the user outside the graph: the status line and the
// warning box. The shell installs the window system's implementation; tests
// and the batch mode install a recording one.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace curvessa {

// The warnings of one task, such as loading one list, gathered for one box.
struct WarningList {
    std::string heading;
    std::vector<std::string> entries;  // one a line, each with its place
    std::size_t more = 0;              // how many came beyond the entries kept
};

// The entries a WarningList keeps; the rest are only counted.
inline constexpr std::size_t kMostListedWarnings = 50;

class UserInterface {
public:
    virtual ~UserInterface() = default;
    // Shows one line of text on the status line in a colour of the colour table.
    virtual void showStatus(const std::string& text, int colourIndex) = 0;
    // A math warning of the graph being drawn; the window shows it on the
    // status line, in the colour given.
    virtual void showMathWarning(const std::string& text, int colourIndex) { showStatus(text, colourIndex); }
    // A modal warning box; returns when the user has closed it.
    virtual int showWarningBox(const std::string& text) = 0;
    // Whether the warnings of one task wait to be shown together (a window,
    // where one box per warning would pile up), or each shows as it comes
    // (a stream, one line each).
    virtual bool gathersWarnings() const { return false; }
    // One box for the gathered warnings; by default the heading and each
    // entry on a line of their own.
    virtual int showWarningList(const WarningList& list);
};

// Installs the implementation the services below use (not owned); null puts
// back the default, which writes warnings to standard error.
void installUserInterface(UserInterface* ui);

// Colour index 7 whatever the caller asks for when the scheme is monochrome.
void SetStatusText(std::string_view text, int colourIndex);
void ShowStatusString(int stringId);
// A math warning in kWarningColour (kHintColour when monochrome).
void ShowMathWarning(std::string_view text);
int ShowWarning(std::string_view text);

// While one lives, warnings wait, each with the place last set ("line 12"),
// and its end shows them in one box under the heading; a single warning
// shows as it would have alone. A user interface that does not gather shows
// each at once, as if there were none. The innermost one gathers.
class WarningGathering {
public:
    explicit WarningGathering(std::string heading);
    ~WarningGathering();
    WarningGathering(const WarningGathering&) = delete;
    WarningGathering& operator=(const WarningGathering&) = delete;

    void setPlace(std::string place) { place_ = std::move(place); }
    void add(std::string_view text);

private:
    WarningList list_;
    std::string place_;
    std::string first_;  // the first warning as it came
    std::size_t count_ = 0;
    WarningGathering* outer_;
};
int ShowWarningString(int stringId);
void ShowNoMemory();

inline constexpr int kHintColour = 7;     // hints, menu help and results
inline constexpr int kWarningColour = 4;  // pauses and math warnings

}  // namespace curvessa
