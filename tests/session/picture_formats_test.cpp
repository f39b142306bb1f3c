// The picture formats a file name chooses.

#include "session/picture_formats.h"

#include <gtest/gtest.h>

namespace curvessa {
namespace {

TEST(PictureFormats, TheExtensionOfTheFileNameChooses)
{
    const std::pair<const char*, std::optional<PictureFormat>> cases[] = {
        {"graphs.png", PictureFormat::Png},
        {"/tmp/week 1/graphs.SVG", PictureFormat::Svg},
        {"a.b.Pdf", PictureFormat::Pdf},
        {".pdf", PictureFormat::Pdf},
        {"graphs.pdf.bak", std::nullopt},
        {"graphs.pn", std::nullopt},
        {"graphs", std::nullopt},
        {"graphs.", std::nullopt},
        {"folder.png/graphs", std::nullopt},
        {"", std::nullopt},
    };
    // Only what follows the last dot of the file name counts, in either case: graphs.pdf.bak has
    // no format, and neither has a file whose folder is called folder.png.
    for (const auto& [path, format] : cases) EXPECT_EQ(pictureFormatOf(path), format) << path;
}

TEST(PictureFormats, EachFormatHasOneRow)
{
    EXPECT_EQ(pictureSuffixList(), ".png, .svg or .pdf");
    for (const PictureFormatRow& row : kPictureFormats) {
        // Comparing addresses demands the table's own row, not an equal copy, and fails if two
        // rows share a format.
        EXPECT_EQ(&pictureFormatRow(row.format), &row);
        EXPECT_EQ(pictureFormatOf("x." + std::string(row.suffix)), row.format);
    }
}

}  // namespace
}  // namespace curvessa
