#include "grid/initial_value_block.h"

#include <algorithm>

#include "expr/text_layout.h"
#include "grid/number_format.h"

namespace curvessa {

std::string& buildInitialValueBlock(std::string& text, double t, double x, const double derivatives[3], int order)
{
    std::string block = coordFormat("{%*, %*", {t, x});
    const int count = std::clamp(order - 1, 0, 3);
    for (int i = 0; i < count; ++i) block += coordFormat(", %*", {derivatives[i]});
    block += "}";
    return replaceBlock(text, 't', block);
}

}  // namespace curvessa
