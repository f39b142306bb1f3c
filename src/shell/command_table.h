#pragma once
// The commands of the main window and of its idle control bar, one row each:
// what the command does, when the menu offers it, and the option its check
// mark shows. The dispatchers, the menu's enabling as a popup opens and the
// check marks all read these rows; a new command is a new row.

#include <cstdint>
#include <span>

#include "platform/command_ids.h"
#include "settings/settings.h"

namespace curvessa {

class MainWindow;

// An option that its menu item flips and whose check mark shows it: a switch
// of the setup, or a bit of the label flags.
struct OptionSwitch {
    bool Settings::*field = nullptr;  // null: the option is the label bit, or what state tells
    std::uint8_t labelBit = 0;
    std::uint8_t alsoFlipped = 0;     // label bits flipped with the option
    std::uint8_t asks = 0;            // the pending update the flip sets; 0: none
    // An option kept outside the setup: whether it is on, and its flip.
    bool (*state)() = nullptr;
    void (*toggle)() = nullptr;

    bool on() const;
    void flip() const;
};

struct CommandRow {
    int id;  // a CommandId, or the id of a control of the bar
    // What the command does with its parameter (the zoom direction of the
    // scale command, the combobox's selected index, else 0). An option row
    // needs none: the dispatcher flips the option.
    void (*run)(MainWindow& window, int param) = nullptr;
    // Whether the menu offers the item, asked each time its popup opens;
    // null: always.
    bool (*enabled)(const MainWindow& window) = nullptr;
    // The option this item flips and checks; null: no check mark.
    const OptionSwitch* option = nullptr;
};

std::span<const CommandRow> commandRows();
// The row of this id; null for an id no command has.
const CommandRow* findCommand(int id);

// The Zoom buttons' factor: the scale text as atof reads it.
double scaleFactor();

}  // namespace curvessa
