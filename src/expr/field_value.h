#pragma once
// A number typed into a dialog's edit field: the field's text, at most the
// field's limit, compiled and evaluated as a constant expression.

#include <cstddef>
#include <limits>
#include <string_view>

namespace curvessa {

// What a field reads as when it gives no number: empty, not an expression,
// a name that is not a constant, or an error while evaluating.
inline constexpr double kInvalidField = -std::numeric_limits<double>::max();

double readFieldValue(std::string_view text, std::size_t limit);

}  // namespace curvessa
