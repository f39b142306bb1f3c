#pragma once
// Reading back what the vector surface wrote: the texts with the clip
// rectangle each lies under, and the picture as rsvg-convert paints it.

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QXmlStreamReader>

#include <map>
#include <optional>
#include <vector>

#include "grid/plot_surface.h"

namespace curvessa {

struct SvgText {
    QString text;
    std::optional<SurfaceRect> clip;  // the rectangle of the group it lies in
};

struct SvgReading {
    std::vector<SvgText> texts;
    int images = 0;  // embedded bitmaps
    QString error;   // empty for well-formed XML
};

inline SvgReading readSvg(const QByteArray& document)
{
    SvgReading reading;
    QXmlStreamReader xml(document);
    std::map<QString, SurfaceRect> clipRects;
    QString clipId;
    std::vector<std::optional<SurfaceRect>> groups;  // one entry per open <g>
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("g")) groups.pop_back();
        if (!xml.isStartElement()) continue;
        const auto attributes = xml.attributes();
        const auto name = xml.name();
        if (name == QLatin1String("clipPath")) clipId = attributes.value(QLatin1String("id")).toString();
        if (name == QLatin1String("rect") && !clipId.isEmpty()) {
            auto value = [&](const char* key) { return attributes.value(QLatin1String(key)).toInt(); };
            clipRects[clipId] = {value("x"), value("y"), value("x") + value("width"), value("y") + value("height")};
            clipId.clear();
        }
        if (name == QLatin1String("g")) {
            QString ref = attributes.value(QLatin1String("clip-path")).toString();
            ref = ref.mid(5, ref.size() - 6);  // url(#id)
            const auto known = clipRects.find(ref);
            groups.push_back(known == clipRects.end() ? std::nullopt : std::optional(known->second));
        }
        if (name == QLatin1String("image")) ++reading.images;
        if (name == QLatin1String("text")) {
            const std::optional<SurfaceRect> clip = groups.empty() ? std::nullopt : groups.back();
            reading.texts.push_back({xml.readElementText(), clip});
        }
    }
    if (xml.hasError()) reading.error = xml.errorString();
    return reading;
}

// The picture as rsvg-convert paints it; a null image when it cannot.
inline QImage rasteriseSvg(const QByteArray& document)
{
    QProcess rsvg;
    rsvg.start(QStringLiteral("rsvg-convert"), {QStringLiteral("--format=png")});
    if (!rsvg.waitForStarted()) return {};
    rsvg.write(document);
    rsvg.closeWriteChannel();
    if (!rsvg.waitForFinished(60000) || rsvg.exitCode() != 0) return {};
    return QImage::fromData(rsvg.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

}  // namespace curvessa
