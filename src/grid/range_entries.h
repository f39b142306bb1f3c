#pragma once
// What the Scale, Grid Range and Theta Range dialogs do with what the user
// entered, apart from their windows: each checks the fields, and either
// refuses them and changes nothing, or changes the grid and asks for the
// redrawing through the pending-update flags.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "grid/dialog_fields.h"

namespace curvessa {

// --- Scale ---------------------------------------------------------------

inline constexpr std::size_t kScaleFieldLimit = 8;
inline constexpr std::size_t kScaleTextLimit = 6;  // what settings.scaleText keeps
inline constexpr double kSmallestScaleFactor = 1.0;  // exclusive

// The factor must be above 1: then a full redraw is asked for, the grid
// zooms in by it (out when zoomOut) and the text is remembered for the zoom
// buttons. False: refused, nothing changed.
bool applyScale(std::string_view text, bool zoomOut);
// What the status line says when applyScale refused the text.
inline constexpr const char* kScaleRefusal = "The scale factor must be a number greater than 1.";

// The text the zoom buttons read back for a factor entered as typed: the
// typed text while it is a plain number within kScaleTextLimit, otherwise the
// factor alone in the fewest digits that fit.
std::string rememberedScaleText(std::string_view typed, double factor);

// --- Grid Range ----------------------------------------------------------

inline constexpr std::size_t kRangeFieldLimit = 11;

// The fields in the order they are checked: Top, Left, Bottom, Right, which
// are also the edge codes of autoscaleEdge less one.
enum RangeField { kTopField, kLeftField, kBottomField, kRightField };

struct RangeEntry {
    std::array<FieldText, 4> fields;  // by RangeField
    bool autoscaleFourth = false;
};

enum class RangeVerdict {
    Applied,
    Refused,         // silently: the dialog stays
    RefusedLogScale  // a value a logarithmic axis cannot show: the warning was shown
};

// Why a range was refused.
enum class RangeRefusal { None, Unreadable, TwoBlank, BlankWithoutAutoscale, NoWidthOrHeight };

struct RangeOutcome {
    RangeVerdict verdict = RangeVerdict::Refused;
    int field = -1;  // the field refused, when one field is to blame
    RangeRefusal reason = RangeRefusal::None;
};

// What the status line says of a refusal, naming the field; empty for none.
std::string rangeRefusalText(const RangeOutcome& outcome);

// The fields filled with the grid's range.
RangeEntry currentRangeEntry();
// The fields of the Defaults button: left -8, right 8, and the height
// defaultHeight gives them on this paper; the grid is not changed.
RangeEntry defaultRangeEntry();
RangeOutcome applyGridRange(const RangeEntry& entry);

// --- Theta Range ---------------------------------------------------------

inline constexpr std::size_t kThetaFieldLimit = 8;

struct ThetaEnd {
    FieldText field;
    bool degrees = false;
    bool timesPi = false;
};

// Both ends must read; each is multiplied by pi when timesPi and by the
// degree when degrees, then the two become the theta range in order.
bool applyThetaRange(const ThetaEnd& start, const ThetaEnd& end);
inline constexpr const char* kThetaRefusal = "Both ends of the theta range must be numbers.";

}  // namespace curvessa
