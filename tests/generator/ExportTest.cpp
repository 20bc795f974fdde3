#include "GeneratorFixture.h"
#include "generator/ExportProgress.h"
#include "support/FaultInjector.h"
#include "util/HostFileSystem.h"

#include <gmock/gmock.h>

#include <chrono>
#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAre;

namespace talvena::test {
namespace {

class ExportTest : public GeneratorTest {
protected:
    void SetUp() override {
        GeneratorTest::SetUp();
        WriteTemplate("Index.html", "<HTML></HTML>\r\n");
        WriteTemplate("menu.htm", "<HTML></HTML>\r\n");
        WriteTemplate("Page001.htm", "<HTML>PAGE_CONTENT</HTML>\r\n");
    }
    // Keeps only the percents of the steps, in the order they were reported.
    std::vector<int> Percents() const {
        std::vector<int> p;
        for (const auto& s : status)
            p.push_back(s.second);
        return p;
    }
};

// Page i of n sits at 20 + 60·i/n percent, with halves going to the even neighbour. With 8 pages,
// page 1 is 27.5 and gives 28, page 3 is 42.5 and gives 42, and page 5 is 57.5 and gives 58.
TEST(PagePercent, RoundsHalvesToTheEvenNeighbour) {
    const std::vector<std::vector<int>> table = {
        {80},
        {50, 80},
        {40, 60, 80},
        {35, 50, 65, 80},
        {32, 44, 56, 68, 80},
        {30, 40, 50, 60, 70, 80},
        {29, 37, 46, 54, 63, 71, 80},
        {28, 35, 42, 50, 58, 65, 72, 80},
        {27, 33, 40, 47, 53, 60, 67, 73, 80},
        {26, 32, 38, 44, 50, 56, 62, 68, 74, 80},
    };
    for (std::size_t n = 1; n <= table.size(); ++n) {
        std::vector<int> got;
        for (int i = 1; i <= int(n); ++i)
            got.push_back(PagePercent(i, int(n)));
        EXPECT_EQ(got, table[n - 1]) << n << " pages";
    }
}

TEST_F(ExportTest, OnePageSiteReportsEveryStepInOrder) {
    site.SetTotalPages(1);
    AddPage("Uno", 0);
    WriteHostFile(templateFolder + "\\images\\a.gif", "A");
    WriteHostFile(templateFolder + "\\images\\b.gif", "B");
    EXPECT_TRUE(Export(site));
    ASSERT_EQ(status.size(), 6u);
    EXPECT_EQ(status[0].first, "Creazione della struttura del sito in corso... (Index.htm)");
    EXPECT_EQ(status[1].first, "Creazione del frame di menu in corso... (Menu.htm)");
    EXPECT_EQ(status[2].first, "Creazione della pagina 1 in corso... (Page001.htm)");
    EXPECT_EQ(status[3].first, "Copia dei file collegati al modello in corso...");
    // Index is at 10, menu at 20, the only page at 80 and the copy step also at 80; each picture
    // then adds 2.
    EXPECT_THAT(Percents(), ElementsAre(10, 20, 80, 80, 82, 84));
    // The pictures may be copied in either order.
    EXPECT_THAT((std::vector<std::string>{status[4].first, status[5].first}),
                UnorderedElementsAre("Copia dei file collegati al modello in corso ( a.gif) ...",
                                     "Copia dei file collegati al modello in corso ( b.gif) ..."));
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(ExportTest, EightPagesAndManyPicturesGoPastAHundred) {
    site.SetTotalPages(8);
    for (int i = 1; i <= 8; ++i)
        AddPage("P" + std::to_string(i), 0);
    for (int i = 0; i < 11; ++i)
        WriteHostFile(templateFolder + "\\images\\p" + std::to_string(i) + ".gif", "x");
    Export(site);
    const auto p = Percents();
    // The steps are two frame steps, eight pages, the copy step and eleven pictures. Nothing caps
    // the figure, so 80 + 11 × 2 gives 102.
    ASSERT_EQ(p.size(), 2u + 8 + 1 + 11);
    EXPECT_THAT(std::vector<int>(p.begin() + 2, p.begin() + 10),
                ElementsAre(28, 35, 42, 50, 58, 65, 72, 80));
    EXPECT_EQ(p.back(), 102);
    EXPECT_EQ(status[9].first, "Creazione della pagina 8 in corso... (Page008.htm)");
}

TEST_F(ExportTest, PagesBeyondTheCountAreNeitherWrittenNorCountedInTheProgress) {
    site.SetTotalPages(3);
    for (int i = 1; i <= 5; ++i)
        AddPage("P" + std::to_string(i), 0);
    Export(site);
    // With TotalPages set to 3, the pages go 40, 60, 80 and pages 4 and 5 are left out. There are
    // no pictures, so the copy step ends the list.
    EXPECT_THAT(Percents(), ElementsAre(10, 20, 40, 60, 80, 80));
    EXPECT_TRUE(fs::exists(driveC.path() / "Sito" / "page003.htm"));
    EXPECT_FALSE(fs::exists(driveC.path() / "Sito" / "page004.htm"));
}

TEST_F(ExportTest, CopiesSoundAndTemplatePicturesInLowerCase) {
    site.SetTotalPages(0);
    WriteHostFile("D:\\Musica\\Tema.MID", "MIDI");
    site.SetSoundTrack("D:\\Musica\\Tema.MID");
    WriteHostFile(templateFolder + "\\images\\Sfondo.GIF", "GIF");
    Export(site);
    EXPECT_TRUE(ui.shown.empty());
    // The sound track lands in the site's folder and the pictures in images, both with lower-case
    // names.
    EXPECT_EQ(ReadFileBytes(driveC.path() / "Sito" / "tema.mid"), "MIDI");
    EXPECT_EQ(ReadFileBytes(driveC.path() / "Sito" / "images" / "sfondo.gif"), "GIF");
}

// Generating again writes only what changed: an unchanged page or picture keeps its file and
// its time, a changed one is replaced, even when its size stays the same and when the original
// is read-only; something that is no ordinary file standing where a page goes is replaced
// rather than read.
TEST_F(ExportTest, GeneratingAgainRewritesOnlyWhatChanged) {
    WriteTemplate("Page001.htm", "<HTML>PAGE_TITLE PAGE_CONTENT</HTML>\r\n");
    site.SetTotalPages(2);
    AddPage("Uno", 0);
    classPage& second = AddPage("Due", 0);
    WriteHostFile(templateFolder + "\\images\\fisso.gif", "GIF1");
    WriteHostFile(templateFolder + "\\images\\cambia.gif", "GIF2");
    const fs::path readOnly = Host(templateFolder + "\\images\\sola.gif");
    const auto writable = [&](bool on) {
        fs::permissions(readOnly, fs::perms::owner_write,
                        on ? fs::perm_options::add : fs::perm_options::remove);
    };
    WriteFileBytes(readOnly, "RO1");
    writable(false);
    ASSERT_TRUE(Export(site));

    const fs::path out = driveC.path() / "Sito";
    // Every output file is moved a day back in time, so any rewrite shows up as a newer time.
    const auto old = fs::last_write_time(out / "index.html") - std::chrono::hours(24);
    for (const auto& entry : fs::recursive_directory_iterator(out))
        if (entry.is_regular_file()) fs::last_write_time(entry.path(), old);
    second.SetTitle("Tre"); // as long as before
    WriteHostFile(templateFolder + "\\images\\cambia.gif", "GIF3");
    writable(true);
    WriteFileBytes(readOnly, "RO2");
    writable(false);
    const std::string secondBefore = Generated("page002.htm");
#if !defined(_WIN32)
    // A FIFO stands where menu.htm goes. Opening it to read would wait for a writer, so the export
    // must replace it instead.
    fs::remove(out / "menu.htm");
    ASSERT_EQ(mkfifo((out / "menu.htm").c_str(), 0600), 0);
#endif
    ASSERT_TRUE(Export(site)) << (ui.shown.empty() ? "" : ui.shown.front().text);
    EXPECT_TRUE(ui.shown.empty());
    writable(true); // for the temporary drive's removal

    // Unchanged files keep the old time. page002.htm changed while keeping its length, so the test
    // proves it was compared by content.
    for (const char* kept : {"index.html", "page001.htm", "images/fisso.gif"})
        EXPECT_EQ(fs::last_write_time(out / kept), old) << kept;
    EXPECT_NE(fs::last_write_time(out / "page002.htm"), old);
    EXPECT_NE(Generated("page002.htm"), secondBefore);
    EXPECT_NE(Generated("page002.htm").find("Tre"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(out / "images" / "cambia.gif"), "GIF3");
    EXPECT_EQ(ReadFileBytes(out / "images" / "sola.gif"), "RO2");
    EXPECT_NE(fs::status(out / "images" / "sola.gif").permissions() & fs::perms::owner_write,
              fs::perms::none); // replaceable by the next generation
    EXPECT_TRUE(fs::is_regular_file(out / "menu.htm"));
    EXPECT_EQ(Generated("menu.htm"), "<HTML></HTML>\r\n");
}

TEST_F(ExportTest, AFailingCopyIsShownAndTheNextOneStillHappens) {
    site.SetTotalPages(0);
    site.SetSoundTrack("D:\\Musica\\Manca.mid");
    WriteHostFile(templateFolder + "\\images\\Sfondo.GIF", "GIF");
    WriteHostFile(templateFolder + "\\images\\altro.gif", "GIF2");
    // Only copies whose path ends in the lower-case sfondo.gif fail, with permission denied; the
    // message still names the source file Sfondo.GIF.
    FaultInjector fault([](DiskOperation op, std::string_view path) {
        return op == DiskOperation::Copy && path.ends_with("sfondo.gif")
                   ? FileError::FromCode(ErrPermissionDenied)
                   : FileError{};
    });
    EXPECT_FALSE(Export(site));
    ASSERT_EQ(ui.shown.size(), 2u);
    // The missing sound track is shown first, then the failed picture; the export goes on after
    // each.
    EXPECT_EQ(ui.shown[0].text, "D:\\Musica\\Manca.mid\r\rErrore nella copia del file. Errore 53 "
                                "(Impossibile trovare il file).");
    EXPECT_EQ(ui.shown[1].text,
              "Sfondo.GIF\r\rErrore nella copia del file. Errore 70 (Autorizzazione negata).");
    EXPECT_EQ(ui.shown[1].style, vbExclamation);
    EXPECT_EQ(ReadFileBytes(driveC.path() / "Sito" / "images" / "altro.gif"), "GIF2");
}

TEST_F(ExportTest, EndsInTheRootOfDriveC) {
    site.SetTotalPages(0);
    auto& hfs = HostFileSystem::Instance();
    hfs.ChangeDrive('D');
    fs::create_directories(driveD.path() / "x");
    hfs.ChangeFolder("D:\\x");
    Export(site);
    EXPECT_EQ(hfs.CurrentFolder(), "C:\\");
    EXPECT_TRUE(fs::is_directory(driveC.path() / "Sito" / "images"));
}

TEST_F(ExportTest, AStylePathThatLeavesTheTemplatesIsRefused) {
    site.SetTotalPages(1);
    AddPage("Uno", 0);
    WriteHostFile("C:\\Programma\\Segreto\\Index.html", "<HTML>segreto</HTML>");
    // Paths that go up, are absolute, are rooted, are empty or have a dot segment holding a space
    // are each refused with one warning. index.html, which a followed path would draw from the
    // Segreto template, is never written.
    for (const char* bad : {"..\\Segreto", "Prova\\..\\..\\Segreto", "C:\\Programma\\Segreto",
                            "\\Segreto", "", ". .\\x"}) {
        ui.shown.clear();
        site.SetStylePath(bad);
        EXPECT_FALSE(Export(site)) << bad;
        ASSERT_EQ(ui.shown.size(), 1u) << bad;
        EXPECT_EQ(ui.shown[0].style, vbExclamation);
        EXPECT_FALSE(fs::exists(driveC.path() / "Sito" / "index.html")) << bad;
    }
    // Even after the refusals, the current folder is C:\.
    EXPECT_EQ(HostFileSystem::Instance().CurrentFolder(), "C:\\");
}

} // namespace
} // namespace talvena::test
