/*
 * Turns one animation request into a series of single-picture runs. readAnimation checks the
 * option's text while the command line is being parsed; animationConflict and runAnimation come
 * later, once the whole line is known, since --export may follow --animate. runAnimation copies
 * the options for each frame, replaces the variable texts and the export path, and hands the copy
 * to a callback, so no drawing happens here. The frame helpers rely on what readAnimation has
 * checked, above all that there is at least one frame.
 */
#include "app/batch_animate.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "app/batch_interrupt.h"
#include "app/batch_options.h"
#include "session/variables_update.h"

namespace curvessa {
namespace {

constexpr char kAnimateForm[] = "--animate wants LETTER:FROM,TO,FRAMES, such as b:-2,2,40";

// A plain number, the whole text.
bool readNumber(std::string_view text, double& value)
{
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts inf and nan, which isfinite refuses, and it stops at the first character
    // it cannot use, so 2x is refused only because end is not the end of the text.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

bool readCount(std::string_view text, long long& count)
{
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
    return ec == std::errc() && end == text.data() + text.size();
}

// The range has frames - 1 steps, so -2 to 2 in 5 frames gives -2, -1, 0, 1, 2. Both ends are
// returned as given, free of rounding, and a single frame never reaches the division by zero.
double frameValue(const BatchAnimation& animation, int frame)
{
    if (animation.frames <= 1 || frame <= 0) return animation.from;
    if (frame >= animation.frames - 1) return animation.to;
    return animation.from + (animation.to - animation.from) * frame / (animation.frames - 1);
}

int digitsOf(int n)
{
    int digits = 1;
    for (; n >= 10; n /= 10) ++digits;
    return digits;
}

}  // namespace

bool readAnimation(const std::string& value, BatchAnimation& animation, std::string& error)
{
    const std::size_t colon = value.find(':');
    // A text with no colon fails here too, as npos is not 1; past this point value[0] and the two
    // characters removed below exist.
    if (colon != 1) {
        error = kAnimateForm;
        return false;
    }
    // Setting bit 0x20 lowers an ASCII capital, so B:0,1,5 is read as b.
    const char letter = static_cast<char>(value[0] | 0x20);
    if (letter != 'a' && letter != 'b' && letter != 'c') {
        error = "--animate moves a, b or c, not " + value.substr(0, 1);
        return false;
    }
    std::string_view rest(value);
    rest.remove_prefix(2);
    const std::size_t comma1 = rest.find(',');
    // A missing first comma is passed on as npos, so one test below covers both; npos + 1 would
    // wrap to 0 and search from the start again.
    const std::size_t comma2 = comma1 == std::string_view::npos ? comma1 : rest.find(',', comma1 + 1);
    if (comma2 == std::string_view::npos || rest.find(',', comma2 + 1) != std::string_view::npos) {
        error = kAnimateForm;
        return false;
    }
    BatchAnimation read;
    read.letter = letter;
    // In b:-2,2,40 the commas of rest are at 2 and 4, so TO is the 4 - 2 - 1 = 1 character from
    // position 3.
    if (!readNumber(rest.substr(0, comma1), read.from) ||
        !readNumber(rest.substr(comma1 + 1, comma2 - comma1 - 1), read.to)) {
        error = "--animate wants FROM and TO as plain numbers, such as -2.5";
        return false;
    }
    if (std::fabs(read.from) > kLargestParameterValue || std::fabs(read.to) > kLargestParameterValue) {
        error = "--animate wants FROM and TO from -1000000 to 1000000";
        return false;
    }
    if (read.from == read.to) {
        error = "--animate wants FROM and TO to differ; for one picture use --variables";
        return false;
    }
    long long frames = 0;
    if (!readCount(rest.substr(comma2 + 1), frames) || frames < 1 || frames > kMostAnimationFrames) {
        error = "--animate wants FRAMES, a whole number from 1 to " + std::to_string(kMostAnimationFrames);
        return false;
    }
    read.frames = static_cast<int>(frames);
    // Assigned only after the last check, so a refused text leaves the caller's animation as it
    // was.
    animation = read;
    return true;
}

std::string animationFrameText(const BatchAnimation& animation, int frame)
{
    // The distance between neighbouring frames: -2 to 2 in 40 frames is 4 / 39, about 0.103. A
    // single frame gets the whole distance.
    const double resolution = std::fabs(animation.to - animation.from) / std::max(animation.frames - 1, 1);
    return parameterValueText(frameValue(animation, frame), resolution);
}

std::string animationFramePath(const std::string& exportPath, int frame, int frames)
{
    std::string number = std::to_string(frame + 1);
    // The width comes from the count, not from this frame's number, so names sort in frame order:
    // 1000 frames start at -0001.
    const std::size_t width = static_cast<std::size_t>(std::max(3, digitsOf(frames)));
    if (number.size() < width) number.insert(0, width - number.size(), '0');
    const std::size_t slash = exportPath.find_last_of('/');
    const std::size_t dot = exportPath.find_last_of('.');
    // A name that starts with its only dot, such as .png, has no extension.
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // A dot in a directory's name lies before nameStart, so out.d/frame gets its number at the
    // end, as out.d/frame-001.
    const bool hasExtension = dot != std::string::npos && dot > nameStart;
    const std::size_t at = hasExtension ? dot : exportPath.size();
    return exportPath.substr(0, at) + "-" + number + exportPath.substr(at);
}

std::string animationConflict(const BatchOptions& options)
{
    const std::string& path = options.exportPath;
    auto endsWith = [&path](std::string_view suffix) {
        if (path.size() < suffix.size()) return false;
        // Compared from the last character back with only the path's side lowered, so .PNG passes
        // and the suffixes given must be in lower case.
        return std::equal(suffix.rbegin(), suffix.rend(), path.rbegin(),
                          [](char s, char p) { return s == static_cast<char>(p | 0x20); });
    };
    if (!endsWith(".png") && !endsWith(".svg")) return "--animate wants --export with a .png or .svg file name";
    if (!options.savePath.empty() || !options.tablesPath.empty() || !options.evaluateAt.empty() || options.points)
        return "--animate writes pictures only: it goes with none of --save, --tables, --evaluate and --points";
    return {};
}

int runAnimation(const BatchOptions& options, const std::function<int(const BatchOptions&)>& runFrame)
{
    const BatchAnimation& animation = *options.animate;
    const VariableTexts base = options.variables.value_or(VariableTexts{});
    int status = 0;
    for (int k = 0; k < animation.frames; ++k) {
        BatchOptions frame = options;
        frame.animate.reset();
        // Each run prints the notices it is given; only the first frame keeps them, so they appear
        // once.
        if (k > 0) frame.notices.clear();
        frame.variables = withParameterText(base, animation.letter, animationFrameText(animation, k));
        frame.exportPath = animationFramePath(options.exportPath, k, animation.frames);
        status = std::max(status, runFrame(frame));
        // Tested after the run, so the frame the signal came in still writes its file and no
        // further frame starts.
        if (batchInterruptSignal() != 0) break;
    }
    return status;
}

}  // namespace curvessa
