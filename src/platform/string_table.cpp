/*
 * Builds one constant table of ids and texts from the string list and looks texts up by binary
 * search. The search relies on the order that is checked at compile time.
 */
#include "platform/string_table.h"

#include <algorithm>
#include <iterator>

namespace curvessa {
namespace {

struct StringEntry {
    int id;
    const char* text;
};

constexpr StringEntry kStrings[] = {
#define CURVESSA_MESSAGE(name, id, text) {id, text},
#define CURVESSA_HELP(id, text) {id, text},
#include "string_table.inc"
#undef CURVESSA_MESSAGE
#undef CURVESSA_HELP
};

constexpr bool idsAscend()
{
    // Equal neighbours fail too, so a duplicate id stops the build.
    for (std::size_t i = 1; i < std::size(kStrings); ++i)
        if (kStrings[i - 1].id >= kStrings[i].id) return false;
    return true;
}
static_assert(idsAscend(), "the string table lists its ids in ascending order");

}  // namespace

std::string loadString(int id)
{
    auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                               [](const StringEntry& e, int key) { return e.id < key; });
    // The search gives the first id not below the one asked for, which for an unknown id is a
    // later entry or the end.
    if (it == std::end(kStrings) || it->id != id) return {};
    std::string text = it->text;
    // One place is kept for the terminator: 127 characters stay whole, 128 lose the last.
    if (text.size() >= kStringBufferSize) text.resize(kStringBufferSize - 1);
    return text;
}

}  // namespace curvessa
