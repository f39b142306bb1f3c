#pragma once
// The number fields of the settings dialogs: a field's text is read as a
// constant expression, and a value is shown in the coordinate format.

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace curvessa {

// What a field that cannot be read gives: the negative of the largest double.
inline constexpr double kInvalidField = -std::numeric_limits<double>::max();

// A number field as its dialog holds it: the text now in it, and the value
// the dialog filled in itself with the text it showed for that value.
struct FieldText {
    std::string text;
    std::string shown;  // empty: nothing filled in, or typed over
    double shownValue = 0.0;
};

// The field's text, cut at its limit, compiled and evaluated. A text that
// does not compile, a name without a value, an evaluation error, a value
// beyond the doubles or an empty field give kInvalidField. A text still as
// the dialog filled it in gives the value it was filled from, so that
// confirming a dialog unchanged keeps what the rounded text only shows.
double readField(const FieldText& field, std::size_t limit);
double readField(std::string_view text, std::size_t limit);

// The value in the coordinate format's %* form.
std::string fieldText(double value);

// A field filled with the value.
FieldText filledField(double value);

}  // namespace curvessa
