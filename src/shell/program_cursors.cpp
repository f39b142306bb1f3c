/*
 * Turns character art into mouse cursors: programCursor() looks the name up in a table and paints
 * the matching entry into a new pixmap on each call.
 */
#include "shell/program_cursors.h"

#include <QBitmap>
#include <QImage>
#include <QPixmap>

namespace curvessa {
namespace {

constexpr int kCursorSide = 17;

struct CursorArt {
    const char* name;
    int hotX;
    int hotY;
    // Each row needs at least kCursorSide characters, since cursorPixmap() reads that many without
    // looking for the end.
    const char* rows[kCursorSide];
};

constexpr CursorArt kCursors[] = {
#include "cursors.inc"
};

QPixmap cursorPixmap(const CursorArt& art)
{
    QImage image(kCursorSide, kCursorSide, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < kCursorSide; ++y) {
        for (int x = 0; x < kCursorSide; ++x) {
            const char c = art.rows[y][x];
            // Any character other than X and o leaves the pixel transparent.
            if (c == 'X') image.setPixel(x, y, qRgb(0, 0, 0));
            if (c == 'o') image.setPixel(x, y, qRgb(255, 255, 255));
        }
    }
    return QPixmap::fromImage(image);
}

}  // namespace

QCursor programCursor(std::string_view name)
{
    for (const CursorArt& art : kCursors)
        if (name == art.name) return QCursor(cursorPixmap(art), art.hotX, art.hotY);
    return QCursor(Qt::ArrowCursor);
}

}  // namespace curvessa
