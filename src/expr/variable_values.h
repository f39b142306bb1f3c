#pragma once
// The current value of every variable letter.

#include <array>
#include <limits>

namespace curvessa {

// The one marker of a missing value: an undefined variable, an open domain
// end, an "auto" grid edge, a vertical slope, the math functions' overflow.
inline constexpr double kUndefined = std::numeric_limits<double>::max();

inline constexpr double kPi = 3.1415926536;
inline constexpr double kDegree = 0.01745329252;
inline constexpr double kTwoPi = 6.2831853072;
inline constexpr double kE = 2.718281828;

struct VariableValues {
    // A letter that was never given a value is undefined.
    std::array<double, 128> value = [] {
        std::array<double, 128> undefined;
        undefined.fill(kUndefined);
        return undefined;
    }();

    double& operator[](signed char letter) { return value[static_cast<unsigned char>(letter) & 0x7F]; }
    double operator[](signed char letter) const { return value[static_cast<unsigned char>(letter) & 0x7F]; }
};

// The table every evaluation reads: the program document's (session/document.h).
extern VariableValues& variableValues;

// Family parameters, derivatives and r..z become undefined; d, e and p get
// their presets. The other letters keep their values.
void resetVariables(VariableValues& values);
// The same on the program document's table.
void resetVariables();

}  // namespace curvessa
