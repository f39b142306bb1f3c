#include "surface/surface_fonts.h"

#include <algorithm>
#include <cmath>

namespace curvessa {
namespace {

// Pixel size of the stock fixed font: a cell of about 14 by 7 pixels.
constexpr int kFixedPixelSize = 12;
// A DejaVu cell is about 1.16 em high; a requested cell height is turned
// into the em size that fills it.
constexpr double kCellPerEm = 1.164;

}  // namespace

QFont qtFont(const SurfaceFont& font)
{
    QFont qfont(font.face == FontFace::Fixed ? QStringLiteral("DejaVu Sans Mono")
                                             : QStringLiteral("DejaVu Sans"));
    qfont.setStyleHint(font.face == FontFace::Fixed ? QFont::TypeWriter : QFont::SansSerif);
    int pixelSize = kFixedPixelSize;
    if (font.height > 0) pixelSize = std::max(1, static_cast<int>(std::lround(font.height / kCellPerEm)));
    qfont.setPixelSize(pixelSize);
    qfont.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
    qfont.setHintingPreference(QFont::PreferFullHinting);
    qfont.setKerning(false);
    return qfont;
}

}  // namespace curvessa
