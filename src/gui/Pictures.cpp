#include "gui/Pictures.h"

#include <QFile>

namespace talvena {

QPixmap ArtPicture(const QString& name) {
    return QPixmap(QStringLiteral(":/art/") + name);
}

QIcon ArtIcon(const QString& name) {
    // From the file, so that a sharper "@2x" drawing serves scaled screens.
    const QString path = QStringLiteral(":/art/") + name;
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

} // namespace talvena
