#pragma once
// The initial values of a differential equation, written into its text as
// the block the user would have typed.

#include <string>

namespace curvessa {

// Writes "{t, x, x', ...}" with as many derivatives as order - 1 (order 1 to
// 4; derivatives beyond that are ignored) in place of the equation's
// unlabelled or t block, last before the comment. Each number is written so
// that it reads back as the same expression value ("%*").
std::string& buildInitialValueBlock(std::string& text, double t, double x, const double derivatives[3],
                                    int order);

}  // namespace curvessa
