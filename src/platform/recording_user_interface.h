#pragma once
// A user interface without windows: it keeps every status text and warning,
// and can echo warnings to a stream (the batch mode writes them to stderr).

#include <ostream>
#include <string>
#include <vector>

#include "platform/user_interface.h"
#include "platform/scoped_install.h"

namespace curvessa {

struct StatusRecord {
    std::string text;
    int colourIndex = 0;
    bool operator==(const StatusRecord&) const = default;
};

class RecordingUserInterface final : public UserInterface {
public:
    explicit RecordingUserInterface(std::ostream* warningEcho = nullptr) : echo_(warningEcho) {}

    void showStatus(const std::string& text, int colourIndex) override;
    int showWarningBox(const std::string& text) override;
    bool gathersWarnings() const override { return gathers; }

    std::vector<StatusRecord> statusTexts;
    std::vector<std::string> warnings;
    bool gathers = false;  // as a window does

private:
    std::ostream* echo_;
};

using ScopedUserInterface = ScopedInstall<UserInterface, installUserInterface>;

}  // namespace curvessa
