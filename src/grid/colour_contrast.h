#pragma once
// How far apart two colours are for the eye: the contrast ratio of their
// relative luminances (1 for equal colours, 21 for black on white), and a
// colour of the same hue made dark or light enough to read on a background.

#include "grid/plot_surface.h"

namespace curvessa {

// The usual least contrast of text on its background.
inline constexpr double kReadableContrast = 4.5;

// The relative luminance of an sRGB colour, 0 for black to 1 for white.
double relativeLuminance(Rgb colour);
// (lighter + 0.05) / (darker + 0.05).
double contrastRatio(Rgb a, Rgb b);

// The colour itself when it has the contrast on the background; otherwise
// the colour scaled towards black (on a light background) or towards white
// (on a dark one) in small steps until it has.
Rgb readableOn(Rgb colour, Rgb background, double contrast = kReadableContrast);

}  // namespace curvessa
