// The peer of the picture benchmarks (picture_export.sh): zlib compressing
// the pixels of a picture as they lie in memory, 32 bits each, at zlib's
// default level. Prints the CPU seconds of the compression alone, the best
// of the runs asked for, and the compressed size.
//   curvessa_zlib_peer picture.png|.ppm [runs]

#include <QImage>
#include <QImageReader>
#include <QString>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s picture [runs]\n", argv[0]);
        return 2;
    }
    // A printed page at 600 dpi is larger than Qt reads unless told.
    QImageReader::setAllocationLimit(0);
    const QImage image = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    const auto size = static_cast<uLong>(image.sizeInBytes());
    std::vector<Bytef> out(compressBound(size));
    double best = 1e300;
    uLongf written = 0;
    for (int i = 0; i < runs; ++i) {
        written = static_cast<uLongf>(out.size());
        const std::clock_t start = std::clock();
        if (compress2(out.data(), &written, image.constBits(), size, Z_DEFAULT_COMPRESSION) != Z_OK) return 1;
        best = std::min(best, double(std::clock() - start) / CLOCKS_PER_SEC);
    }
    std::printf("%.4f %lu\n", best, static_cast<unsigned long>(written));
    return 0;
}
