/*
 * Supplies the fuzz targets with a user interface that never waits, a scratch file for code that
 * reads from a path, a UTF-8 check and a failure report that ends the process. The interface and
 * the path are made once and kept for the whole run, while the file's contents are replaced at
 * each call.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/user_interface.h"
#include "session/list_reader.h"

namespace curvessa::fuzz {
namespace {

class QuietUserInterface final : public UserInterface {
public:
    void showStatus(const std::string&, int) override {}
    int showWarningBox(const std::string&) override { return 1; }
};

}  // namespace

void oracleFailure(std::string_view what, std::string_view detail)
{
    std::fprintf(stderr, "\n=== oracle: %.*s\n", int(what.size()), what.data());
    if (!detail.empty()) std::fprintf(stderr, "%.*s\n", int(detail.size()), detail.data());
    std::abort();
}

void installQuietPlatform()
{
    // Static because only its address is handed over, and it must outlive this call.
    static QuietUserInterface quiet;
    installUserInterface(&quiet);
}

const std::string& writeScratchFile(std::string_view contents)
{
    // Memory-backed when the machine has it: the file is rewritten for every input.
    static const std::string path = [] {
        const std::filesystem::path folder =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        return (folder / ("curvessa-fuzz-" + std::to_string(::getpid()) + ".eqn")).string();
    }();
    // Registered after path is built, so at exit the handler runs before path is destroyed.
    static const bool removedAtExit = [] { return std::atexit([] { std::remove(path.c_str()); }) == 0; }();
    (void)removedAtExit;
    // The temporary stream closes at the end of this statement, so the contents are written out
    // before the caller opens the path.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(contents.data(), std::streamsize(contents.size()));
    return path;
}

bool isValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xC3 >> 5 is 0x6, so two bytes; a stray 0x80 gives 0 and
        // is refused.
        const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
        i += length;
    }
    return true;
}

}  // namespace curvessa::fuzz
