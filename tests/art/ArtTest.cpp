// The wizard's pictures: each one is in the resources, under the name and at the size the
// window lays it out with, without any resource initialisation call; the backgrounds stay
// light wherever the panels put text on them.
#include "art/Art.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRect>
#include <gtest/gtest.h>

#include <cmath>

namespace talvena {
namespace {

struct Picture {
    const char* name;
    int width, height;
    bool twin;        // an "@2x" picture lies beside it
    bool transparent; // its corners are see-through (icons drawn on any background)
};

const Picture kPictures[] = {
    {"talvena.png", 256, 256, false, true},
    {"logo.ppm", 152, 403, true, false},
    {"background1.ppm", 634, 405, false, false},
    {"background9.ppm", 634, 405, false, false},
    {"save.png", 48, 48, false, true},
    {"test.png", 48, 48, false, true},
    {"bold.png", 16, 16, true, true},
    {"italic.png", 16, 16, true, true},
    {"align-left.png", 16, 16, true, true},
    {"align-center.png", 16, 16, true, true},
    {"align-right.png", 16, 16, true, true},
    {"size-up.png", 16, 16, true, true},
    {"size-down.png", 16, 16, true, true},
    {"color.png", 16, 16, true, true},
    {"folder-closed.png", 16, 16, true, true},
    {"folder-open.png", 16, 16, true, true},
    {"model.png", 16, 16, true, true},
    {"folder-large.png", 82, 76, false, true},
};

QString Resource(const QString& name) {
    return QStringLiteral(":/art/") + name;
}

QString Twin(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return name.left(dot) + QStringLiteral("@2x") + name.mid(dot);
}

TEST(Art, EveryPictureIsEmbeddedAtTheSizeTheWindowUses) {
    for (const Picture& picture : kPictures) {
        SCOPED_TRACE(picture.name);
        const QString name = QString::fromLatin1(picture.name);
        const QImage image(Resource(name));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(picture.width, picture.height));
        const QImage twin(Resource(Twin(name)));
        if (picture.twin) {
            ASSERT_FALSE(twin.isNull());
            EXPECT_EQ(twin.size(), QSize(2 * picture.width, 2 * picture.height));
        } else {
            EXPECT_TRUE(twin.isNull());
        }
        if (picture.transparent) {
            ASSERT_TRUE(image.hasAlphaChannel());
            EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
            EXPECT_EQ(image.pixelColor(image.width() - 1, 0).alpha(), 0);
        } else {
            EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32).pixelColor(0, 0).alpha(), 255);
        }
    }
}

TEST(Art, WindowsIconHoldsTheFourStandardSizes) {
    QImageReader reader(Resource(QStringLiteral("talvena.ico")), "ico");
    ASSERT_EQ(reader.imageCount(), 4);
    const int sizes[] = {16, 32, 48, 256};
    for (int i = 0; i < 4; ++i) {
        const int size = sizes[i];
        SCOPED_TRACE(size);
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), QSize(size, size));
        // Transparent corners, an opaque middle: the icon's alpha survived the file format.
        EXPECT_EQ(image.pixelColor(0, size - 1).alpha(), 0);
        EXPECT_EQ(image.pixelColor(size / 2, size / 2).alpha(), 255);
    }
}

TEST(Art, TheDesktopHasBothIconsInEveryLauncherSize) {
    const QString theme = QStringLiteral(TALVENA_SOURCE_DIR "/packaging/icons/hicolor/");
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        for (const char* icon :
             {"apps/it.orvanti.Talvena.png", "mimetypes/application-x-talvena-project.png"}) {
            const QString file =
                theme + QStringLiteral("%1x%1/").arg(size) + QString::fromLatin1(icon);
            SCOPED_TRACE(file.toStdString());
            const QImage image(file);
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), QSize(size, size));
            ASSERT_TRUE(image.hasAlphaChannel());
            EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
            EXPECT_EQ(image.pixelColor(size / 2, size / 2).alpha(), 255);
        }
    }
    // The launcher shows the window's own icon.
    EXPECT_EQ(QImage(theme + QStringLiteral("256x256/apps/it.orvanti.Talvena.png")),
              QImage(Resource(QStringLiteral("talvena.png"))));
}

// WCAG contrast of a text colour on a background colour.
double Luminance(const QColor& c) {
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double Contrast(const QColor& text, const QColor& background) {
    const double a = Luminance(text), b = Luminance(background);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The lowest contrast of a text colour over every pixel of an area of a picture.
double WorstContrast(const QImage& image, const QRect& area, const QColor& text) {
    double worst = 21;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            worst = std::min(worst, Contrast(text, image.pixelColor(x, y)));
    return worst;
}

TEST(Art, TextStaysReadableOnTheBackgrounds) {
    // Black and the dark blue of the welcome texts, on every pixel where a panel may write:
    // from the left margin of the panels without the logo to the right edge, down to the
    // button strip. The publishing panel keeps its picture in the column right of its fields.
    const QColor black(0, 0, 0), darkBlue(0, 0, 128);
    struct Case {
        const char* name;
        QRect text;
    } cases[] = {
        {"background1.ppm", QRect(24, 0, 610, 405)},
        {"background9.ppm", QRect(24, 0, 536, 405)},
        {"background9.ppm", QRect(24, 0, 610, 130)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image(Resource(QString::fromLatin1(c.name)));
        ASSERT_FALSE(image.isNull());
        EXPECT_GE(WorstContrast(image, c.text, black), 15.0);
        EXPECT_GE(WorstContrast(image, c.text, darkBlue), 10.0);
    }
}

// The opaque pictures are read by a short path of our own, which must give what Qt's own reader
// gives for every pixel.
TEST(Art, ArtPixmapReadsEachPictureAsQtsOwnReaderDoes) {
    for (const Picture& picture : kPictures) {
        SCOPED_TRACE(picture.name);
        const QString name = QString::fromLatin1(picture.name);
        const QImage byQt = QImage(Resource(name)).convertToFormat(QImage::Format_ARGB32);
        const QImage byUs = ArtPixmap(name, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(byQt.isNull());
        EXPECT_EQ(byUs, byQt);
    }
}

TEST(Art, ArtPixmapTakesTheDenseTwinOnHighDensityScreens) {
    const QPixmap normal = ArtPixmap(QStringLiteral("logo.ppm"), 1.0);
    EXPECT_EQ(normal.size(), QSize(152, 403));
    const QPixmap dense = ArtPixmap(QStringLiteral("logo.ppm"), 2.0);
    EXPECT_EQ(dense.size(), QSize(304, 806));
    EXPECT_EQ(dense.deviceIndependentSize().toSize(), QSize(152, 403));
    // Without a twin the normal picture serves every screen.
    EXPECT_EQ(ArtPixmap(QStringLiteral("save.png"), 2.0).size(), QSize(48, 48));
    EXPECT_TRUE(ArtPixmap(QStringLiteral("missing.png"), 1.0).isNull());
}

} // namespace
} // namespace talvena
