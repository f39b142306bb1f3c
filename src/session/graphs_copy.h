#pragma once
// What the Copy commands of the Edit menu hand over, made without a
// clipboard: the picture of the graph area drawn afresh on a surface of its
// own with the screen's drawing code, and the texts of the Printout window
// and of the redraw queue. The window system's side puts them on the
// clipboard.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "grid/plot_surface.h"

namespace curvessa {

// The argument of a graphs copy.
inline constexpr int kCopyColour = 0x01;
inline constexpr int kCopyBitmap = 0x02;      // otherwise a vector picture
inline constexpr int kCopyFrameAgain = 0x04;  // the frame drawn again after the graphs

inline constexpr int kColourBitmapCopy = kCopyBitmap | kCopyColour;
inline constexpr int kMonochromeBitmapCopy = kCopyBitmap;
inline constexpr int kColourVectorCopy = kCopyFrameAgain | kCopyColour;
inline constexpr int kMonochromeVectorCopy = kCopyFrameAgain;

// The picture (0, 0, W, H) of a copy: the graph area, 5 pixels, and the
// label margins while labels are always drawn. A vector picture has no
// label margins, since its labels are not drawn.
SurfaceRect graphsCopyRect(int argument);

// Draws the copy on a surface of graphsCopyRect's size: white, the graph
// area moved into its margins, the paper and every graph on screen from its
// trace, in colour or black on white as the argument asks whatever the
// screen uses. A vector picture is recorded without clip regions and with
// estimated text widths, and gets its frame again over any line that ran
// past the area. The setup and the graph area are left as they were.
void drawGraphsCopy(PlotSurface& surface, int argument);

// The most memory one copy may take, in bytes; tests lower it to see the
// out-of-memory path.
extern std::size_t copyMemoryLimit;

// The memory a W x H picture takes at 4 bytes a pixel.
std::size_t pictureBytes(SurfaceRect picture);

// Whether a block of this size can be had for a copy; when it cannot,
// "Not enough free memory to perform this operation." is shown.
bool reserveCopyMemory(std::size_t bytes);

// The clipboard's line break between two lines of text.
inline constexpr char kClipLineBreak[] = "\n";

// The Printout lines, each but the last followed by a line break; nothing
// (after the memory warning) when the text cannot be allocated, nothing
// either for an empty Printout.
std::optional<std::string> printoutText(const std::vector<std::string>& lines);

// The text of queue entry `selection` (counted from the newest, as the
// combobox lists them) when it is 0 or more, otherwise every equation text
// newest first, each but the last followed by a line break. Nothing while
// the queue is empty or when the text cannot be allocated.
std::optional<std::string> equationsText(int selection);

}  // namespace curvessa
