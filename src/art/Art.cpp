#include "art/Art.h"

#include <QFile>

namespace talvena {

QPixmap ArtPixmap(const QString& fileName, qreal devicePixelRatio) {
    const QString path = QStringLiteral(":/art/") + fileName;
    if (devicePixelRatio > 1.0) {
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        const QString twin = path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
        if (QFile::exists(twin)) {
            QPixmap dense(twin);
            dense.setDevicePixelRatio(2.0);
            return dense;
        }
    }
    return QPixmap(path);
}

} // namespace talvena
