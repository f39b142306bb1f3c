#pragma once
// Where drawText puts the lines of a text in its rectangle, the same for
// every surface: the raster draws them, the vector picture writes them.

#include <string_view>

#include "grid/plot_surface.h"

namespace curvessa {

// Calls drawLine(x, y, line) with the upper-left corner of each line's cell:
// from the top of r, one line height apart (a single line vertically
// centred when asked), each line centred when asked by the width widthOf
// gives it; lines starting below r are left out.
template <class WidthOf, class DrawLine>
void placeTextLines(std::string_view text, SurfaceRect r, unsigned flags, int lineHeight, WidthOf widthOf,
                    DrawLine drawLine)
{
    int y = r.top;
    if ((flags & kTextSingleLine) && (flags & kTextVCentre)) y = r.top + (r.bottom - r.top - lineHeight) / 2;
    for (std::string_view line : textLines(text, flags)) {
        int x = r.left;
        if (flags & kTextCentre) x = r.left + (r.right - r.left - widthOf(line)) / 2;
        drawLine(x, y, line);
        y += lineHeight;
        if (y >= r.bottom) break;
    }
}

}  // namespace curvessa
