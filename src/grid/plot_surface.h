#pragma once
// The device every drawing goes to: the window's backing picture, a copied
// bitmap, a vector picture or a printed page. All coordinates are pixels of
// the surface, y growing downwards.
//
// The drawing state (pen, brush, font, colours, modes, clip) lives in a small
// record the surface keeps; saveState/restoreState stack it, which is how
// a routine selects its own objects and puts the previous ones back.

#include <cassert>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "grid/drawing_context.h"

namespace curvessa {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};

struct SurfacePoint {
    int x = 0;
    int y = 0;
    bool operator==(const SurfacePoint&) const = default;
};

// The pixels of column x from row top down to, not including, row bottom.
struct ColumnRun {
    int x = 0;
    int top = 0;
    int bottom = 0;
    bool operator==(const ColumnRun&) const = default;
};

// Right and bottom lie just outside, as with every rectangle of the program.
struct SurfaceRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const SurfaceRect&) const = default;
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

enum class PenStyle : std::uint8_t { Solid, Dotted, None };

struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 1;  // 1 or 2, in pixels of the line weight
    Rgb colour = kBlack;
    bool operator==(const Pen&) const = default;
};

enum class BrushStyle : std::uint8_t {
    Solid,
    ForwardDiagonal,   // 8x8 hatch running down to the right
    BackwardDiagonal,  // 8x8 hatch running up to the right
    Hollow,
};

struct Brush {
    BrushStyle style = BrushStyle::Solid;
    Rgb colour = kWhite;
    bool operator==(const Brush&) const = default;
};

enum class FontFace : std::uint8_t {
    Fixed,   // the stock fixed-pitch font: axis numbers, labels, annotations
    Symbol,  // trig paper's axis font, in which "p" shows as the letter pi
};

struct SurfaceFont {
    FontFace face = FontFace::Fixed;
    int height = 0;  // cell height in pixels; 0 for the stock size
    int width = 0;   // average character width; 0 for the face's own
    bool operator==(const SurfaceFont&) const = default;
};

struct TextMetrics {
    int height = 0;            // cell height: ascent plus descent
    int averageCharWidth = 0;
    bool operator==(const TextMetrics&) const = default;
};

enum class BackgroundMode : std::uint8_t { Transparent, Opaque };

// How a pen meets what is already there: copy, or exclusive-or for rubber
// bands that a second drawing removes again.
enum class LineMode : std::uint8_t { Copy, Xor };

struct DrawingState {
    Pen pen;
    Brush brush;
    SurfaceFont font;
    BackgroundMode backgroundMode = BackgroundMode::Opaque;
    Rgb backgroundColour = kWhite;
    Rgb textColour = kBlack;
    LineMode lineMode = LineMode::Copy;
    std::optional<SurfaceRect> clip;
    // Where the hatch's 8 x 8 cell starts: a strip of a larger picture puts
    // it where the picture's origin lies, so that the hatch runs on across
    // the strip's edges.
    SurfacePoint brushOrigin;
    // Pixels of the surface to one pixel of a pen's width, of a dot and of a
    // hatch's cell: a page drawn at several times the screen's resolution
    // keeps the screen's lines as thick on paper as they look on screen.
    int lineWeight = 1;
};

// drawText flags
inline constexpr unsigned kTextCentre = 0x01;   // horizontally centred
inline constexpr unsigned kTextVCentre = 0x02;  // vertically centred; single lines only
inline constexpr unsigned kTextSingleLine = 0x04;

class PlotSurface {
public:
    virtual ~PlotSurface() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;

    // --- Drawing ----------------------------------------------------------

    void moveTo(int x, int y) { position_ = {x, y}; }
    // Draws with the pen from the current position up to, not including,
    // (x, y), which becomes the current position.
    void lineTo(int x, int y)
    {
        drawLine(position_, {x, y});
        position_ = {x, y};
    }
    SurfacePoint currentPosition() const { return position_; }

    // Pen and line mode do not apply; the clip does.
    virtual void setPixel(int x, int y, Rgb colour) = 0;
    // Black outside the surface.
    virtual Rgb pixel(int x, int y) const = 0;
    // The dot of wide lines: the pixel and its four neighbours.
    virtual void setWideDot(int x, int y, Rgb colour)
    {
        setPixel(x, y, colour);
        setPixel(x - 1, y, colour);
        setPixel(x + 1, y, colour);
        setPixel(x, y - 1, colour);
        setPixel(x, y + 1, colour);
    }

    // Outline with the pen, inside with the brush.
    virtual void rectangle(SurfaceRect r) = 0;
    // The ellipse inscribed in r.
    virtual void ellipse(SurfaceRect r) = 0;
    // Fills with the brush every pixel reachable from (x, y) without crossing
    // the border colour; nothing when (x, y) has that colour.
    virtual void floodFill(int x, int y, Rgb border) = 0;
    // Fills the runs with the brush as a fill does: the hatch anchored at the
    // brush origin, the background colour between its lines when opaque.
    // The clip applies. The runs come column by column from the left, and
    // within a column from the top, none overlapping.
    virtual void fillColumnRuns(std::span<const ColumnRun> runs) = 0;

    // (x, y) is the upper-left corner of the text's cell. An opaque
    // background mode fills the cell with the background colour first.
    virtual void textOut(int x, int y, std::string_view text) = 0;
    virtual int textWidth(std::string_view text) = 0;
    virtual TextMetrics textMetrics() = 0;
    // Lines separated by '\n', each centred when asked; kTextSingleLine
    // draws one line, vertically centred with kTextVCentre.
    virtual void drawText(std::string_view text, SurfaceRect r, unsigned flags) = 0;

    // Turns every pixel of r into its complement.
    virtual void invertRect(SurfaceRect r) = 0;
    // Makes every pixel of r white.
    virtual void whitenRect(SurfaceRect r) = 0;

    // --- Drawing state ------------------------------------------------------

    const DrawingState& state() const { return state_; }
    void setPen(Pen pen) { state_.pen = pen; }
    void setBrush(Brush brush) { state_.brush = brush; }
    void setFont(SurfaceFont font) { state_.font = font; }
    void setBackgroundMode(BackgroundMode mode) { state_.backgroundMode = mode; }
    void setBackgroundColour(Rgb colour) { state_.backgroundColour = colour; }
    void setTextColour(Rgb colour) { state_.textColour = colour; }
    void setLineMode(LineMode mode) { state_.lineMode = mode; }
    void setClip(std::optional<SurfaceRect> clip) { state_.clip = clip; }
    void setBrushOrigin(SurfacePoint origin) { state_.brushOrigin = origin; }
    void setLineWeight(int weight) { state_.lineWeight = weight < 1 ? 1 : weight; }

    void saveState() { saved_.push_back(state_); }
    // Every restore pairs with a save; a build with assertions stops at one
    // that does not, any other build does nothing.
    void restoreState()
    {
        assert(!saved_.empty() && "restoreState without a saveState");
        if (saved_.empty()) return;
        state_ = saved_.back();
        saved_.pop_back();
    }

protected:
    // The line from a to b without b.
    virtual void drawLine(SurfacePoint a, SurfacePoint b) = 0;

private:
    DrawingState state_;
    std::vector<DrawingState> saved_;
    SurfacePoint position_;
};

// Saves the drawing state and puts it back at the end of a scope.
class SavedDrawingState {
public:
    explicit SavedDrawingState(PlotSurface& surface) : surface_(surface) { surface_.saveState(); }
    ~SavedDrawingState() { surface_.restoreState(); }
    SavedDrawingState(const SavedDrawingState&) = delete;
    SavedDrawingState& operator=(const SavedDrawingState&) = delete;

private:
    PlotSurface& surface_;
};

// The surface of the current drawing context. Until one is installed it is a
// surface that keeps nothing.
PlotSurface& currentSurface();
// Installs a surface (not owned) in the current drawing context; null puts
// the empty one back.
void setCurrentSurface(PlotSurface* surface);

// Installs a surface in the current drawing context for the lifetime of the
// object and puts back the one that was there before.
class ScopedSurface {
public:
    explicit ScopedSurface(PlotSurface& surface);
    ~ScopedSurface();
    ScopedSurface(const ScopedSurface&) = delete;
    ScopedSurface& operator=(const ScopedSurface&) = delete;

private:
    PlotSurface* previous_;
};

// The lines drawText draws: the whole text with kTextSingleLine, otherwise
// the pieces between '\n's.
std::vector<std::string_view> textLines(std::string_view text, unsigned flags);

// The text as a surface shows it: on the symbol face every "p" is the letter
// pi, in UTF-8.
std::string shownText(std::string_view text, FontFace face);

}  // namespace curvessa
