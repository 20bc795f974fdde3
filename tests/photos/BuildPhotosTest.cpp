// talvena-cli build with the user's photos, as the real program: the choices of its options,
// and the imaging libraries loaded only once a picture needs them.
#include "PhotoFixtures.h"
#include "cli/CliRunner.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;
using ::testing::Not;

namespace talvena::test {
namespace {

const std::string kProject =
    R"({"AuthorName":"Anna","AuthorEmail":"","Description":"","Title":"Prova","KeyWords":"",
 "SoundTrack":"","ExportDir":"C:\\Uscita","TotalPages":1,"StylePath":"Prova\\Semplice",
 "Pages":[{"Title":"Casa","Style":1,"TotalObjects":1,"Objects":[{"ObjectType":0,"Info":"C:\\Foto\\Mare.JPG"}]}]})";

class BuildPhotosTest : public CliTest {
protected:
    void SetUp() override {
        const std::string model = "Programma/Modelli/Prova/Semplice/";
        Write(model + "Index.html", "<HTML>\r\n<HEAD>\r\n</HEAD>\r\n</HTML>\r\n");
        Write(model + "menu.htm", "<HTML>\r\n</HTML>\r\n");
        Write(model + "Page001.htm", "<BODY>\r\nPAGE_CONTENT\r\n</BODY>\r\n");
        Write("Foto/Mare.JPG", photo);
        Write("sito.json", kProject);
        ASSERT_EQ(Run("pack " + Quote(At("sito.json")) + " " + Quote(At("Prova.tvp"))).status, 0);
    }
    // A build into a folder of its own: a picture already there would be kept.
    Outcome Build(const std::string& options, const std::string& environment = "") {
        ++builds;
        return Run("build " + Quote(At("Prova.tvp")) + " --program-folder " +
                       Quote(At("Programma")) + " --out " + Quote(Out()) + " " + options,
                   "", environment);
    }
    std::string Out() const { return At("Uscita" + std::to_string(builds)); }
    std::string Published() const { return ReadFileBytes(Out() + "/images/mare.jpg"); }

    int builds = 0;

    const std::string photo = WithMetadata(PhotoJpeg(4000, 3000), PhoneTags(6));
};

TEST_F(BuildPhotosTest, TheOptionsChooseBetweenWebCopiesOriginalsAndEverythingKept) {
    Outcome o = Build("");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(SizeOf(Published()).height, 1600);
    EXPECT_FALSE(HasLocation(Published()));

    o = Build("--original-photos");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(SamePixels(Published(), photo));
    EXPECT_FALSE(HasLocation(Published()));

    o = Build("--keep-photo-data --original-photos");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(Published(), photo);
}

// The dynamic loader's own account of what it opens: nothing of the imaging libraries for a
// command that handles no picture, both of them for a build that makes a web copy.
TEST_F(BuildPhotosTest, TheImagingLibrariesAreLoadedOnlyForAPicture) {
    const Outcome version = Run("--version", "", "LD_DEBUG=libs");
    ASSERT_EQ(version.status, 0);
    ASSERT_THAT(version.err, HasSubstr("calling init"));
    EXPECT_THAT(version.err, Not(HasSubstr("libvips")));
    EXPECT_THAT(version.err, Not(HasSubstr("libexiv2")));

    const Outcome build = Build("", "LD_DEBUG=libs");
    ASSERT_EQ(build.status, 0);
    EXPECT_THAT(build.err, HasSubstr("talvena-photos.so"));
    EXPECT_THAT(build.err, HasSubstr("libvips"));
    EXPECT_THAT(build.err, HasSubstr("libexiv2"));
}

} // namespace
} // namespace talvena::test
