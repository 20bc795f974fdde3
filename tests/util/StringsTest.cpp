/*
 * Checks the string, path, colour, encoding, escaping and number helpers, each case giving an
 * input and the exact text expected back.
 */
#include "util/Strings.h"

#include <gtest/gtest.h>

namespace talvena {
namespace {

struct TokenCase {
    const char* text;
    int field;
    const char* sep;
    const char* expected;
};

// Fields count from 1. A field past the end or below 1 gives an empty string, and so does a
// separator that is empty or longer than one character. The separator matches with letter case,
// and a multi-byte one like è still splits.
TEST(GetToken, FieldsAsTheyStand) {
    const TokenCase cases[] = {
        {"a;b;c", 2, ";", "b"}, {"a;b;c;", 3, ";", "c"},  {"a;b;c;", 4, ";", ""},
        {"a;;c", 2, ";", ""},   {" x ;y", 1, ";", " x "}, {"0,0,15,15", 4, ",", "15"},
        {"", 1, ";", ""},       {"a;b", 0, ";", ""},      {"a;b", -3, ";", ""},
        {"a;b", 3, ";", ""},    {"a;b", 1, "", ""},       {"a;b", 1, ";;", ""},
        {"abc", 1, ";", "abc"}, {";", 1, ";", ""},        {"città;è", 2, ";", "è"},
        {"aèbèc", 3, "è", "c"}, {"A;b", 1, "a", "A;b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetToken(c.text, c.field, c.sep), c.expected)
            << "'" << c.text << "' field " << c.field << " sep '" << c.sep << "'";
}

// Spaces around the path are trimmed first, then one backslash is added or one removed. So a
// doubled backslash loses only one, and blank input to be ended gives a lone backslash.
TEST(FixTrailingSlash, AddsOrRemovesAtMostOne) {
    EXPECT_EQ(FixTrailingSlash("", false), "");
    EXPECT_EQ(FixTrailingSlash("", true), "");
    EXPECT_EQ(FixTrailingSlash("   ", false), "\\");
    EXPECT_EQ(FixTrailingSlash("   ", true), "");
    EXPECT_EQ(FixTrailingSlash(" C:\\Web ", false), "C:\\Web\\");
    EXPECT_EQ(FixTrailingSlash("C:\\Web\\", false), "C:\\Web\\");
    EXPECT_EQ(FixTrailingSlash("C:\\Web\\\\", true), "C:\\Web\\");
    EXPECT_EQ(FixTrailingSlash("C:\\", true), "C:");
    EXPECT_EQ(FixTrailingSlash("C:\\Web", true), "C:\\Web");
}

TEST(PathParts, FileNameAndFolder) {
    EXPECT_EQ(FileNameOf("C:\\Immagini\\foto.jpg"), "foto.jpg");
    EXPECT_EQ(FileNameOf("A:foto.jpg"), "foto.jpg");
    EXPECT_EQ(FileNameOf("C:\\Immagini\\"), "");
    EXPECT_EQ(FileNameOf("foto.jpg"), "foto.jpg");
    EXPECT_EQ(FileNameOf(""), "");
    EXPECT_EQ(FileNameOf(" a b "), " a b ");

    // A name with no folder, even after a drive letter, gives ".". A file right under a root gives
    // what comes before the backslash, which may be empty.
    EXPECT_EQ(FolderOf("foto.jpg"), ".");
    EXPECT_EQ(FolderOf("C:foto.jpg"), ".");
    EXPECT_EQ(FolderOf("C:\\Web\\foto.jpg"), "C:\\Web");
    EXPECT_EQ(FolderOf("C:\\foto.jpg"), "C:");
    EXPECT_EQ(FolderOf("\\foto.jpg"), "");
    EXPECT_EQ(FolderOf("C:\\Web\\"), "C:\\Web");
    EXPECT_EQ(FolderOf("   "), "");
    EXPECT_EQ(FolderOf(""), "");
}

// Folders are compared without letter case and come back in lower case. Another drive gives the
// whole target folder with a trailing backslash, and a bare or blank name gives nothing.
TEST(RelativePaths, ComparedWithoutLetterCase) {
    EXPECT_EQ(RelativeFolder("C:\\Web\\Site", "C:\\Web\\Images\\pic.gif"), "..\\images");
    EXPECT_EQ(RelativeFolder("C:\\WEB", "c:\\web\\pic.gif"), "");
    EXPECT_EQ(RelativeFolder("C:\\Web", "D:\\X\\a.gif"), "d:\\x\\");
    EXPECT_EQ(RelativeFolder("C:\\Web", "a.gif"), "");
    EXPECT_EQ(RelativeFolder("C:\\Web", "  "), "");
    EXPECT_EQ(RelativeFolder("C:\\Web", "C:\\Web\\Img\\Sub\\a.gif"), "img\\sub");

    EXPECT_EQ(RelativeFilePath("C:\\Web", "C:\\Web\\pic.gif"), "pic.gif");
    EXPECT_EQ(RelativeFilePath("C:\\Web", "C:\\Web\\img\\a.gif"), "img\\a.gif");
    EXPECT_EQ(RelativeFilePath("C:\\Web", "D:\\X\\a.gif"), "d:\\x\\a.gif");
    // Only the folder part is lowered; the file name keeps its case.
    EXPECT_EQ(RelativeFilePath("C:\\Web", "C:\\Web\\Img\\Foto.GIF"), "img\\Foto.GIF");
    EXPECT_EQ(RelativeFilePath("C:\\Web", "C:\\Web\\"), "");
}

// Inserted text is not searched again, so a pattern inside its own replacement is wrapped once.
// Matching keeps letter case, and an empty pattern changes nothing.
TEST(ReplaceAll, EveryOccurrenceOnceAndNoLoop) {
    EXPECT_EQ(ReplaceAll("a-X-b-X", "X", "yy"), "a-yy-b-yy");
    EXPECT_EQ(ReplaceAll("PAGE_TITLE", "PAGE_TITLE", "<PAGE_TITLE>"), "<PAGE_TITLE>");
    EXPECT_EQ(ReplaceAll("abc", "x", "y"), "abc");
    EXPECT_EQ(ReplaceAll("xx", "x", ""), "");
    EXPECT_EQ(ReplaceAll("Xx", "x", "1"), "X1");
    EXPECT_EQ(ReplaceAll("abc", "", "y"), "abc");
}

TEST(ColorToHtml, RedInTheLowestByte) {
    // Bytes run red, green, blue from the lowest: 51, 102 and 255 give 33, 66 and FF.
    EXPECT_EQ(ColorToHtml(51 + 102 * 256 + 255 * 65536), "#3366FF");
    EXPECT_EQ(ColorToHtml(127 + 127 * 256 + 127 * 65536), "#7F7F7F");
    EXPECT_EQ(ColorToHtml(5 + 10 * 256 + 15 * 65536), "#050A0F");
    EXPECT_EQ(ColorToHtml(0), "#000000");
    // The top byte is dropped: 0xFF123456 gives red 0x56, green 0x34 and blue 0x12.
    EXPECT_EQ(ColorToHtml(static_cast<std::int32_t>(0xFF123456)), "#563412");
}

TEST(PercentEncode, UnreservedAndChosenCharactersStayPlain) {
    EXPECT_EQ(PercentEncode("Az09-._~"), "Az09-._~");
    EXPECT_EQ(PercentEncode("le mie/foto #1?"), "le%20mie%2Ffoto%20%231%3F");
    // The slashes named in the second argument stay plain, while each UTF-8 byte of à is encoded
    // on its own.
    EXPECT_EQ(PercentEncode("/home/anna/citt\xC3\xA0.txt", "/"), "/home/anna/citt%C3%A0.txt");
    EXPECT_EQ(PercentEncode(std::string_view("a\0b", 3)), "a%00b");
}

TEST(VisibleText, ControlCharactersAndBrokenBytesBecomeEscapesTheRestStays) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"226 Trasferimento completato, città €", "226 Trasferimento completato, città €"},
        {"riga\r\nriga\tcolonna", "riga\r\nriga\tcolonna"},
        {"\x1b[2J\x1b]0;titolo\x07", "\\x1B[2J\\x1B]0;titolo\\x07"},
        {std::string("a\0b\x7f", 4), "a\\x00b\\x7F"},
        {"C1 \xc2\x9b"
         "31m",
         "C1 \\x9B31m"}, // U+009B, the one-byte CSI
        {"raw \x9b"
         "31m \xff",
         "raw \\x9B31m \\xFF"},                                  // not UTF-8
        {"\xe2\x80\xaegpj.exe", "\\u202Egpj.exe"},               // right-to-left override
        {"\xc0\xaf \xed\xa0\x80", "\\xC0\\xAF \\xED\\xA0\\x80"}, // overlong, surrogate
        {"\xe2\x82", "\\xE2\\x82"},                              // cut short
    };
    for (const auto& c : cases)
        EXPECT_EQ(VisibleText(c.in), c.out) << c.in;
    // A name has no lines.
    EXPECT_EQ(VisibleText("a\r\nb\tc", false), "a\\x0D\\x0Ab\tc");
}

// Val reads the leading number and ignores the rest. ToInt16 rounds halves to the even neighbour
// (2.5 to 2, 3.5 to 4) and fails outside -32768..32767.
TEST(Numbers, ValAndSixteenBitRounding) {
    EXPECT_EQ(Val("12abc"), 12);
    EXPECT_EQ(Val("  -3"), -3);
    EXPECT_EQ(Val("abc"), 0);
    EXPECT_EQ(Val(""), 0);
    EXPECT_DOUBLE_EQ(Val("2.5"), 2.5);
    std::int16_t v = 0;
    EXPECT_TRUE(ToInt16(2.5, v));
    EXPECT_EQ(v, 2);
    EXPECT_TRUE(ToInt16(3.5, v));
    EXPECT_EQ(v, 4);
    EXPECT_TRUE(ToInt16(-32768, v));
    EXPECT_FALSE(ToInt16(32768, v));
    EXPECT_FALSE(ToInt16(1e300, v));
    EXPECT_EQ(ZeroPad(7, 2), "07");
    EXPECT_EQ(ZeroPad(15, 2), "15");
    EXPECT_EQ(ZeroPad(3, 3), "003");
}

} // namespace
} // namespace talvena
