/*
 * Turns the words of the batch command line into one BatchOptions, or into a message saying what
 * is wrong. The table kBatchOptions pairs each option's name with a reader; parseBatchOptions
 * walks the words once, looks each up and lets the reader check the value and store it. Readers
 * refuse what they cannot use, except that overlong equations and evaluation values are cut, with
 * a notice that runBatchJob prints later. No file is opened here, so a wrong command line ends the
 * run before any work starts.
 */
#include "app/batch_options.h"

#include <charconv>
#include <string_view>
#include <utility>

#include "expr/text_layout.h"
#include "expr/utf8_cut.h"
#include "plot/point_evaluation.h"
#include "session/print_layout.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

// The --size message in kBatchOptions repeats both limits as plain text, so a change here needs
// one there.
constexpr int kSmallestSide = 16;
constexpr int kLargestSide = 8192;
// Limits and defaults are written out in this text, such as 1 to 1000 frames, and do not follow
// the constants when those change.
constexpr char kBatchUsage[] =
    "Usage: curvessa --batch [--size WxH] [--export FILE] [--print FILE.pdf]\n"
    "                        [--print-quality super|draft|proof] [--save FILE] [--tables FILE]\n"
    "                        [--fineness F] [--variables A_FROM,A_TO,A_STEP,B,C]\n"
    "                        [-e TEXT ...] [--update] [--evaluate VALUE ...] [--points] [LIST ...]\n"
    "       curvessa --batch --animate LETTER:FROM,TO,FRAMES --export FRAME.png|.svg [...]\n"
    "       starts as the grapher does (curvessa.ini, then each LIST), enters each\n"
    "       equation TEXT, graphs every equation, writing point tables to FILE or -\n"
    "       for standard output (--tables), saves the equations and setup to a list\n"
    "       (--save), draws the picture the window's Export Picture saves into FILE\n"
    "       (--export): .png for pixels, .svg or .pdf for vectors (the graph area\n"
    "       and its labels, text as text), and prints the page (A4) into a PDF\n"
    "       FILE.pdf (--print) in the --print-quality chosen (proof unless told);\n"
    "       WxH is the graph area in pixels (default 640x480);\n"
    "       --variables sets the variables panel's five texts before the equations\n"
    "       are entered, --update runs the panel's Update after them, and each\n"
    "       --evaluate prints the newest equation's value at VALUE (in radians);\n"
    "       --points prints the roots, extrema, y-intercepts and intersections of the\n"
    "       rectangular equations within the x range, each family member as a graph\n"
    "       of its own, one a line (exit 1 when the work budget of a search ran out);\n"
    "       --animate writes FRAMES pictures (FRAME-001.png, ...) with the letter a, b\n"
    "       or c moving evenly from FROM to TO (backwards when FROM is above TO),\n"
    "       each the picture --variables would give with that value; FRAMES is\n"
    "       1 to 1000, FROM and TO differ and lie within -1000000 to 1000000\n";

}  // namespace

const char* batchUsage() { return kBatchUsage; }

namespace {

// Each number must fill its side of the first x exactly: 640x480 passes, while 640x480x2 leaves
// the second number ending before the end of the text. A failure may already have overwritten
// width, which does not matter because parseBatchOptions then returns no options at all.
bool parseSize(const std::string& text, int& width, int& height)
{
    const std::size_t cross = text.find('x');
    if (cross == std::string::npos) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [p1, e1] = std::from_chars(begin, begin + cross, width);
    auto [p2, e2] = std::from_chars(begin + cross + 1, end, height);
    return e1 == std::errc() && p1 == begin + cross && e2 == std::errc() && p2 == end &&
           width >= kSmallestSide && width <= kLargestSide && height >= kSmallestSide &&
           height <= kLargestSide;
}

// An equation is one line of a list: a line break would make two, and a
// text longer than the edit field takes is cut as the field cuts it.
bool addEquationText(const std::string& text, BatchOptions& options, std::string& error)
{
    if (text.find_first_of("\r\n") != std::string::npos) {
        error = "-e wants an equation on one line; this one holds a line break";
        return false;
    }
    std::string equation = utf8Cut(text, kMaxEquationText);
    // The copy is shorter only when something was dropped, so a text that fits gives no notice.
    // The notice needs the cut text, so it is built before the move below empties it.
    if (equation.size() < text.size())
        options.notices.push_back("-e equation cut to " + std::to_string(kMaxEquationText) +
                                  " characters: " + equation);
    options.equations.push_back(std::move(equation));
    return true;
}

bool readSize(const std::string& value, BatchOptions& options, std::string&)
{
    return parseSize(value, options.width, options.height);
}

// A file name: any text but the empty one.
bool readPath(const std::string& value, std::string& path)
{
    // An empty path in BatchOptions means that the file was not asked for, so accepting one would
    // silently drop the request.
    if (value.empty()) return false;
    path = value;
    return true;
}

bool readFineness(const std::string& value, BatchOptions& options, std::string&)
{
    double f = 0.0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), f);
    // The number must take up the whole text: 2.5x stops at the x and is refused. options.fineness
    // changes only on success, and runBatchJob applies it only when it is above 0.
    if (ec != std::errc() || end != value.data() + value.size() || !isUsableFineness(f)) return false;
    options.fineness = f;
    return true;
}

// The quality of the printed page.
bool readPrintQuality(const std::string& value, BatchOptions& options, std::string&)
{
    constexpr std::pair<std::string_view, int> kQualities[] = {
        {"super", kPrintSuperDraft}, {"draft", kPrintDraft}, {"proof", kPrintProof}};
    for (const auto& [name, bits] : kQualities) {
        // Names match whole and in lower case only, so Proof falls through to the option's error
        // text.
        if (value != name) continue;
        options.printQuality = bits;
        return true;
    }
    return false;
}

// A value as the Point Evaluate field hands it on: its first 10 characters.
bool addEvaluateValue(const std::string& value, BatchOptions& options, std::string&)
{
    std::string kept = utf8Cut(value, kValueFieldRead);
    if (kept.size() < value.size())
        options.notices.push_back("--evaluate value cut to " + std::to_string(kValueFieldRead) +
                                  " characters: " + kept);
    // Repeated options add up in the order given, which is the order evaluateNewest prints the
    // results in.
    options.evaluateAt.push_back(std::move(kept));
    return true;
}

// Five texts separated by commas, each as the panel's fields take it: at
// most 11 characters typed, of which the first 10 are kept.
bool readVariables(const std::string& value, BatchOptions& options, std::string&)
{
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t comma = value.find(',', begin);
        // For the last part comma is npos, and the huge count is clamped by substr to the end of
        // the text. After a trailing comma begin equals the size, which substr allows, giving an
        // empty part.
        parts.push_back(value.substr(begin, comma - begin));
        if (comma == std::string::npos) break;
        begin = comma + 1;
    }
    // Empty parts count, so 1,3,1,,1 is five texts with the fourth empty, while 1,3,1,1 is
    // refused. Whether a part is a number is not checked here.
    if (parts.size() != 5) return false;
    for (std::string& part : parts) {
        // One part that is too long refuses the whole option. The cut on the next line leaves no
        // notice, unlike the one for --evaluate.
        if (part.size() > kValueFieldLimit || part.find_first_of("\r\n") != std::string::npos) return false;
        part = utf8Cut(part, kValueFieldRead);
    }
    options.variables = VariableTexts{parts[0], parts[1], parts[2], parts[3], parts[4]};
    return true;
}

// One option of the batch command line. A handler that fails without a
// word of its own fails with the option's error text.
struct BatchOption {
    // Compared with a whole word of the command line, so --size=640x480 does not match and ends as
    // an unknown argument.
    std::string_view name;
    bool takesValue;
    std::string_view error;  // also the answer when the value is missing
    // A plain function pointer, so the lambdas in the table must capture nothing and reach the
    // result only through options.
    bool (*read)(const std::string& value, BatchOptions& options, std::string& error);
};

// A new option needs a row here and its words in kBatchUsage. The options without a value have an
// empty error text because their readers cannot fail.
constexpr BatchOption kBatchOptions[] = {
    {"--size", true, "--size wants WIDTHxHEIGHT, each from 16 to 8192 pixels, such as 640x480", readSize},
    {"--export", true, "--export wants the name of a .png, .svg or .pdf file",
     [](const std::string& value, BatchOptions& options, std::string&) { return readPath(value, options.exportPath); }},
    {"--print", true, "--print wants the name of the .pdf file to print the page into",
     [](const std::string& value, BatchOptions& options, std::string&) { return readPath(value, options.printPath); }},
    {"--save", true, "--save wants the name of the list file to write",
     [](const std::string& value, BatchOptions& options, std::string&) { return readPath(value, options.savePath); }},
    {"--tables", true, "--tables wants a file name, or - for standard output",
     [](const std::string& value, BatchOptions& options, std::string&) { return readPath(value, options.tablesPath); }},
    {"--print-quality", true, "--print-quality wants super, draft or proof", readPrintQuality},
    {"--fineness", true, "--fineness wants a number above 0 and at most 1000, such as 2.5", readFineness},
    {"-e", true, "-e wants an equation, such as \"y = x^2\"", addEquationText},
    {"--evaluate", true, "--evaluate wants the value to evaluate the newest equation at, such as 2", addEvaluateValue},
    {"--variables", true,
     "--variables wants five values of at most 11 characters separated by commas: A_FROM,A_TO,A_STEP,B,C, "
     "such as 1,3,1,1,1",
     readVariables},
    {"--animate", true, "--animate wants LETTER:FROM,TO,FRAMES, such as b:-2,2,40",
     [](const std::string& value, BatchOptions& options, std::string& error) {
         BatchAnimation animation;
         // readAnimation sets a message for every refusal, so this row's own text is used only
         // when the value is missing.
         if (!readAnimation(value, animation, error)) return false;
         options.animate = animation;
         return true;
     }},
    {"--update", false, "",
     [](const std::string&, BatchOptions& options, std::string&) {
         options.update = true;
         return true;
     }},
    {"--points", false, "",
     [](const std::string&, BatchOptions& options, std::string&) {
         options.points = true;
         return true;
     }},
};

// The pointer leads into the static table and stays valid; null means that the word is no option,
// which the caller then takes as a list name or an error.
const BatchOption* findBatchOption(std::string_view arg)
{
    for (const BatchOption& option : kBatchOptions)
        if (option.name == arg) return &option;
    return nullptr;
}

}  // namespace

// Options and list names may be mixed in any order. Equations, evaluation values and lists pile
// up; for the other options that take a value, the last one given wins. The first error ends the
// parsing, and nothing read before it is returned.
std::optional<BatchOptions> parseBatchOptions(const std::vector<std::string>& args, std::string& error)
{
    BatchOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const BatchOption* option = findBatchOption(arg);
        if (!option) {
            // A lone - is refused here as well; it has a meaning only as the value of an option
            // such as --tables. An empty word goes on as a list name.
            if (!arg.empty() && arg[0] == '-') {
                error = "unknown batch argument " + arg;
                return std::nullopt;
            }
            options.lists.push_back(arg);
            continue;
        }
        const bool hasValue = i + 1 < args.size();
        if (option->takesValue && !hasValue) {
            error = option->error;
            return std::nullopt;
        }
        // The next word is the value whatever it looks like, which lets --evaluate -2 work; it
        // also means that --save --points saves to a file named --points. Advancing i keeps the
        // value from being read again as a word of its own.
        const std::string value = option->takesValue ? args[++i] : std::string();
        std::string why;
        if (!option->read(value, options, why)) {
            error = why.empty() ? std::string(option->error) : why;
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace curvessa
