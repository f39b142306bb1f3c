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
#include "string_table.inc"
};

}  // namespace

std::string loadString(int id)
{
    auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                               [](const StringEntry& e, int key) { return e.id < key; });
    if (it == std::end(kStrings) || it->id != id) return {};
    std::string text = it->text;
    if (text.size() >= kStringBufferSize) text.resize(kStringBufferSize - 1);
    return text;
}

}  // namespace curvessa
