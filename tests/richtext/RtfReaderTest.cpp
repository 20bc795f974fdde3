#include "richtext/RtfReader.h"
#include "RichTextDescribe.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace talvena {
namespace {

using test::Describe;

std::string Fixture(const char* name) {
    return test::ReadFileBytes(std::filesystem::path(TALVENA_FIXTURES) / "rtf" / name);
}

// What the reader makes of a document body in a minimal frame (12 points unless set).
std::string Body(const std::string& body) {
    return Describe(ReadRtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}" + body + "}"));
}

TEST(RtfReader, RichEditControlOutput) {
    const RichDocument doc = ReadRtf(Fixture("richedit.rtf"));
    EXPECT_EQ(Describe(doc), "L|Ciao a {10}tutti{b 10}!{10}"
                             " / C|Titolo rosso{14 #FF0000}"
                             " / L|{10}"
                             " / R|Perché no?{i 10} blu{10 #0000FF} nero{10}");
    EXPECT_EQ(doc.paragraphs[0].runs[0].format.font, "Arial");
}

TEST(RtfReader, WordProcessorOutput) {
    const RichDocument doc = ReadRtf(Fixture("wordprocessor.rtf"));
    // Style sheet, document information, page styles and the fonts' alternative names are
    // skipped; justified text reads as left-aligned.
    EXPECT_EQ(Describe(doc), "L|Benvenuti nella {10}nostra{b 10} {12}città!{10}"
                             " / C|Offerta speciale{i 18 #FF0000}"
                             " / R|Prezzo: 10 € – sconto Ω{12 #3366FF}"
                             " / L|Fine.{9}");
    EXPECT_EQ(doc.paragraphs[0].runs[0].format.font, "Arial");
    EXPECT_EQ(doc.paragraphs[0].runs[2].format.font, "Liberation Serif");
}

struct Case {
    const char* body;
    const char* expected;
};

TEST(RtfReader, ControlWordsAndEscapes) {
    const Case cases[] = {
        // escapes and special characters
        {R"(a\\b\{c\}d)", "L|a\\b{c}d{12}"},
        {R"(x\~y\-z\_w)", "L|x\u00A0yz-w{12}"},
        {R"(\'e0\'80\'93\'FF)", "L|à€“ÿ{12}"},
        {R"(\'zz\'4)", "L|zz4{12}"},
        {R"(a\tab b\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote)", "L|a\tb—–•‘’“”{12}"},
        // \uN with its fallback skipped, per \ucN and in groups
        {R"(\u8364?\u-3913?)", "L|€\uF0B7{12}"},
        {R"(\uc2\u8364xyz)", "L|€z{12}"},
        {R"(\uc0\u8364x)", "L|€x{12}"},
        {R"(\u8364\'80z)", "L|€z{12}"},
        {R"({\u8364}z)", "L|€z{12}"},
        {R"(\u-10179?\u-8704?!)", "L|😀!{12}"},
        {R"(\u-10179?x)", "L|x{12}"},
        {R"(\u13?\u10?a)", "L|a{12}"},
        // paragraphs: a last break ends the last paragraph, the text after it forms one
        {R"(a\par b\par)", "L|a{12} / L|b{12}"},
        {R"(a\par b)", "L|a{12} / L|b{12}"},
        {R"(a\par\par)", "L|a{12} / L|{12}"},
        {R"(a\line b)", "L|a{12} / L|b{12}"},
        {"a\\\r\nb", "L|a{12} / L|b{12}"},
        {"", "L|{12}"},
        {R"(\par)", "L|{12}"},
        {"a\r\nb\nc", "L|abc{12}"},
        // character formats, groups, \plain
        {R"(\b a\b0 b\i c\i0\fs20 d)", "L|a{b 12}b{12}c{i 12}d{10}"},
        {R"(\b2 a\b0 b)", "L|a{b 12}b{12}"},
        {R"({\b a{\i b}c}d)", "L|a{b 12}b{b i 12}c{b 12}d{12}"},
        {R"(\b\i\fs40 a\plain b)", "L|a{b i 20}b{12}"},
        {R"(\fs0 a\fs-4 b\fs21 c)", "L|ab{12}c{10.5}"},
        // colours: \cf0 (the first entry, automatic or black) and unknown numbers are black
        {R"({\colortbl;\red255\green0\blue0;}\cf1 a\cf0 b\cf9 c)", "L|a{12 #FF0000}bc{12}"},
        {R"({\colortbl\red0\green128\blue0;\red0\green0\blue255;}\cf0 a\cf1 b)",
         "L|a{12}b{12 #0000FF}"},
        {R"({\colortbl;\red300\green-5\blue1;}\cf1 a)", "L|a{12 #FF0001}"},
        // paragraph formats: in force at the break, kept until \pard
        {R"(\qc a\par b\par\pard c)", "C|a{12} / C|b{12} / L|c{12}"},
        {R"(\qr a\par\qj b\par\qc)", "R|a{12} / L|b{12}"},
        {R"(\qc a)", "C|a{12}"},
        {R"({\qc a}\par)", "L|a{12}"},
        // destinations that are not text
        {R"({\*\unknown x}{\info{\title T}}{\stylesheet{\s0 Normal;}}a)", "L|a{12}"},
        {R"({\pict\wmetafile8 0123abcd}a{\*\shppict{\pict 00}}{\nonshppict{\pict 11}}b)",
         "L|ab{12}"},
        {R"({\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}})", "L|link{12}"},
        {R"({\header h}{\footer f}{\footnote n}a)", "L|a{12}"},
        {"a\\bin4 }}}}b", "L|ab{12}"},
        {"a{\\pict\\bin3 {{{}b", "L|ab{12}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Body(c.body), c.expected) << c.body;
}

TEST(RtfReader, FontTable) {
    const RichDocument doc =
        ReadRtf(R"({\rtf1\deff1{\fonttbl{\f0\fswiss\fcharset0 Arial{\*\falt Helvetica};})"
                R"({\f1\froman Times New Roman;}\f2 Caf\'e9 \'3b;}a\f0 b\f2 c\f7 d\plain e})");
    ASSERT_EQ(doc.paragraphs[0].runs.size(), 5u);
    EXPECT_EQ(doc.paragraphs[0].runs[0].format.font, "Times New Roman");
    EXPECT_EQ(doc.paragraphs[0].runs[1].format.font, "Arial");
    EXPECT_EQ(doc.paragraphs[0].runs[2].format.font, "Café ;");
    EXPECT_EQ(doc.paragraphs[0].runs[3].format.font, "");
    EXPECT_EQ(doc.paragraphs[0].runs[4].format.font, "Times New Roman");
}

TEST(RtfReader, EmptyParagraphKeepsTheFormatWhereItEnds) {
    const RichDocument doc = ReadRtf(R"({\rtf1 a\par\b\fs40\qc\par\plain\pard b\par})");
    EXPECT_EQ(Describe(doc), "L|a{12} / C|{b 20} / L|b{12}");
}

TEST(RtfReader, TextThatIsNotRtfLoadsAsPlainText) {
    EXPECT_EQ(Describe(ReadRtf("Ciao\r\nmondo\rè\n")),
              "L|Ciao{10} / L|mondo{10} / L|è{10} / L|{10}");
    EXPECT_EQ(Describe(ReadRtf("{rtf1 x}")), "L|{rtf1 x}{10}");
    EXPECT_EQ(Describe(ReadRtf("")), "L|{10}");
    EXPECT_EQ(Describe(ReadRtf("  \r\n{\\rtf1 x}")), "L|x{12}");
}

TEST(RtfReader, DamagedInputLoadsWhatItCan) {
    const Case cases[] = {
        {"{\\rtf1 abc", "L|abc{12}"},            // truncated
        {"{\\rtf1 a\\b", "L|a{12}"},             // truncated in a control word
        {"{\\rtf1 a\\'4", "L|a4{12}"},           // truncated in an escape
        {"{\\rtf1 a\\", "L|a{12}"},              // a lone backslash at the end
        {"{\\rtf1 a}}}}b", "L|a{12}"},           // stray closing braces
        {"{\\rtf1 {{{a", "L|a{12}"},             // groups never closed
        {"{\\rtf1 a} trailing text", "L|a{12}"}, // after the document
        {"{\\rtf1 \\fs99999999999999999999 a}", "L|a{1638}"},
        {"{\\rtf1 \\u99999999999 ab}", "L|\uFFFDb{12}"},
        {"{\\rtf1 \\cf99999999999999 a}", "L|a{12}"},
        {"{\\rtf1 \\uc99999999 \\u8364 abc d}", "L|€{12}"},
        {"{\\rtf1 \\bin99999999999 a}", "L|{12}"},
        {"{\\rtf1 \\bin-5 a}", "L|a{12}"},
        {"{\\rtf1 a\x01\x02\x7F\x1B"
         "b}",
         "L|ab{12}"},
        {"{\\rtf1 \xE0\xFF\xC3\xA8}", "L|àÿè{12}"}, // invalid UTF-8 read as windows-1252
        {"{\\rtf1 \\aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa1 a}", "L|a{12}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(ReadRtf(c.body)), c.expected) << c.body;
}

TEST(RtfReader, DeepNestingAndJunk) {
    // 200,000 nested groups around the text: the reader does not overflow its stack.
    std::string deep =
        "{\\rtf1 " + std::string(200000, '{') + "\\b x" + std::string(200000, '}') + "y}";
    EXPECT_EQ(ReadRtf(deep).PlainText(), "xy");

    // Junk of every byte value.
    std::string junk = "{\\rtf1 ";
    for (int round = 0; round < 50; ++round)
        for (int b = 0; b < 256; ++b)
            junk += char(b);
    const RichDocument fromJunk = ReadRtf(junk);
    EXPECT_FALSE(fromJunk.paragraphs.empty());
    for (const auto& p : fromJunk.paragraphs)
        for (char32_t c : p.text)
            EXPECT_TRUE(RichTextAllows(c));
}

} // namespace
} // namespace talvena
