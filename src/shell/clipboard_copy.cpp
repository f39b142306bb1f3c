#include "shell/clipboard_copy.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>
#include <optional>

#include "platform/string_ids.h"
#include "platform/user_interface.h"
#include "session/graphs_copy.h"
#include "surface/graphs_picture.h"

namespace curvessa {
namespace {

// The wait cursor while it lives.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The picture a copy puts on the clipboard; nothing when it could not be made.
std::unique_ptr<QMimeData> graphsData(int argument)
{
    auto data = std::make_unique<QMimeData>();
    if (argument & kCopyBitmap) {
        std::optional<QImage> image = graphsBitmap(argument);
        if (!image) return nullptr;
        data->setImageData(*image);
    } else {
        // The vector picture, and the same drawing as pixels beside it for
        // the programs that paste no SVG.
        std::optional<QByteArray> svg = graphsSvg(argument, QString());
        if (!svg) return nullptr;
        std::optional<QImage> image = graphsBitmap(argument);
        if (!image) return nullptr;
        data->setData(QStringLiteral("image/svg+xml"), *svg);
        data->setImageData(*image);
    }
    return data;
}

void putText(const std::optional<std::string>& text)
{
    if (text) QGuiApplication::clipboard()->setText(QString::fromStdString(*text));
}

}  // namespace

void copyGraphs(int argument)
{
    const bool bitmap = (argument & kCopyBitmap) != 0;
    const WaitCursor wait;
    ShowStatusString(bitmap ? kCopyingBitmap : kCopyingMetafile);
    std::unique_ptr<QMimeData> data = graphsData(argument);
    if (!data) return;
    QGuiApplication::clipboard()->setMimeData(data.release());
    ShowStatusString(bitmap ? kCopyingBitmapDone : kCopyingMetafileDone);
}

void copyTables(const std::vector<std::string>& printoutLines) { putText(printoutText(printoutLines)); }

void copyEquations(int selection) { putText(equationsText(selection)); }

}  // namespace curvessa
