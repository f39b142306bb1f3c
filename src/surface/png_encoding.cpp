/*
 * Turns a 32-bit image into PNG bytes while keeping two unpacked rows at a time. encodeRgb32Png
 * unpacks a row, filters it against the one above and feeds it to a single zlib stream that runs
 * through the whole picture. Once that stream has finished, the signature, header, optional
 * resolution, data and end chunks are laid out in the order PNG requires. A zlib error gives an
 * empty array, not a partial picture.
 */
#include "surface/png_encoding.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace curvessa {
namespace {

// PNG's row filters (RFC 2083, 6.1).
constexpr std::uint8_t kFilterSub = 1;
constexpr std::uint8_t kFilterUp = 2;

void appendBigEndian(QByteArray& out, std::uint32_t value)
{
    // Shifting gives the most significant byte first whatever the machine's own byte order: 300
    // becomes 00 00 01 2C.
    const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    out.append(bytes, 4);
}

void appendChunk(QByteArray& out, const char type[4], const char* data, std::size_t size)
{
    // The length counts the data alone, while the checksum at the end covers the type and the
    // data.
    appendBigEndian(out, static_cast<std::uint32_t>(size));
    const qsizetype start = out.size();
    out.append(type, 4);
    if (size > 0) out.append(data, static_cast<qsizetype>(size));
    // Fetched after the appends, because appending may move the array's memory.
    const auto* typed = reinterpret_cast<const Bytef*>(out.constData() + start);
    appendBigEndian(out, static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), typed, static_cast<uInt>(size + 4))));
}

// The row as 8-bit RGB.
void rgbRow(const QRgb* pixels, int width, std::uint8_t* rgb)
{
    for (int x = 0; x < width; ++x, rgb += 3) {
        // A QRgb is 0xAARRGGBB, so the casts drop what lies above the wanted byte: 0xFF102030
        // gives 10, 20, 30.
        const QRgb p = pixels[x];
        rgb[0] = static_cast<std::uint8_t>(p >> 16);
        rgb[1] = static_cast<std::uint8_t>(p >> 8);
        rgb[2] = static_cast<std::uint8_t>(p);
    }
}

// The filtered row, its filter byte first. A row the same as the one above
// becomes zeros under Up; any other takes Sub, which makes runs of one
// colour zeros. Both leave deflate long runs of equal bytes to find.
void filterRow(const std::uint8_t* row, const std::uint8_t* above, std::size_t size, std::uint8_t* out)
{
    if (above && std::memcmp(row, above, size) == 0) {
        out[0] = kFilterUp;
        std::fill(out + 1, out + 1 + size, std::uint8_t{0});
        return;
    }
    out[0] = kFilterSub;
    // The first pixel has no left neighbour and is stored as it is. Later bytes become the
    // difference from the same channel one pixel back, modulo 256: 10 after 250 is stored as 16.
    const std::size_t lead = std::min<std::size_t>(3, size);
    std::copy(row, row + lead, out + 1);
    for (std::size_t i = lead; i < size; ++i) out[1 + i] = static_cast<std::uint8_t>(row[i] - row[i - 3]);
}

// Feeds input to the stream, appending what comes out; false on an error.
bool deflateInto(z_stream& stream, const std::uint8_t* input, std::size_t size, int flush, QByteArray& out)
{
    std::array<std::uint8_t, 1 << 16> buffer;
    stream.next_in = const_cast<Bytef*>(input);
    stream.avail_in = static_cast<uInt>(size);
    // A completely filled buffer may mean that more output is waiting, so the loop runs until some
    // room is left over.
    do {
        stream.next_out = buffer.data();
        stream.avail_out = static_cast<uInt>(buffer.size());
        // Z_BUF_ERROR is let through: it arises when the previous pass filled the buffer exactly
        // and nothing remained to be written.
        if (deflate(&stream, flush) == Z_STREAM_ERROR) return false;
        out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<qsizetype>(buffer.size() - stream.avail_out));
    } while (stream.avail_out == 0);
    return stream.avail_in == 0;
}

}  // namespace

QByteArray encodeRgb32Png(const QImage& image)
{
    if (image.isNull() || image.format() != QImage::Format_RGB32) return {};
    const int width = image.width();
    const int height = image.height();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;

    z_stream stream{};
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK) return {};
    QByteArray idat;
    // The two rows take turns by the parity of y, so the row above is still there unfiltered when
    // the next one is compared with it.
    std::vector<std::uint8_t> rows[2] = {std::vector<std::uint8_t>(rowBytes), std::vector<std::uint8_t>(rowBytes)};
    std::vector<std::uint8_t> filtered(rowBytes + 1);
    bool ok = true;
    for (int y = 0; y < height && ok; ++y) {
        std::vector<std::uint8_t>& row = rows[y & 1];
        rgbRow(reinterpret_cast<const QRgb*>(image.constScanLine(y)), width, row.data());
        filterRow(row.data(), y > 0 ? rows[(y - 1) & 1].data() : nullptr, rowBytes, filtered.data());
        ok = deflateInto(stream, filtered.data(), filtered.size(), Z_NO_FLUSH, idat);
    }
    // Finishing flushes what zlib still holds. After an earlier error it is skipped, but
    // deflateEnd still runs and frees the stream.
    ok = ok && deflateInto(stream, nullptr, 0, Z_FINISH, idat);
    deflateEnd(&stream);
    if (!ok) return {};

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    // The length is given because the string holds zero bytes, at which a plain C string would
    // end.
    header.append("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, adaptive filters, not interlaced
    appendChunk(png, "IHDR", header.constData(), static_cast<std::size_t>(header.size()));
    // PNG wants this chunk ahead of the image data.
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        QByteArray physical;
        appendBigEndian(physical, static_cast<std::uint32_t>(image.dotsPerMeterX()));
        appendBigEndian(physical, static_cast<std::uint32_t>(image.dotsPerMeterY()));
        physical.append('\x01');  // per metre
        appendChunk(png, "pHYs", physical.constData(), static_cast<std::size_t>(physical.size()));
    }
    // The stream in chunks of at most a megabyte, well within a chunk's limit.
    constexpr qsizetype kIdatSize = 1 << 20;
    // The cuts may fall anywhere, as readers join the data again: 2500000 bytes make two chunks of
    // 1048576 and one of 402848.
    for (qsizetype at = 0; at < idat.size(); at += kIdatSize)
        appendChunk(png, "IDAT", idat.constData() + at, static_cast<std::size_t>(std::min(kIdatSize, idat.size() - at)));
    appendChunk(png, "IEND", nullptr, 0);
    return png;
}

}  // namespace curvessa
