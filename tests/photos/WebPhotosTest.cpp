// The pictures of a generated site through the real photo plugin: web copies of large
// photographs, upright and light; the location and the maker's notes gone from every copy; small
// pictures, GIF animations and damaged files published as they are; pages that do not change.
#include "PhotoFixtures.h"
#include "generator/GeneratorFixture.h"
#include "generator/PhotoPlugin.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

namespace talvena::test {
namespace {

class WebPhotosTest : public GeneratorTest {
protected:
    void SetUp() override {
        GeneratorTest::SetUp();
        ASSERT_TRUE(plugin) << "the photo plugin at " TALVENA_PHOTO_PLUGIN " cannot be opened";
        WriteTemplate("Index.html", "<HTML>\r\n<HEAD>\r\n</HEAD>\r\n</HTML>\r\n");
        WriteTemplate("menu.htm", "<HTML>\r\n<HEAD>\r\n</HEAD>\r\n</HTML>\r\n");
        WriteTemplate("Page001.htm", "<HTML>\r\n<HEAD>\r\n</HEAD>\r\nPAGE_CONTENT\r\n</HTML>\r\n");
    }

    // One page of two-picture rows holding every picture, published under its own name.
    void PagesOf(const std::vector<std::pair<std::string, std::string>>& pictures) {
        std::vector<int> kinds(pictures.size() + pictures.size() % 2, 0);
        classPage& page = AddPage("Foto", kinds.size() <= 2 ? 3 : kinds.size() <= 4 ? 5 : 9, kinds);
        site.SetTotalPages(1);
        int i = 1;
        for (const auto& [name, bytes] : pictures) {
            WriteHostFile("D:\\Foto\\" + name, bytes);
            page.Object.Item(i++).SetInfo("D:\\Foto\\" + name);
        }
    }

    bool Generate(const PhotoOptions& options, const std::string& folder = "C:\\Sito") {
        site.SetExportDir(folder);
        return SiteExport(site, options, plugin.get()).Export();
    }

    std::string Published(const std::string& name, const std::string& folder = "C:\\Sito") {
        return ReadHostFile(folder + "\\images\\" + name);
    }

    std::unique_ptr<PhotoPlugin> plugin = PhotoPlugin::Open(TALVENA_PHOTO_PLUGIN);
};

TEST_F(WebPhotosTest, APhonePhotoBecomesAnUprightLightCopyWithoutItsLocation) {
    const std::string original = WithMetadata(PhotoJpeg(4000, 3000), PhoneTags(6));
    ASSERT_TRUE(HasLocation(original));
    ASSERT_GT(original.size(), 1000u * 1000u);
    PagesOf({{"Mare.JPG", original}});
    ASSERT_TRUE(Generate({}));

    const std::string copy = Published("mare.jpg");
    ASSERT_FALSE(copy.empty());
    const Decoded size = SizeOf(copy);
    ASSERT_TRUE(size.ok);
    EXPECT_EQ(size.width, 1200);
    EXPECT_EQ(size.height, 1600);
    // Stored sideways with the red corner top left, shown turned a quarter clockwise: upright,
    // the corner is top right, in the pixels themselves.
    EXPECT_TRUE(IsRedAt(copy, 1190, 10));
    EXPECT_FALSE(IsRedAt(copy, 10, 10));
    EXPECT_FALSE(IsRedAt(copy, 1190, 1590));
    EXPECT_LT(copy.size(), 400u * 1000u);
    RecordProperty("original_bytes", int(original.size()));
    RecordProperty("copy_bytes", int(copy.size()));
    const auto tags = MetadataOf(copy);
    EXPECT_FALSE(HasLocation(copy));
    EXPECT_EQ(tags.count("Exif.Image.Orientation"), 0u);
    EXPECT_EQ(tags.count("Exif.Photo.MakerNote"), 0u);
    // What the photograph is keeps: when it was taken.
    EXPECT_EQ(tags.count("Exif.Photo.DateTimeOriginal"), 1u);
    EXPECT_EQ(ui.shown.size(), 0u);
}

TEST_F(WebPhotosTest, ASmallPhotoKeepsItsPixelsAndLosesItsLocation) {
    const std::string jpeg = WithMetadata(PhotoJpeg(800, 600), PhoneTags(1));
    const std::string png = WithMetadata(PhotoPng(300, 200), PhoneTags(1));
    PagesOf({{"piccola.jpg", jpeg}, {"icona.png", png}});
    for (const bool web : {true, false}) {
        SCOPED_TRACE(web ? "web copies" : "originals");
        const std::string folder = web ? "C:\\Web" : "C:\\Originali";
        ASSERT_TRUE(Generate({.webCopies = web}, folder));
        for (const auto& [name, original] : {std::pair{"piccola.jpg", jpeg}, {"icona.png", png}}) {
            const std::string copy = Published(name, folder);
            EXPECT_FALSE(HasLocation(copy)) << name;
            EXPECT_TRUE(SamePixels(copy, original)) << name;
            EXPECT_EQ(MetadataOf(copy).count("Exif.Photo.DateTimeOriginal"), 1u) << name;
            EXPECT_LE(copy.size(), original.size()) << name;
        }
    }
}

TEST_F(WebPhotosTest, PicturesWithNothingToChangeArePublishedByteForByte) {
    const std::string whole = PhotoJpeg(2400, 1800);
    const std::vector<std::pair<std::string, std::string>> pictures = {
        {"animazione.gif", AnimatedGif()},
        {"piccola.jpg", PhotoJpeg(640, 480)},
        {"piccola.png", PhotoPng(200, 150)},
        // Damaged: cut short, a page of text under a picture's name, nothing at all.
        {"troncata.jpg", whole.substr(0, whole.size() / 2)},
        {"testo.jpg", "Questa non è una foto.\r\n"},
        {"vuota.png", ""},
    };
    PagesOf(pictures);
    EXPECT_TRUE(Generate({}));
    for (const auto& [name, bytes] : pictures)
        EXPECT_EQ(Published(name), bytes) << name;
    EXPECT_EQ(ui.shown.size(), 0u);
}

TEST_F(WebPhotosTest, ALargePngStaysLossless) {
    const std::string png = PhotoPng(3200, 2000);
    PagesOf({{"grafico.png", png}});
    ASSERT_TRUE(Generate({}));
    const std::string copy = Published("grafico.png");
    const Decoded size = SizeOf(copy);
    EXPECT_EQ(size.width, 1600);
    EXPECT_EQ(size.height, 1000);
    EXPECT_EQ(copy.substr(1, 3), "PNG");
    EXPECT_TRUE(IsRedAt(copy, 10, 10));
}

TEST_F(WebPhotosTest, ThePagesAreTheSameWithWebCopiesOrWithout) {
    PagesOf({{"Mare.JPG", WithMetadata(PhotoJpeg(4000, 3000), PhoneTags(6))},
             {"icona.gif", TinyGif()}});
    ASSERT_TRUE(Generate({}, "C:\\Web"));
    ASSERT_TRUE(Generate({.webCopies = false, .removePrivateData = false}, "C:\\Originali"));
    auto web = FolderContents(Host("C:\\Web"));
    auto originals = FolderContents(Host("C:\\Originali"));
    EXPECT_NE(web.at("images/mare.jpg"), originals.at("images/mare.jpg"));
    web.erase("images/mare.jpg");
    originals.erase("images/mare.jpg");
    EXPECT_EQ(web, originals);
}

TEST_F(WebPhotosTest, TheChoicesOfTheUserAreFollowed) {
    const std::string original = WithMetadata(PhotoJpeg(4000, 3000), PhoneTags(6));
    PagesOf({{"mare.jpg", original}});

    // Originals: the pixels and the orientation as the camera stored them, the location gone.
    ASSERT_TRUE(Generate({.webCopies = false}, "C:\\Originali"));
    const std::string kept = Published("mare.jpg", "C:\\Originali");
    EXPECT_TRUE(SamePixels(kept, original));
    EXPECT_FALSE(HasLocation(kept));
    EXPECT_EQ(MetadataOf(kept).at("Exif.Image.Orientation"), "6");

    // Everything kept: the file itself.
    ASSERT_TRUE(Generate({.webCopies = false, .removePrivateData = false}, "C:\\Tutto"));
    EXPECT_EQ(Published("mare.jpg", "C:\\Tutto"), original);

    // A web copy that keeps the location: upright, so without its orientation tag.
    ASSERT_TRUE(Generate({.webCopies = true, .removePrivateData = false}, "C:\\Posizione"));
    const std::string located = Published("mare.jpg", "C:\\Posizione");
    EXPECT_EQ(SizeOf(located).height, 1600);
    EXPECT_TRUE(HasLocation(located));
    EXPECT_EQ(MetadataOf(located).count("Exif.Image.Orientation"), 0u);
}

// The plugin found beside the program, as the wizard and the command-line tool find it; a
// picture already in the pictures folder from an earlier run stays as it is.
TEST_F(WebPhotosTest, TheProgramsPluginIsFoundBesideItAndEarlierCopiesStay) {
    ASSERT_NE(PhotoPlugin::OfProgram(), nullptr);
    EXPECT_EQ(PhotoPlugin::Open(Host("C:\\nessuno.so")), nullptr);
    const std::string large = PhotoJpeg(3000, 2000);
    PagesOf({{"mare.jpg", large}});
    WriteHostFile("C:\\Sito\\images\\mare.jpg", "di prima");
    ASSERT_TRUE(Export(site));
    EXPECT_EQ(Published("mare.jpg"), "di prima");
    std::filesystem::remove(Host("C:\\Sito\\images\\mare.jpg"));
    ASSERT_TRUE(Export(site));
    EXPECT_EQ(SizeOf(Published("mare.jpg")).width, 1600);
}

} // namespace
} // namespace talvena::test
