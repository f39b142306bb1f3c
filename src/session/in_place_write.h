#pragma once
// Writing a file itself instead of replacing it (session/safe_file.h): a
// pipe or device gets the bytes as they are; a regular file is locked, its
// old contents kept in a backup until the new ones are complete and synced.

#include <string>
#include <string_view>

#include "session/write_steps.h"

namespace curvessa {

// 0, kTargetMoved, or the errno of the first failure; backup names the copy
// of the old contents a failure left (empty when none was left).
int writeInPlace(const std::string& target, std::string_view contents, const StopCheck& stop, std::string& backup);

}  // namespace curvessa
