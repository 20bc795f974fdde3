/*
 * Tests the page body that replaces PAGE_CONTENT: the table layout chosen by a page's structure
 * number, the cells of pictures and texts, and the copying of pictures into the export's images
 * folder. Each test exports a one-page site through a one-line template and compares what is
 * written.
 */
#include "GeneratorFixture.h"

#include <gmock/gmock.h>

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace talvena::test {
namespace {

class PageBodyTest : public GeneratorTest {
protected:
    void SetUp() override {
        GeneratorTest::SetUp();
        WriteTemplate("Index.html", "");
        WriteTemplate("menu.htm", "");
        WriteTemplate("Page001.htm", "PAGE_CONTENT\r\n");
        site.SetTotalPages(1);
    }
    std::string Body() {
        Export(site);
        std::string page = Generated("page001.htm");
        // The template is the single line PAGE_CONTENT, so the page is the body plus that line's
        // CR LF, which is cut off.
        return page.substr(0, page.size() - 2); // the template line's own CR LF
    }
    void Picture(classPage& page, int n, const std::string& path,
                 const std::string& bytes = "img") {
        // An empty bytes argument leaves the file absent, so the copy of that picture fails.
        if (!bytes.empty()) WriteHostFile(path, bytes);
        page.Object.Item(n).SetInfo(path);
    }
};

const std::string kTable = "<TABLE BORDER=\"0\" CELLPADDING=\"5\" WIDTH=\"95%\">";

// Structure 13 gives two one-cell tables of full width. The first </TABLE> is followed directly by
// the next table, with no line break. The second picture has no Info, so its cell is empty. The
// picture is copied under its lowercased name.
TEST_F(PageBodyTest, TwoFullWidthRowsJoinOnOneLine) {
    classPage& page = AddPage("Uno", 13, {0, 0});
    Picture(page, 1, "D:\\Foto\\Estate.JPG");
    EXPECT_EQ(Body(), "<CENTER>\r\n" + kTable +
                          "\r\n\t<TR>\r\n\t<TD WIDTH=\"100%\">\r\n<CENTER>\r\n"
                          "<IMG SRC=\"images\\estate.jpg\" ALIGN=\"BOTTOM\" "
                          "BORDER=\"0\">\r\n</CENTER>\r\n\t</TD>\r\n"
                          "</TR>\r\n</TABLE>" +
                          kTable +
                          "\r\n\t<TR>\r\n\t<TD WIDTH=\"100%\">\r\n\r\n\t</TD>\r\n"
                          "</TR>\r\n</TABLE>\r\n</CENTER>");
    EXPECT_EQ(ReadFileBytes(driveC.path() / "Sito" / "images" / "estate.jpg"), "img");
}

// Picture cells end with a space before ">", while text cells carry VALIGN="TOP". All six objects
// get a 33% cell.
TEST_F(PageBodyTest, ThreeColumnCellsAlignTextsToTheTop) {
    AddPage("Uno", 15, {0, 1, 1, 0, 0, 0});
    const std::string body = Body();
    EXPECT_THAT(body, HasSubstr("\t<TR>\r\n\t<TD WIDTH=\"33%\" >\r\n\r\n\t</TD>\r\n\t<TD "
                                "WIDTH=\"33%\" VALIGN=\"TOP\">"));
    std::size_t cells = 0;
    for (std::size_t at = 0; (at = body.find("<TD WIDTH=\"33%\"", at)) != std::string::npos; ++at)
        ++cells;
    EXPECT_EQ(cells, 6u);
}

// Table counts per structure as listed: 1–4 give one, 5 and 8 give two, 9 and 12 give three, 13–15
// give two, and 0 and 16 give none. The pages are cleared each round, so each export has one page.
TEST_F(PageBodyTest, RowsFollowTheStructureNumber) {
    const std::pair<int, int> tables[] = {{1, 1},  {2, 1}, {3, 1},  {4, 1},  {5, 2},
                                          {8, 2},  {9, 3}, {12, 3}, {13, 2}, {14, 2},
                                          {15, 2}, {0, 0}, {16, 0}};
    for (const auto& [style, rows] : tables) {
        site.Page.Clear();
        AddPage("P", static_cast<std::int16_t>(style), std::vector<int>(6, 0));
        const std::string body = Body();
        std::size_t count = 0;
        for (std::size_t at = 0; (at = body.find("<TABLE", at)) != std::string::npos; ++at)
            ++count;
        EXPECT_EQ(count, std::size_t(rows)) << "structure " << style;
    }
}

// Structure 0 writes an empty centred body, yet the page's pictures are still copied.
TEST_F(PageBodyTest, AnUnknownStructureStillCopiesThePictures) {
    classPage& page = AddPage("Uno", 0, {0});
    Picture(page, 1, "D:\\Foto\\a.png");
    EXPECT_EQ(Body(), "<CENTER>\r\n\r\n</CENTER>");
    EXPECT_TRUE(fs::exists(driveC.path() / "Sito" / "images" / "a.png"));
}

// Foto.jpg and foto.JPG both become foto.jpg, so only the first is copied. An existing file in the
// export folder is not overwritten. The missing source gives a single warning with error 53, yet
// its tag is still written.
TEST_F(PageBodyTest, PicturesOfTheSameNameAreCopiedOnceAndEarlierOnesKept) {
    classPage& page = AddPage("Uno", 5, {0, 0, 0, 0});
    Picture(page, 1, "D:\\Uno\\Foto.jpg", "first");
    Picture(page, 2, "D:\\Due\\foto.JPG", "second");
    Picture(page, 3, "D:\\Tre\\vecchia.gif", "new");
    WriteHostFile("C:\\Sito\\images\\vecchia.gif", "from an earlier run");
    Picture(page, 4, "D:\\Manca\\persa.gif", "");
    const std::string body = Body();
    EXPECT_THAT(body, HasSubstr("images\\foto.jpg"));
    EXPECT_EQ(ReadFileBytes(driveC.path() / "Sito" / "images" / "foto.jpg"), "first");
    EXPECT_EQ(ReadFileBytes(driveC.path() / "Sito" / "images" / "vecchia.gif"),
              "from an earlier run");
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "D:\\Manca\\persa.gif\r\rErrore nella copia del file. Errore 53 "
                                "(Impossibile trovare il file).");
    EXPECT_EQ(ui.shown[0].style, vbExclamation);
    EXPECT_THAT(body, HasSubstr("images\\persa.gif"));
}

// Two objects are too few for structure 5. Page one stops with error 9 after the lines before
// PAGE_CONTENT, and the export returns false. Page two, from the same template, is still written
// in full.
TEST_F(PageBodyTest, APageWithTooFewObjectsFailsBeforeItsBody) {
    site.SetTotalPages(2);
    WriteTemplate("Page001.htm", "<P>prima</P>\r\nPAGE_CONTENT\r\n<P>dopo</P>\r\n");
    AddPage("Uno", 5, {0, 0});
    AddPage("Due", 1, {1});
    EXPECT_FALSE(Export(site));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Errore nella creazione del file PAGExxx.HTM. Errore 9 (Indice non "
                                "compreso nell'intervallo).");
    EXPECT_EQ(Generated("page001.htm"), "<P>prima</P>\r\n");
    EXPECT_THAT(Generated("page002.htm"), HasSubstr("<P>dopo</P>"));
}

} // namespace
} // namespace talvena::test
