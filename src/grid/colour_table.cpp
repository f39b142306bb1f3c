/*
 * Supplies the colours and pens of the current scheme. Curve colours come from a table that must
 * be reloaded when the scheme changes, whereas paper colours and pens are worked out from the
 * settings flags at each call.
 */
#include "grid/colour_table.h"

#include "platform/user_interface.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

// Both columns share their indices, so an equation keeps its index when the scheme changes: entry
// 1 is yellow here and purple on white.
constexpr std::array<Rgb, kColourCount> kDarkBackgroundColours{{
    {0, 0, 255}, {255, 255, 0}, {0, 255, 0}, {0, 255, 255},
    {255, 0, 0}, {255, 255, 255}, {255, 84, 255}, {0, 0, 0},
}};

constexpr std::array<Rgb, kColourCount> kWhiteBackgroundColours{{
    {0, 0, 255}, {128, 0, 128}, {0, 0, 128}, {0, 128, 128},
    {255, 0, 0}, {128, 128, 0}, {255, 84, 255}, {0, 0, 0},
}};


}  // namespace

void reloadColourTable(ColourTable& table, const Settings& settings)
{
    // Only the white flag matters here; monochrome is applied when tableColour reads an entry.
    table.entry = (settings.drawingFlags & kWhiteScheme) ? kWhiteBackgroundColours
                                                         : kDarkBackgroundColours;
}

void reloadColourTable() { reloadColourTable(colourTable, settings); }

void resetColourTable()
{
    reloadColourTable();
}

Rgb tableColour(int index)
{
    if (monochrome() || index < 0 || index >= kColourCount) return kBlack;
    return colourTable.entry[static_cast<std::size_t>(index)];
}

PaperColours paperColours()
{
    const std::uint8_t flags = settings.drawingFlags;
    // The order decides when several flags are set: monochrome wins over white, white over black,
    // and gray is what remains.
    if (flags & kMonochrome) return {kWhite, kWhite, kBlack, kWhite, kBlack};
    // A light grid under every curve of the white-background column.
    if (flags & kWhiteScheme) return {kWhite, kWhite, kBlack, kWhite, kWhiteSchemeGrid};
    if (flags & kBlackScheme) return {kBlack, kBlack, kWhite, kBlack, {0, 255, 0}};
    return {kGrayBackground, kGrayBackground, kWhite, kGrayBackground, {0, 255, 0}};
}

Pen restingPen()
{
    return {PenStyle::Solid, 1, kFrameColour};
}

Pen axisPen()
{
    return {PenStyle::Solid, 1, monochrome() ? kBlack : kFrameColour};
}

Pen gridPen()
{
    return {PenStyle::Dotted, 1, paperColours().grid};
}

Pen graphPen(int colourIndex)
{
    return {PenStyle::Solid, (settings.drawingFlags & kWideLines) ? 2 : 1, tableColour(colourIndex)};
}

bool selectGraphPen(int colourIndex)
{
    // Checked here because tableColour would quietly turn a bad index into black.
    if (colourIndex < 0 || colourIndex >= kColourCount) {
        ShowWarning("Can't get color");
        return false;
    }
    currentSurface().setPen(graphPen(colourIndex));
    return true;
}

void selectRestingPen()
{
    currentSurface().setPen(restingPen());
}

}  // namespace curvessa
