#include "art/Art.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QImage>
#include <QResource>

namespace talvena {
namespace {

// The pixels of a binary PPM as tools/art writes it ("P6", the width, the height, 255, then
// three bytes a pixel), read where they lie: the image holds no copy, so `bytes` must outlive
// it. A null image for anything else. The logo and the welcome panel's background are read
// while the program starts, and a general reader spends several times as long on them.
QImage PixelsOfPpm(QByteArrayView bytes) {
    qsizetype at = 2;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    const auto number = [&]() -> int {
        while (at < bytes.size() && blank(bytes[at]))
            ++at;
        int value = 0;
        const qsizetype start = at;
        while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9' && at - start < 6)
            value = value * 10 + (bytes[at++] - '0');
        return at > start ? value : -1;
    };
    if (!bytes.startsWith("P6")) return {};
    const int width = number(), height = number(), maximum = number();
    // One blank ends the header; a comment or a deeper colour is left to the general reader.
    if (width <= 0 || height <= 0 || maximum != 255 || at >= bytes.size() || !blank(bytes[at]))
        return {};
    ++at;
    const qsizetype row = qsizetype(width) * 3;
    if (bytes.size() - at < row * height) return {};
    return QImage(reinterpret_cast<const uchar*>(bytes.data()) + at, width, height, row,
                  QImage::Format_RGB888);
}

QPixmap Picture(const QString& path) {
    const QResource resource(path);
    if (!resource.isValid()) return {};
    // An uncompressed resource is read where it lies, without a copy.
    QByteArray unpacked;
    QByteArrayView bytes(reinterpret_cast<const char*>(resource.data()), resource.size());
    if (resource.compressionAlgorithm() != QResource::NoCompression) {
        unpacked = resource.uncompressedData();
        bytes = unpacked;
    }
    // The screen's own copy is made in one pass, while the bytes are still there.
    if (const QImage pixels = PixelsOfPpm(bytes); !pixels.isNull())
        return QPixmap::fromImage(pixels);
    return QPixmap::fromImage(QImage::fromData(bytes));
}

} // namespace

QPixmap ArtPixmap(const QString& fileName, qreal devicePixelRatio) {
    const QString path = QStringLiteral(":/art/") + fileName;
    if (devicePixelRatio > 1.0) {
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        const QString twin = path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
        if (QFile::exists(twin)) {
            QPixmap dense = Picture(twin);
            dense.setDevicePixelRatio(2.0);
            return dense;
        }
    }
    return Picture(path);
}

} // namespace talvena
