/*
 * Tests the conversion of rich text to HTML and of page objects to table-cell HTML. They cover the
 * conversion on its own, through any control behind the interface, and through a site export whose
 * page writer calls it. RichTextToHtml loads the text into the control it is given and walks it.
 * The expected strings pin exact tag spelling, including the unquoted alignment of the opening
 * header and the spaced "COLOR =" of mid-text font tags.
 */
#include "GeneratorFixture.h"
#include "generator/GenerationError.h"
#include "generator/RichTextHtml.h"
#include "richtext/RichTextBox.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace talvena {
namespace {

// A document as the Windows rich-edit control writes it, around a body of formatted text.
std::string RichEdit(const std::string& body) {
    // Colour table index 0 is black and 1 is red. \fs20 is half-points, so 10 points, which is
    // what kHead expects.
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
           "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\r\n"
           "\\pard\\plain\\f0\\fs20 " +
           body + "\r\n\\par }";
}

// Fixture documents are read as raw bytes from the rtf folder under the build's fixture directory.
std::string Fixture(const char* name) {
    return test::ReadFileBytes(std::filesystem::path(TALVENA_FIXTURES) / "rtf" / name);
}

// The header that a text of 10 points, black, left-aligned opens with on a page whose default
// colour is #000000.
const std::string kHead = "<FONT SIZE=\"2\" COLOR=\"#000000\">\r\n<P ALIGN=LEFT>\r\n";

// Every conversion in a test goes through the one shared box, so the box holds the last text
// converted.
class RichTextToHtmlTest : public ::testing::Test {
protected:
    std::string Html(const std::string& rtf, const std::string& defaultColor = "#000000") {
        return RichTextToHtml(box, rtf, defaultColor);
    }
    RichTextBox box;
};

TEST_F(RichTextToHtmlTest, Ciao) {
    EXPECT_EQ(Html(RichEdit("Ciao")), kHead + "Ciao<BR>\r\n</FONT>");
}

TEST_F(RichTextToHtmlTest, TagsOfTheWorkedCases) {
    struct Case {
        const char* body;
        std::string expected;
    };
    // Each body is wrapped by RichEdit, so every expectation begins with kHead.
    const Case cases[] = {
        // bold and italic open and close where they change; still open at the end, bold
        // closes before italic
        {R"(\b Buon\b0 giorno)", "<B>Buon</B>giorno<BR>\r\n</FONT>"},
        {R"(tutto \b grassetto)", "tutto <B>grassetto<BR>\r\n</B></FONT>"},
        {R"(\b\i xy)", "<B><I>xy<BR>\r\n</B></I></FONT>"},
        {R"(\i x\i0 y)", "<I>x</I>y<BR>\r\n</FONT>"},
        // one <BR> for a break, and one for a run of breaks
        {R"(uno\par due)", "uno<BR>\r\ndue<BR>\r\n</FONT>"},
        {R"(uno\par\par\par due)", "uno<BR>\r\ndue<BR>\r\n</FONT>"},
        // a centred second paragraph: its tag right after the break's <BR>
        {R"(uno\par\pard\qc due)", "uno<BR>\r\n<P ALIGN=\"CENTER\">due<BR>\r\n</FONT>"},
        {R"(a\par\qr b)", "a<BR>\r\n<P ALIGN=\"RIGHT\">b<BR>\r\n</FONT>"},
        // a colour change in mid-line repeats the size; so does a size change the colour
        {R"(ab\cf1 cd)", "ab</FONT><FONT SIZE=\"2\" COLOR = \"#FF0000\">cd<BR>\r\n</FONT>"},
        {R"(a\fs72 b)", "a</FONT><FONT SIZE=\"7\" COLOR = \"#000000\">b<BR>\r\n</FONT>"},
        // sizes are compared in whole points, halves rounded to the even neighbour
        {R"(a\fs21 b\fs23 c)", "ab</FONT><FONT SIZE=\"3\" COLOR = \"#000000\">c<BR>\r\n</FONT>"},
        // characters reach the page as they are
        {R"(1 < 2 & 3 > 0 \'e8)", "1 < 2 & 3 > 0 è<BR>\r\n</FONT>"},
        {R"(cos\'ec lunga che \'e8 \u8364? o \u-10179?\u-8704? per tutti)",
         "così lunga che è € o \U0001F600 per tutti<BR>\r\n</FONT>"},
        {R"(a\tab b)", "a\tb<BR>\r\n</FONT>"},
    };
    // The body is streamed on failure so a broken case can be told apart from the rest.
    for (const auto& c : cases)
        EXPECT_EQ(Html(RichEdit(c.body)), kHead + c.expected) << c.body;
}

// Colour 0 never appears as #000000 when another default is passed. It opens the header and, after
// \cf0, the mid-text font tag.
TEST_F(RichTextToHtmlTest, BlackTakesThePageDefaultColour) {
    EXPECT_EQ(Html(RichEdit("Ciao"), "#336699"),
              "<FONT SIZE=\"2\" COLOR=\"#336699\">\r\n<P ALIGN=LEFT>\r\nCiao<BR>\r\n</FONT>");
    EXPECT_EQ(Html(RichEdit(R"(\cf1 a\cf0 b)"), "#336699"),
              "<FONT SIZE=\"2\" COLOR=\"#FF0000\">\r\n<P ALIGN=LEFT>\r\n"
              "a</FONT><FONT SIZE=\"2\" COLOR = \"#336699\">b<BR>\r\n</FONT>");
}

// The colour table here starts with an empty entry. Index 1 is #010203 and index 2 is 51, 102,
// 255, giving #3366FF. \fs36 is 18 points, giving size 5, and \qc centres. So the first character
// fixes size, colour and alignment in the header.
TEST_F(RichTextToHtmlTest, FirstCharacterSetsTheHeader) {
    EXPECT_EQ(
        Html(
            R"({\rtf1{\colortbl;\red1\green2\blue3;\red51\green102\blue255;}\pard\qc\fs36\cf2 T\par})"),
        "<FONT SIZE=\"5\" COLOR=\"#3366FF\">\r\n<P ALIGN=CENTER>\r\nT<BR>\r\n</FONT>");
    // An empty text: the header and the closing tag.
    EXPECT_EQ(Html(R"({\rtf1\fs20\par})"), kHead + "</FONT>");
}

// Expected output for a document saved by the rich-edit control: bold, a red centred title of size
// 4, an empty left paragraph, and a right-aligned italic line that turns blue and then black.
TEST_F(RichTextToHtmlTest, RichEditFixture) {
    EXPECT_EQ(
        Html(Fixture("richedit.rtf")),
        kHead +
            "Ciao a <B>tutti</B>!<BR>\r\n"
            "</FONT><FONT SIZE=\"4\" COLOR = \"#FF0000\"><P ALIGN=\"CENTER\">Titolo rosso<BR>\r\n"
            "</FONT><FONT SIZE=\"2\" COLOR = \"#000000\"><P ALIGN=\"LEFT\"><BR>\r\n"
            "<P ALIGN=\"RIGHT\"><I>Perché no?</FONT><FONT SIZE=\"2\" COLOR = \"#0000FF\"></I> blu"
            "</FONT><FONT SIZE=\"2\" COLOR = \"#000000\"> nero<BR>\r\n</FONT>");
}

// Expected output for a document saved by a word processor. Mid-run size changes close and reopen
// the font tag, even inside bold or italic, so </B> and </I> land after the new font tag.
TEST_F(RichTextToHtmlTest, WordProcessorFixture) {
    EXPECT_EQ(
        Html(Fixture("wordprocessor.rtf")),
        kHead +
            "Benvenuti nella <B>nostra</FONT><FONT SIZE=\"3\" COLOR = \"#000000\"></B> "
            "</FONT><FONT SIZE=\"2\" COLOR = \"#000000\">città!<BR>\r\n"
            "</FONT><FONT SIZE=\"5\" COLOR = \"#FF0000\"><P ALIGN=\"CENTER\"><I>Offerta "
            "speciale<BR>\r\n"
            "</FONT><FONT SIZE=\"3\" COLOR = \"#3366FF\"><P ALIGN=\"RIGHT\"></I>Prezzo: 10 € – "
            "sconto Ω<BR>\r\n"
            "</FONT><FONT SIZE=\"1\" COLOR = \"#000000\"><P ALIGN=\"LEFT\">Fine.<BR>\r\n</FONT>");
}

// A control known only through the interface, as the window's editor would be: the walk
// must give it the same answers as the headless control, whose reads it has inlined.
class ForwardingControl final : public RichTextControl {
public:
    std::string Text() const override { return m_box.Text(); }
    void SetText(std::string_view text) override { m_box.SetText(text); }
    std::string TextRTF() const override { return m_box.TextRTF(); }
    void SetTextRTF(std::string_view rtf) override { m_box.SetTextRTF(rtf); }
    std::string SelRTF() const override { return m_box.SelRTF(); }
    void SetSelRTF(std::string_view rtf) override { m_box.SetSelRTF(rtf); }
    long SelStart() const override { return m_box.SelStart(); }
    void SetSelStart(long start) override { m_box.SetSelStart(start); }
    long SelLength() const override { return m_box.SelLength(); }
    void SetSelLength(long length) override { m_box.SetSelLength(length); }
    std::string SelText() const override { return m_box.SelText(); }
    std::optional<bool> SelBold() const override { return m_box.SelBold(); }
    void SetSelBold(bool on) override { m_box.SetSelBold(on); }
    std::optional<bool> SelItalic() const override { return m_box.SelItalic(); }
    void SetSelItalic(bool on) override { m_box.SetSelItalic(on); }
    std::optional<double> SelFontSize() const override { return m_box.SelFontSize(); }
    void SetSelFontSize(double points) override { m_box.SetSelFontSize(points); }
    std::optional<std::int32_t> SelColor() const override { return m_box.SelColor(); }
    void SetSelColor(std::int32_t color) override { m_box.SetSelColor(color); }
    std::optional<int> SelAlignment() const override { return m_box.SelAlignment(); }
    void SetSelAlignment(int alignment) override { m_box.SetSelAlignment(alignment); }

private:
    RichTextBox m_box;
};

// The third document mixes half-point sizes (\fs21, \fs19), colour, repeated breaks and reset
// paragraphs. The two walks must agree on these as well as on both fixtures.
TEST_F(RichTextToHtmlTest, AnyControlIsWalkedAlike) {
    for (const std::string& rtf : {Fixture("richedit.rtf"), Fixture("wordprocessor.rtf"),
                                   RichEdit(R"(\qc\fs21 a\cf1 b\par\par\pard\b\i c\fs19 d\par)")}) {
        ForwardingControl control;
        EXPECT_EQ(RichTextToHtml(control, rtf, "#336699"), Html(rtf, "#336699")) << rtf;
    }
}

// 32,766 characters convert without error. One more raises GenerationError with number 6 and
// description "Overflow".
TEST_F(RichTextToHtmlTest, TextsOf32767CharactersCannotBeWalked) {
    EXPECT_NO_THROW(Html("{\\rtf1 " + std::string(32766, 'a') + "}"));
    try {
        Html("{\\rtf1 " + std::string(32767, 'a') + "}");
        FAIL() << "no overflow";
    } catch (const GenerationError& e) {
        EXPECT_EQ(e.Number, 6);
        EXPECT_EQ(e.Description, "Overflow");
    }
    // Each break counts two: 10,923 one-letter paragraphs make 32,767 positions.
    std::string lines = "{\\rtf1 ";
    // 10,923 letters plus 10,922 breaks at two positions each come to 10,923 + 21,844 = 32,767
    // positions.
    for (int i = 0; i < 10923; ++i)
        lines += i ? "\\par a" : "a";
    EXPECT_THROW(Html(lines + "}"), GenerationError);
}

// The conversion replaces the control's content, so its plain text is the converted text
// afterwards.
TEST_F(RichTextToHtmlTest, TheControlKeepsTheConvertedText) {
    box.SetText("vecchio");
    Html(RichEdit("nuovo"));
    EXPECT_EQ(box.Text(), "nuovo");
}

// Points map to HTML sizes 1 to 7 by ranges: up to 9 is 1, 10 is 2, 11–12 is 3, 13–15 is 4, 16–20
// is 5, 21–28 is 6, and 29 or more is 7. Negative and very large sizes are clamped to the ends.
TEST(HtmlFormats, FontSizeTable) {
    const std::pair<int, const char*> cases[] = {
        {-3, "1"}, {0, "1"},  {9, "1"},  {10, "2"}, {11, "3"}, {12, "3"}, {13, "4"},  {15, "4"},
        {16, "5"}, {20, "5"}, {21, "6"}, {28, "6"}, {29, "7"}, {36, "7"}, {1638, "7"}};
    for (const auto& [size, expected] : cases)
        EXPECT_EQ(HtmlFontSize(static_cast<std::int16_t>(size)), expected) << size;
    // The object editor's seven sizes give the seven HTML sizes in turn.
    std::string all;
    for (int size : {9, 10, 12, 14, 18, 24, 36})
        all += HtmlFontSize(static_cast<std::int16_t>(size));
    EXPECT_EQ(all, "1234567");
}

// Alignment codes 0, 1 and 2 give LEFT, RIGHT and CENTER, and anything else gives an empty string.
// Colours are red + green×256 + blue×65536 written as #RRGGBB. For example, 5 + 10×256 + 15×65536
// gives #050A0F. Zero takes the default.
TEST(HtmlFormats, AlignmentAndColour) {
    EXPECT_EQ(HtmlAlign(0), "LEFT");
    EXPECT_EQ(HtmlAlign(1), "RIGHT");
    EXPECT_EQ(HtmlAlign(2), "CENTER");
    EXPECT_EQ(HtmlAlign(3), "");
    EXPECT_EQ(HtmlAlign(-1), "");
    EXPECT_EQ(HtmlColorOf(0, "#336699"), "#336699");
    EXPECT_EQ(HtmlColorOf(51 + 102 * 256 + 255 * 65536, "#000000"), "#3366FF");
    EXPECT_EQ(HtmlColorOf(0x7F7F7F, "#000000"), "#7F7F7F");
    EXPECT_EQ(HtmlColorOf(5 + 10 * 256 + 15 * 65536, "#000000"), "#050A0F");
}

// Builds a bare object of a given type and Info, outside any page, for ObjectToHtml.
classObject Object(std::int32_t type, std::string info) {
    classObject o;
    o.SetObjectType(type);
    o.SetInfo(std::move(info));
    return o;
}

// The picture's path is reduced to its file name, lowercased, accented letters included, under
// images\. Any non-blank Info clears the control, even for a picture or an unknown type. Only a
// blank Info leaves it untouched.
TEST(ObjectToHtml, PicturesBlanksAndOtherKinds) {
    RichTextBox box;
    box.SetText("resto");
    // A blank Info gives an empty cell and leaves the control alone.
    EXPECT_EQ(ObjectToHtml(Object(otText, ""), box, "#000000"), "");
    EXPECT_EQ(ObjectToHtml(Object(otImage, "   "), box, "#000000"), "");
    EXPECT_EQ(box.Text(), "resto");

    EXPECT_EQ(
        ObjectToHtml(Object(otImage, "C:\\Foto\\Estate.JPG"), box, "#000000"),
        "<CENTER>\r\n<IMG SRC=\"images\\estate.jpg\" ALIGN=\"BOTTOM\" BORDER=\"0\">\r\n</CENTER>");
    EXPECT_EQ(box.Text(), "");
    EXPECT_EQ(
        ObjectToHtml(Object(otImage, "D:\\CITTÀ.GIF"), box, "#000000"),
        "<CENTER>\r\n<IMG SRC=\"images\\città.gif\" ALIGN=\"BOTTOM\" BORDER=\"0\">\r\n</CENTER>");

    box.SetText("resto");
    EXPECT_EQ(ObjectToHtml(Object(7, "qualcosa"), box, "#000000"), "");
    EXPECT_EQ(box.Text(), "");

    EXPECT_EQ(ObjectToHtml(Object(otText, RichEdit("Ciao")), box, "#000000"),
              kHead + "Ciao<BR>\r\n</FONT>");
}

// The site's own ObjectHtml, through the page writer: the page body of structure 3 with a
// picture and the text Ciao, on a template that sets the default colour.
class SiteObjectHtmlTest : public test::GeneratorTest {
protected:
    // Structure 3 lays the two objects side by side in one row of two 50% cells. Object.Item is
    // counted from 1. The picture file is created so copying it succeeds.
    void SetUp() override {
        GeneratorTest::SetUp();
        WriteTemplate("Index.html", "");
        WriteTemplate("menu.htm", "");
        site.SetTotalPages(1);
        classPage& page = AddPage("Uno", 3, {0, 1});
        WriteHostFile("D:\\Foto\\Mare.JPG", "img");
        page.Object.Item(1).SetInfo("D:\\Foto\\Mare.JPG");
        page.Object.Item(2).SetInfo(RichEdit("Ciao"));
    }
};

// With the site's converter set to a local control, that control must end up holding the converted
// text.
TEST_F(SiteObjectHtmlTest, PageBodyWithAPictureAndAText) {
    WriteTemplate("Page001.htm", "PAGE_CONTENT\r\n");
    RichTextBox rchConvert;
    site.SetRTFControl(&rchConvert);
    Export(site);
    EXPECT_EQ(
        Lines(Generated("page001.htm")),
        (std::vector<std::string>{
            "<CENTER>", "<TABLE BORDER=\"0\" CELLPADDING=\"5\" WIDTH=\"95%\">", "\t<TR>",
            "\t<TD WIDTH=\"50%\">", "<CENTER>",
            "<IMG SRC=\"images\\mare.jpg\" ALIGN=\"BOTTOM\" BORDER=\"0\">", "</CENTER>", "\t</TD>",
            "\t<TD WIDTH=\"50%\">", "<FONT SIZE=\"2\" COLOR=\"#000000\">", "<P ALIGN=LEFT>",
            "Ciao<BR>", "</FONT>", "\t</TD>", "</TR>", "</TABLE>", "</CENTER>"}));
    EXPECT_EQ(rchConvert.Text(), "Ciao"); // the converter was used
}

// The DEFAULT_COLOR marker earlier in the template sets the colour that black text takes in the
// body.
TEST_F(SiteObjectHtmlTest, TemplateColourAndNoConverterOfTheWindow) {
    // Without a converter the site uses one of its own; black takes the template's colour.
    WriteTemplate("Page001.htm", "<BODY><!--DEFAULT_COLOR=\"#336699\">\r\nPAGE_CONTENT\r\n");
    Export(site);
    const std::string page = Generated("page001.htm");
    EXPECT_NE(page.find("<FONT SIZE=\"2\" COLOR=\"#336699\">\r\n<P ALIGN=LEFT>\r\nCiao<BR>"),
              std::string::npos)
        << page;
}

// \'e0 is written as the single code-page byte 0xE0. Omega, which has no byte in that code page,
// becomes a numeric reference.
TEST_F(SiteObjectHtmlTest, AccentedTextIsWrittenInTheCodePage) {
    WriteTemplate("Page001.htm", "PAGE_CONTENT\r\n");
    site.Page.Item(1).Object.Item(2).SetInfo(RichEdit(R"(Citt\'e0 \u937?)"));
    Export(site);
    EXPECT_NE(Generated("page001.htm").find("Citt\xE0 &#937;<BR>"), std::string::npos);
}

// A text past the overflow limit produces one message with error 6. The page file stops at the
// PAGE_CONTENT line, so nothing after it is written.
TEST_F(SiteObjectHtmlTest, ATooLongTextFailsItsPage) {
    WriteTemplate("Page001.htm", "prima\r\nPAGE_CONTENT\r\ndopo\r\n");
    site.Page.Item(1).Object.Item(2).SetInfo("{\\rtf1 " + std::string(40000, 'x') + "}");
    Export(site);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.find("Errore 6 (Overflow)."), std::string::npos) << ui.shown[0].text;
    EXPECT_EQ(Generated("page001.htm").find("dopo"), std::string::npos);
}

} // namespace
} // namespace talvena
