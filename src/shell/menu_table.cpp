/*
 * Turns two included lists of rows into constant arrays and hands them out as spans over that
 * static storage.
 */
#include "shell/menu_table.h"

namespace curvessa {
namespace {

constexpr MenuRow kMenuRows[] = {
#include "menu_table.inc"
};

constexpr MessageMenu kMessageMenus[] = {
#include "message_menus.inc"
};

}  // namespace

std::span<const MenuRow> menuRows() { return kMenuRows; }
std::span<const MessageMenu> messageMenus() { return kMessageMenus; }

}  // namespace curvessa
