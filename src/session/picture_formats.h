#pragma once
// The formats a picture of the graphs is saved in, one row each: what the
// window's Export Picture offers and what the batch mode's --export takes.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace curvessa {

enum class PictureFormat { Png, Svg, Pdf };

struct PictureFormatRow {
    PictureFormat format;
    std::string_view suffix;  // the file name's extension, without the dot
    std::string_view name;    // what the file dialog calls it
};

inline constexpr std::array<PictureFormatRow, 3> kPictureFormats{{
    {PictureFormat::Png, "png", "PNG picture"},
    {PictureFormat::Svg, "svg", "SVG vector picture"},
    {PictureFormat::Pdf, "pdf", "PDF vector picture"},
}};

const PictureFormatRow& pictureFormatRow(PictureFormat format);

// The format a file name's extension names, in any case; nothing for a name
// without one of the extensions.
std::optional<PictureFormat> pictureFormatOf(std::string_view path);

// ".png, .svg or .pdf", for messages.
std::string pictureSuffixList();

}  // namespace curvessa
