/*
 * Tests the writers of the index, the menu and each page from their templates. They cover the head
 * lines put in after the head tag, the placeholders each writer replaces or keeps, the repeated
 * menu block, errors reported per file, and the encoding of written text. Each test exports a site
 * and reads back the generated files line by line or as bytes.
 */
#include "GeneratorFixture.h"
#include "util/HostFileSystem.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace talvena::test {
namespace {

const std::string kMeta1 =
    "\t<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=iso-8859-1\">";
const std::string kMeta2 = "\t<META NAME=\"GENERATOR\" Content=\"Orvanti Talvena 1.0\">";

class PageWritersTest : public GeneratorTest {
protected:
    // Minimal templates for all three writers, so each test replaces only the one it examines.
    void SetUp() override {
        GeneratorTest::SetUp();
        WriteTemplate("Index.html", "<HTML>\r\n<HEAD>\r\n<TITLE>x</TITLE>\r\n</"
                                    "HEAD>\r\n<FRAMESET>SITE_TITLE</FRAMESET>\r\n</HTML>\r\n");
        WriteTemplate("menu.htm", "<HTML>\r\n</HTML>\r\n");
        WriteTemplate("Page001.htm", "<HTML>\r\n</HTML>\r\n");
    }
};

// The block between the PageTitle markers is repeated once per page counted by TotalPages, so the
// third page is left out. PAGE_NUMBER becomes the page file name followed by a line break.
// SITE_TITLE is replaced outside the block but not inside it. The start marker line is dropped and
// the end marker line is left empty. The template's own TITLE line is replaced by the generated
// head lines.
TEST_F(PageWritersTest, MenuBlockIsRepeatedOncePerPage) {
    site.SetAuthorName("Autore");
    site.SetTotalPages(2);
    AddPage("Uno", 0);
    AddPage("Due", 0);
    AddPage("Tre, oltre il numero di pagine", 0);
    WriteTemplate(
        "menu.htm",
        "<HTML>\r\n<HEAD>\r\n<TITLE>Modello</TITLE>\r\n</HEAD>\r\n<BODY>\r\n<B>SITE_TITLE</B>\r\n"
        "<!--PageTitle Start-->\r\n<A HREF=\"PAGE_NUMBER\" TARGET=\"main\">PAGE_TITLE "
        "SITE_TITLE</A><BR>\r\n"
        "<!--PageTitle End-->\r\n<I>AUTHOR_NAME</I>\r\n</BODY>\r\n</HTML>\r\n");
    Export(site);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_THAT(Lines(Generated("menu.htm")),
                ElementsAre("<HTML>", "<HEAD>", kMeta1, kMeta2,
                            "\t<META NAME=\"Author\" Content=\"Autore\">", "\t<TITLE>Sito</TITLE>",
                            "</HEAD>", "<BODY>", "<B>Sito</B>", "<A HREF=\"page001.htm",
                            "\" TARGET=\"main\">Uno SITE_TITLE</A><BR>", "<A HREF=\"page002.htm",
                            "\" TARGET=\"main\">Due SITE_TITLE</A><BR>", "", "<I>Autore</I>",
                            "</BODY>", "</HTML>"));
}

// With description, keywords and a sound track set, the index head gets their lines after TITLE.
// The sound's file name is lowercased and looped with -1. SITE_TITLE in the frameset is left as
// written.
TEST_F(PageWritersTest, IndexCarriesEveryHeadLineAndKeepsPlaceholders) {
    site.SetTotalPages(0);
    site.SetDescription("Un sito");
    site.SetKeyWords("a, b");
    site.SetSoundTrack("C:\\Musica\\Tema.MID");
    Export(site);
    EXPECT_THAT(Lines(Generated("index.html")),
                ElementsAre("<HTML>", "<HEAD>", kMeta1, kMeta2, "\t<TITLE>Sito</TITLE>",
                            "\t<META NAME=\"description\" Content=\"Un sito\">",
                            "\t<META NAME=\"keywords\"  Content=\"a, b\">",
                            "\t<BGSOUND SRC=\"tema.mid\" LOOP=\"-1\">", "</HEAD>",
                            "<FRAMESET>SITE_TITLE</FRAMESET>", "</HTML>"));
}

// A lowercase head tag in the index is not recognised, so the file is copied unchanged except for
// a CR LF added after the last line.
TEST_F(PageWritersTest, HeadTagsInIndexAndMenuAreExactCase) {
    site.SetTotalPages(0);
    WriteTemplate("Index.html", "<html>\r\n<head>\r\n<title>t</title>\r\n</head>\r\n</html>");
    WriteTemplate("menu.htm", "<HEAD><TITLE>Mio</TITLE></HEAD>\r\nSITE_TITLE\r\n");
    Export(site);
    EXPECT_EQ(Generated("index.html"),
              "<html>\r\n<head>\r\n<title>t</title>\r\n</head>\r\n</html>\r\n");
    // A one-line head is written before and after the head lines.
    EXPECT_THAT(Lines(Generated("menu.htm")),
                ElementsAre("<HEAD><TITLE>Mio</TITLE></HEAD>", kMeta1, kMeta2,
                            "\t<TITLE>Sito</TITLE>", "<HEAD><TITLE>Mio</TITLE></HEAD>", "Sito"));
}

// Unlike the index, a page finds its lowercase head and drops the template's title and meta lines
// while keeping the script, in which PAGE_TITLE is replaced. A DEFAULT_COLOR marker without "-->"
// becomes an empty line, and one with "-->" is kept. Both PAGE_CONTENT occurrences on a line are
// replaced.
TEST_F(PageWritersTest, PageKeepsScriptsColourMarkerAndPlaceholders) {
    site.SetTotalPages(2);
    site.SetAuthorEmail("a@b.it");
    AddPage("Uno", 0);
    AddPage("Due", 0);
    WriteTemplate(
        "Page001.htm",
        "<html>\r\n<head>\r\n<title>x</title>\r\n<SCRIPT>\r\nvar t = 'PAGE_TITLE';\r\n</SCRIPT>\r\n"
        "<meta name=x>\r\n</Head>\r\n<body>\r\n<!--DEFAULT_COLOR=\"#336699\">\r\n"
        "<td>PAGE_CONTENT|PAGE_CONTENT</td>\r\n<!--DEFAULT_COLOR=\"#112233\"-->\r\n"
        "<p>PAGE_TITLE SITE_TITLE AUTHOR_EMAIL</p>\r\n</body>\r\n</html>\r\n");
    Export(site);
    EXPECT_TRUE(ui.shown.empty());
    const std::string body = "<CENTER>\r\n\r\n</CENTER>";
    EXPECT_THAT(Lines(Generated("page002.htm")),
                ElementsAre("<html>", "<head>", kMeta1, kMeta2, "\t<TITLE>Due</TITLE>", "<SCRIPT>",
                            "var t = 'Due';", "</SCRIPT>", "</Head>", "<body>", "", "<td><CENTER>",
                            "", "</CENTER>|<CENTER>", "", "</CENTER></td>",
                            "<!--DEFAULT_COLOR=\"#112233\"-->", "<p>Due Sito a@b.it</p>", "</body>",
                            "</html>"));
}

// Each page whose template is missing gets its own error 53 message, with information style, and
// no page file is made. The index is still written, and the template's images folder is copied
// into the export.
TEST_F(PageWritersTest, AMissingTemplateFailsEachPageOnceAndTheRestGoesOn) {
    site.SetTotalPages(3);
    for (const char* t : {"Uno", "Due", "Tre"})
        AddPage(t, 0);
    HostFileSystem::Instance().RemoveFile(templateFolder + "\\Page001.htm");
    WriteHostFile(templateFolder + "\\images\\logo.gif", "GIF");
    EXPECT_FALSE(Export(site));
    ASSERT_EQ(ui.shown.size(), 3u);
    for (const auto& shown : ui.shown) {
        EXPECT_EQ(shown.text, "Errore nella creazione del file PAGExxx.HTM. Errore 53 (Impossibile "
                              "trovare il file).");
        EXPECT_EQ(shown.style, vbInformation);
    }
    EXPECT_FALSE(std::filesystem::exists(Host("C:\\Sito\\page001.htm")));
    EXPECT_FALSE(Generated("index.html").empty());
    EXPECT_EQ(Generated("images\\logo.gif"), "GIF");
}

// The index failure is reported before the menu failure, each with its own file name in the
// message.
TEST_F(PageWritersTest, IndexAndMenuFailuresAreReportedWithTheirOwnSentence) {
    site.SetTotalPages(0);
    HostFileSystem::Instance().RemoveFile(templateFolder + "\\Index.html");
    HostFileSystem::Instance().RemoveFile(templateFolder + "\\menu.htm");
    EXPECT_FALSE(Export(site));
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(
        ui.shown[0].text,
        "Errore nella creazione del file INDEX.HTM. Errore 53 (Impossibile trovare il file).");
    EXPECT_EQ(ui.shown[1].text,
              "Errore nella creazione del file MENU.HTM. Errore 53 (Impossibile trovare il file).");
}

// è is written as the code-page byte 0xE8, and Ω as a numeric reference.
TEST_F(PageWritersTest, CharactersOutsideTheCodePageBecomeReferences) {
    site.SetTitle("Caffè Ω");
    site.SetTotalPages(0);
    WriteTemplate("menu.htm", "<B>SITE_TITLE</B>\r\n");
    Export(site);
    EXPECT_EQ(Generated("menu.htm"), "<B>Caff\xE8 &#937;</B>\r\n");
}

// A lone CR ends a line and is written as CR LF. A lone LF stays inside the line. The final line,
// which has no ending, gets CR LF.
TEST_F(PageWritersTest, TemplateLinesEndAtCrLfOrALoneCr) {
    site.SetTotalPages(0);
    WriteTemplate("Index.html", "a\rb\nc\r\nd");
    Export(site);
    EXPECT_EQ(Generated("index.html"), "a\r\nb\nc\r\nd\r\n");
}

} // namespace
} // namespace talvena::test
