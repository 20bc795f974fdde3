#include "gui/Pictures.h"

#include "art/Art.h"

#include <QFile>
#include <QGuiApplication>

namespace talvena {

QPixmap ArtPicture(const QString& name) {
    return ArtPixmap(name, qApp ? qApp->devicePixelRatio() : 1.0);
}

QIcon ArtIcon(const QString& name) {
    // From the file, so that the sharper "@2x" drawing serves scaled screens.
    const QString path = QStringLiteral(":/art/") + name;
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

} // namespace talvena
