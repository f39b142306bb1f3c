/*
 * Finds a picture format by its value or by a file name's extension, and joins the extensions for
 * messages, all from the table kPictureFormats.
 */
#include "session/picture_formats.h"

#include <algorithm>
#include <cctype>

namespace curvessa {

const PictureFormatRow& pictureFormatRow(PictureFormat format)
{
    for (const PictureFormatRow& row : kPictureFormats)
        if (row.format == format) return row;
    // A value without a row gets the first one, PNG.
    return kPictureFormats.front();
}

std::optional<PictureFormat> pictureFormatOf(std::string_view path)
{
    const std::size_t slash = path.find_last_of('/');
    // Only the part after the last slash counts, so the dot in "plots.svg/graph" names no format.
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view suffix = name.substr(dot + 1);
    for (const PictureFormatRow& row : kPictureFormats)
        if (std::ranges::equal(suffix, row.suffix, [](char a, char b) {
                // Only the path's side is lowered, so the table's suffixes must be lower case. The
                // cast keeps negative chars away from tolower.
                return std::tolower(static_cast<unsigned char>(a)) == b;
            }))
            return row.format;
    return std::nullopt;
}

std::string pictureSuffixList()
{
    std::string list;
    for (std::size_t i = 0; i < kPictureFormats.size(); ++i) {
        // The last suffix is joined with " or ", earlier ones with a comma.
        if (i > 0) list += i + 1 == kPictureFormats.size() ? " or " : ", ";
        list += '.';
        list += kPictureFormats[i].suffix;
    }
    return list;
}

}  // namespace curvessa
