// Reads a batch command line: whatever the arguments, the reading ends with
// options or an error text, never both and never neither; an accepted
// --animate has a letter a, b or c, two different values within the
// largest a parameter takes and 1 to 1000 frames, and every frame's value
// is a text a panel field holds that reads back as a constant within the
// animation's range, with a file name of its own.
//
// Input: the arguments, separated by null characters.

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/batch_options.h"
#include "expr/evaluator.h"
#include "fuzz_support.h"
#include "plot/point_evaluation.h"
#include "session/variables_update.h"

namespace curvessa::fuzz {
namespace {

std::vector<std::string> splitArguments(std::string_view input)
{
    std::vector<std::string> args;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = input.find('\0', begin);
        args.emplace_back(input.substr(begin, end - begin));
        if (end == std::string_view::npos) break;
        begin = end + 1;
    }
    return args;
}

void checkAnimation(const BatchAnimation& a, std::string_view input)
{
    if (a.letter != 'a' && a.letter != 'b' && a.letter != 'c') oracleFailure("animated letter", input);
    if (!(a.from != a.to) || !std::isfinite(a.from) || !std::isfinite(a.to) ||
        std::fabs(a.from) > kLargestParameterValue || std::fabs(a.to) > kLargestParameterValue)
        oracleFailure("animation range", input);
    if (a.frames < 1 || a.frames > kMostAnimationFrames) oracleFailure("frame count", input);
    const double low = std::min(a.from, a.to);
    const double high = std::max(a.from, a.to);
    // Ten characters hold a value near a million to one decimal.
    const double slack = (high - low) * 1e-3 + 0.05;
    std::set<std::string> paths;
    for (int k = 0; k < a.frames; ++k) {
        const std::string text = animationFrameText(a, k);
        if (text.empty() || text.size() > kValueFieldRead) oracleFailure("frame text " + text, input);
        const ConstantResult read = evaluateConstant(text);
        if (read.code != 0 || read.value < low - slack || read.value > high + slack)
            oracleFailure("frame value " + text, input);
        paths.insert(animationFramePath("frame.png", k, a.frames));
    }
    if (static_cast<int>(paths.size()) != a.frames) oracleFailure("frame files are not all different", input);
}

}  // namespace
}  // namespace curvessa::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    curvessa::fuzz::installQuietPlatform();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace curvessa;
    using namespace curvessa::fuzz;
    const std::string_view input = asText(data, size);
    std::string error;
    const std::optional<BatchOptions> options = parseBatchOptions(splitArguments(input), error);
    if (options.has_value() == !error.empty()) oracleFailure("options and an error, or neither", input);
    if (options && options->animate) checkAnimation(*options->animate, input);
    return 0;
}
