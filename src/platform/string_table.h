#pragma once
// Texts the program loads by number.

#include <string>

namespace curvessa {

// Strings are loaded into a 128-character buffer: longer texts are cut to 127
// characters. An unknown id gives the empty text.
inline constexpr std::size_t kStringBufferSize = 128;

std::string loadString(int id);

}  // namespace curvessa
