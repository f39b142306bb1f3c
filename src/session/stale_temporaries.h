#pragma once
// The temporary files of replacing saves (session/safe_file.h): their names,
// and the removal of those a killed save left behind.

#include <string>
#include <string_view>

#include "session/write_steps.h"

namespace curvessa {

// Whether name is one of our temporaries: "." NAME ".curvessa-" and six
// letters or digits.
bool isTemporaryName(std::string_view name);

// A new temporary for target in its folder, locked while the caller holds
// lockHolder (a second descriptor, so that the writing one can be closed,
// checked, before the rename); 0 or an errno.
int makeTemporary(const std::string& target, std::string& temporary, Descriptor& file, Descriptor& lockHolder);

// Removes the temporaries in folder that belong to the user and that no save
// holds locked.
void removeStaleTemporaries(const std::string& folder);

}  // namespace curvessa
