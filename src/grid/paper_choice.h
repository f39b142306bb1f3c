#pragma once
// What the Graph Paper, Log Paper Options and Graph Colors dialogs choose,
// as plain values, and how a choice is put into the grid and the options.

#include <cstdint>
#include <string>

namespace curvessa {

// --- Graph Paper ----------------------------------------------------------

enum class PaperType { Rectangular, Trig, Polar, Logarithmic };
enum class PaperDetail { NoPaper, AxesOnly, Dots, Gridlines };

struct PaperChoice {
    PaperType type = PaperType::Rectangular;
    PaperDetail detail = PaperDetail::Gridlines;
    bool operator==(const PaperChoice&) const = default;
};

// The radios for these paper flags: Rectangular unless polar, trig or log
// paper is set; Axes only when the paper is drawn without dots or lines.
PaperChoice paperChoiceOf(std::uint8_t paperFlags);
// The paper flags of a choice; logarithmic paper is log-log when logLog.
std::uint8_t paperFlagsOf(PaperChoice choice, bool logLog);
// After the dialog: a range the logarithmic paper cannot show is repaired
// or asked for anew (cancelling that puts oldPaperFlags back); otherwise a
// change of paper is redrawn, wholly when either paper is logarithmic.
void afterPaperChosen(std::uint8_t oldPaperFlags);

// --- Log Paper Options ----------------------------------------------------

inline constexpr double kNaturalLogBase = 2.718281828;
inline constexpr double kBaseTen = 10.0;
inline constexpr int kLogBaseFieldLimit = 8;

enum class LogBaseChoice { Ten, Natural, Other };

struct LogOptions {
    LogBaseChoice base = LogBaseChoice::Ten;
    std::string otherText;  // the "Other base" field
    bool logLog = false;
};

// As the dialog opens: the base's radio, the field showing any other base,
// and the paper type last chosen.
LogOptions currentLogOptions();
// OK: false when the dialog stays open because the base is refused (not a
// number, or not above 1: such a base has no logarithmic paper). A new base
// is stored and the paper repainted; the log-log choice is kept for the
// Graph Paper dialog.
bool applyLogOptions(const LogOptions& options);

// --- Graph Colors ---------------------------------------------------------

// The scheme bits of the radios in their order: gray, white and black
// background, monochrome.
inline constexpr int kSchemeChoiceCount = 4;
std::uint8_t schemeOfChoice(int choice);
// The radio of the scheme in force.
int currentSchemeChoice();
// OK: the scheme bits are replaced; when the flags changed, the colour table
// is reloaded (not for monochrome) and the window repainted.
void chooseColourScheme(int choice);

}  // namespace curvessa
