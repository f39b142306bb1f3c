#pragma once
// The scale of a parameter's slider: whole positions 0 to kSliderPositions
// spread evenly from one value to another, each position's value given as
// the text a panel field holds (session/variables_update.h), so that the
// value a slider shows is the value Update applies.

#include <optional>
#include <string>
#include <string_view>

namespace curvessa {

// The positions of a slider: arrow keys step one, Page Up and Page Down ten.
inline constexpr int kSliderPositions = 200;
inline constexpr int kSliderPageStep = 10;

// The default range of b and c, and of a when the panel's family has none.
inline constexpr double kDefaultSliderFrom = -10.0;
inline constexpr double kDefaultSliderTo = 10.0;

class SliderScale {
public:
    // From below to, both within kLargestParameterValue (checked by sliderScale).
    SliderScale(double from, double to) : from_(from), to_(to) {}

    double from() const { return from_; }
    double to() const { return to_; }
    // The value between two positions.
    double resolution() const { return (to_ - from_) / kSliderPositions; }

    // The position's value as a field's text, and the value that text reads as.
    std::string textAt(int position) const;
    double valueAt(int position) const;
    // The position nearest to the value, the ends for values beyond them.
    int positionOf(double value) const;

private:
    double from_;
    double to_;
};

// The scale of two field texts: each a constant within
// kLargestParameterValue, the first below the second; nothing otherwise.
std::optional<SliderScale> sliderScale(std::string_view fromText, std::string_view toText);

// The range a slider starts with: the panel's family range for a when it is
// one, else kDefaultSliderFrom to kDefaultSliderTo.
SliderScale defaultSliderScale(char letter, std::string_view aFromText, std::string_view aToText);

}  // namespace curvessa
