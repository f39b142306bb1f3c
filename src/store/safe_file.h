#pragma once
// Saving without ever losing the user's file.

#include <string>
#include <string_view>

namespace curvessa {

// Writes contents to path. A regular file (or a new one) is written to a
// temporary file beside it and renamed over it only once everything is on
// disk, so a failure leaves the old file as it was. A path that names
// something else (a device, a pipe) is written in place. False on any failure.
bool writeFileReplacing(const std::string& path, std::string_view contents);

}  // namespace curvessa
