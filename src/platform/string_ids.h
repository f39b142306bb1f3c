#pragma once
// The ids of the messages the program loads by number. Each is named in its
// row of the string table (resources/string_table.inc), beside its text, and
// made into a constant here as the program is compiled, so that no id is
// written down twice.

namespace curvessa {

enum StringId : int {
#define CURVESSA_MESSAGE(name, id, text) name = id,
#define CURVESSA_HELP(id, text)
#include "string_table.inc"
#undef CURVESSA_MESSAGE
#undef CURVESSA_HELP
};

}  // namespace curvessa
