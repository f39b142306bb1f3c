#pragma once
// What every fuzz target shares: a quiet platform, a fresh start as the
// program makes it, the input as a file, and the way an oracle reports.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace curvessa::fuzz {

// An oracle found a fault: prints what and the input's text, then aborts,
// which libFuzzer records as a crash with the input that caused it.
[[noreturn]] void oracleFailure(std::string_view what, std::string_view detail = {});

// Warnings and status texts go nowhere; installed once for the whole run.
void installQuietPlatform();

// The input written to this process's scratch file; returns its path.
const std::string& writeScratchFile(std::string_view contents);

// The input as text: the fuzzer's bytes as they are.
inline std::string_view asText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// Whether the text is well-formed UTF-8.
bool isValidUtf8(std::string_view text);

}  // namespace curvessa::fuzz
