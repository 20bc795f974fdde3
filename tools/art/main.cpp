// Draws the pictures of the wizard (window icon, logo strip, panel backgrounds, button, toolbar
// and tree pictures) into the folder of the art resources, where the build embeds them, and the
// icons that an installed copy gives the desktop (the program's and its project files', in the
// launcher's sizes) into an icon theme folder laid out as the install copies it.
//
//   talvena-draw-art ART_FOLDER ICON_FOLDER
//
// Every picture is painted from vector shapes with Liberation Sans for its letters, so running
// it again gives the same pictures.
#include "IcoFile.h"
#include "Pictures.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>

#include <cstdio>

using namespace talvena::art;

namespace {

enum class Alpha { Keep, Opaque };

// The file of a picture: an opaque one as PPM, which the resources compress and which reads
// several times faster than PNG (the logo and the welcome background are read while the
// program starts); one that is see-through in places as PNG.
QString FileName(const QString& stem, Alpha alpha) {
    return stem + (alpha == Alpha::Opaque ? QStringLiteral(".ppm") : QStringLiteral(".png"));
}

bool Save(const QDir& folder, const QString& stem, const QImage& image, Alpha alpha = Alpha::Keep) {
    const QString name = FileName(stem, alpha);
    const QImage out = image.convertToFormat(alpha == Alpha::Opaque ? QImage::Format_RGB32
                                                                    : QImage::Format_ARGB32);
    if (out.save(folder.filePath(name), alpha == Alpha::Opaque ? "PPM" : "PNG")) return true;
    std::fprintf(stderr, "%s: impossibile scrivere l'immagine\n",
                 qPrintable(folder.filePath(name)));
    return false;
}

// Saves the picture and its twice-as-dense twin "stem@2x".
template <typename Draw>
bool SaveBoth(const QDir& folder, const QString& stem, Draw draw, Alpha alpha = Alpha::Keep) {
    return Save(folder, stem, draw(1.0), alpha) &&
           Save(folder, stem + QStringLiteral("@2x"), draw(2.0), alpha);
}

// The sizes of the freedesktop "hicolor" theme that launchers and file managers ask for.
constexpr int kThemeSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

bool SaveThemeIcons(const QDir& theme) {
    for (int size : kThemeSizes) {
        const QString folder = QStringLiteral("hicolor/%1x%1").arg(size);
        const QString apps = folder + QStringLiteral("/apps"),
                      types = folder + QStringLiteral("/mimetypes");
        if (!theme.mkpath(apps) || !theme.mkpath(types) ||
            !Save(QDir(theme.filePath(apps)), QStringLiteral("it.orvanti.Talvena"),
                  DrawIcon(size)) ||
            !Save(QDir(theme.filePath(types)), QStringLiteral("application-x-talvena-project"),
                  DrawProjectIcon(size)))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "Uso: talvena-draw-art CARTELLA_IMMAGINI CARTELLA_ICONE\n");
        return 2;
    }
    const QString family = QFontInfo(QFont(QStringLiteral("Liberation Sans"))).family();
    if (family != QStringLiteral("Liberation Sans")) {
        std::fprintf(stderr, "Manca il carattere Liberation Sans (pacchetto fonts-liberation).\n");
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));

    bool ok = Save(folder, QStringLiteral("talvena"), DrawIcon(256));
    QFile ico(folder.filePath(QStringLiteral("talvena.ico")));
    ok = ok && ico.open(QIODevice::WriteOnly) &&
         ico.write(IcoFileBytes({DrawIcon(16), DrawIcon(32), DrawIcon(48), DrawIcon(256)})) > 0;
    ico.close();
    ok = ok &&
         SaveBoth(
             folder, QStringLiteral("logo"), [](qreal s) { return DrawLogo(s); }, Alpha::Opaque);
    ok = ok && Save(folder, QStringLiteral("background1"), DrawBackground(false), Alpha::Opaque);
    ok = ok && Save(folder, QStringLiteral("background9"), DrawBackground(true), Alpha::Opaque);
    ok = ok && Save(folder, QStringLiteral("save"), DrawSaveButton());
    ok = ok && Save(folder, QStringLiteral("test"), DrawTryButton());
    for (const char* stem : {"bold", "italic", "align-left", "align-center", "align-right",
                             "size-up", "size-down", "color"}) {
        const QString name = QString::fromLatin1(stem);
        ok = ok && SaveBoth(folder, name, [&](qreal s) { return DrawToolbarIcon(name, s); });
    }
    for (const char* stem : {"folder-closed", "folder-open", "model"}) {
        const QString name = QString::fromLatin1(stem);
        ok = ok && SaveBoth(folder, name, [&](qreal s) { return DrawTreeIcon(name, s); });
    }
    ok = ok && Save(folder, QStringLiteral("folder-large"), DrawLargeFolder());
    ok = ok && SaveThemeIcons(QDir(QString::fromLocal8Bit(argv[2])));
    if (!ok) {
        std::fprintf(stderr, "impossibile scrivere le immagini\n");
        return 1;
    }
    return 0;
}
