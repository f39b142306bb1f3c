#pragma once
// The initial values of a differential equation, written into its text as
// the block the user would have typed.

#include <string>

namespace curvessa {

// Writes "{t0, x0, slope, second, third}" with as many values as the order
// needs (count 1 to 4: t0 and x0, then one derivative more per order) in
// place of the equation's unlabelled or t block, last before the comment,
// and returns the text. Each number is written so that it reads back as the
// same expression value ("%*").
std::string putInitialValueBlock(std::string text, double t0, double x0, double slope, double second,
                                 double third, int count);

}  // namespace curvessa
