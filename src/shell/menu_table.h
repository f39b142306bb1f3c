#pragma once
// The menu "CURVESSA" and the message menus, as rows of a table.

#include <span>

#include "platform/command_ids.h"

namespace curvessa {

// The popups by the string of their status help.
enum PopupId : int {
    kFilePopup = 1000,
    kRecentPopup = 1080,
    kEditPopup = 1500,
    kCopyBitmapPopup = 1550,
    kCopyMetafilePopup = 1700,
    kRedrawPopup = 2000,
    kViewPopup = 3000,
    kLabelsPopup = 4000,
    kOptionsPopup = 5000,
    kPointPopup = 5500,
    kHelpPopup = 6000,
};

enum class MenuRowKind { Popup, Item, CheckItem, Separator, End };

struct MenuRow {
    MenuRowKind kind;
    int id;  // the command of an item; the status-help string of a popup
    const char* text;
};

// Popups nest: each Popup row is closed by an End row.
std::span<const MenuRow> menuRows();

struct MessageMenu {
    const char* name;
    int id;
    const char* text;
};

std::span<const MessageMenu> messageMenus();

// The message menus by their place in that table.
enum class MessageMenuId { Coord = 0, Range = 1, SetInitialValue = 2, Annotate = 3 };

}  // namespace curvessa
