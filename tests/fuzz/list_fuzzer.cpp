// Reads an equation list. Whatever the file holds, what is saved after
// loading it must load again, after a fresh start, into a setup that saves
// as the same text: load, save, fresh start, load, save gives that text,
// except that the equations come back in reverse order (each line read
// becomes the newest, and the file lists the newest first).
//
// With AutoSquare on, the file keeps only the top of the grid and lets the
// bottom follow the width and the window's shape, so a range loaded out of
// square is squared by the next load and its [grid] lines may change once:
// the first two saves are compared without their [grid] sections, and the
// second and third in full.

#include <string>
#include <vector>

#include "fuzz_support.h"
#include "session/list_file.h"
#include "session/list_writer.h"
#include "session/program_state.h"

namespace {

std::string loadAndSave(std::string_view contents)
{
    using namespace curvessa;
    curvessa::startFresh();
    // As the Open List command loads a list, without graphing it.
    openListFile(fuzz::writeScratchFile(contents), true, false);
    return listFileText(SaveMode::ListAndSetup);
}

// The text with the lines after "[equations]" in reverse order.
std::string equationsReversed(const std::string& text)
{
    static constexpr std::string_view kHeader = "\n[equations]\n";
    const std::size_t header = text.find(kHeader);
    if (header == std::string::npos) return text;
    const std::size_t first = header + kHeader.size();
    std::vector<std::string_view> lines;
    for (std::size_t at = first; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(std::string_view(text).substr(at, end - at));
        at = end + 1;
    }
    std::string reversed = text.substr(0, first);
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) (reversed += *line) += '\n';
    return reversed;
}

// The text without its [grid] section.
std::string withoutGrid(const std::string& text)
{
    const std::size_t grid = text.find("\n[grid]\n");
    if (grid == std::string::npos) return text;
    const std::size_t next = text.find("\n[", grid + 1);
    return text.substr(0, grid) + (next == std::string::npos ? std::string() : text.substr(next));
}

void expectSameSave(const std::string& before, const std::string& after)
{
    if (before != after)
        curvessa::fuzz::oracleFailure("a saved list does not load back to itself", "before:\n" + before + "\nafter:\n" + after);
}

// Annotation places and theta ends keep the format's four digits, and the
// largest doubles (the undefined marker among them) round to a text beyond
// the double range, which reads back as infinity; infinity is saved as "inf",
// which is no number and reads back as the undefined marker. Such a value
// changes on every round between the two, which the format allows.
bool savesBeyondTheRange(const std::string& text)
{
    if (text.find("e+308") != std::string::npos) return true;
    for (const char* infinity : {"=inf\n", "= inf\n", "=-inf\n", "= -inf\n"})
        if (text.find(infinity) != std::string::npos) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    curvessa::fuzz::installQuietPlatform();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace curvessa::fuzz;
    const std::string saved = loadAndSave(asText(data, size));
    if (savesBeyondTheRange(saved)) return 0;
    // With AutoSquare on a list keeps only the top of an out-of-square range,
    // and a top that comes back as minus the bottom is saved as "auto" on the
    // next round: the [grid] lines may take two rounds to settle, the rest none.
    const std::string second = loadAndSave(saved);
    const std::string third = loadAndSave(second);
    const std::string fourth = loadAndSave(third);
    expectSameSave(withoutGrid(equationsReversed(saved)), withoutGrid(second));
    expectSameSave(withoutGrid(equationsReversed(second)), withoutGrid(third));
    expectSameSave(equationsReversed(third), fourth);
    return 0;
}
