/*
 * Round-trip tests of the RTF writer against the reader: hand-built documents and two fixture
 * files are written, read back and compared, and rewriting must settle into identical bytes. Small
 * builders (Txt, Para, Doc, Fmt) assemble the documents, and Samples gathers them for the tests to
 * walk. Two further tests pin exact output: only ASCII bytes with code-page and Unicode escapes,
 * and black written as the automatic colour.
 */
#include "richtext/RtfWriter.h"
#include "RichTextDescribe.h"
#include "richtext/RtfReader.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace talvena {
namespace {

using test::Describe;

// Reads a fixture's raw bytes from the rtf folder under TALVENA_FIXTURES.
std::string Fixture(const char* name) {
    return test::ReadFileBytes(std::filesystem::path(TALVENA_FIXTURES) / "rtf" / name);
}

// A piece of a paragraph's text in one format.
struct Txt {
    Txt(std::u32string text, RichFormat f = {}) : text(std::move(text)), format(std::move(f)) {}
    std::u32string text;
    RichFormat format;
};

// Appends the pieces in order, then sets the alignment and the format of the paragraph's end mark,
// which is the only format an empty paragraph carries.
RichParagraph Para(std::vector<Txt> pieces, RichAlignment a = rtfLeft, RichFormat mark = {}) {
    RichParagraph p;
    for (const auto& piece : pieces)
        p.Append(piece.text, piece.format);
    p.alignment = a;
    p.endFormat = std::move(mark);
    return p;
}

RichDocument Doc(std::vector<RichParagraph> paragraphs) {
    RichDocument d;
    d.paragraphs = std::move(paragraphs);
    // The document is normalized here, before any test compares it with what ReadRtf returns.
    d.Normalize();
    return d;
}

// Arguments are in the order bold, italic, size, colour, font, with Arial unless a font is named.
RichFormat Fmt(bool b, bool i, double size, std::int32_t color, std::string font = "Arial") {
    return {b, i, size, color, std::move(font)};
}

// Documents that stress the writer: every format, empty paragraphs with their own marks at the
// start, in the middle and at the end, characters that need escaping, fonts with odd names.
std::vector<RichDocument> Samples() {
    const RichFormat bold = Fmt(true, false, 10, 0);
    const RichFormat red = Fmt(false, true, 18, 0x0000FF, "Times New Roman");
    // The font name has leading and trailing spaces, braces, a semicolon and a backslash, all of
    // which must come back unchanged through the font table for the round trip to pass.
    const RichFormat odd = Fmt(true, true, 10.5, 0x123456, " {Strana;\\} città ");
    return {
        Doc({Para({})}),
        Doc({Para({}, rtfCenter, bold)}),
        Doc({Para({Txt(U"Ciao")})}),
        Doc({Para({Txt(U"A")}), Para({})}),
        Doc({Para({}), Para({}, rtfRight, red)}),
        Doc({Para({}, rtfCenter, red), Para({Txt(U"x", bold)}), Para({}, rtfLeft, odd)}),
        Doc({Para({Txt(U"Ciao "), Txt(U"a tutti", bold), Txt(U"!", red)}, rtfCenter),
             Para({}, rtfLeft, bold), Para({Txt(U"\\{}\t;?x", odd)}, rtfRight)}),
        Doc({Para({Txt(U"città € – Ω 😀 \u00A0 ÿ \u0081", red)})}),
        Doc({Para({Txt(U" spazi ", Fmt(false, false, 1, 0xFFFFFF, ""))}),
             Para({Txt(U"grande", Fmt(false, false, 1638, 1, "Arial"))})}),
        ReadRtf(Fixture("richedit.rtf")),
        ReadRtf(Fixture("wordprocessor.rtf")),
    };
}

TEST(RtfWriter, ReadingTheOutputGivesTheSameDocument) {
    for (const auto& doc : Samples()) {
        const std::string rtf = WriteRtf(doc);
        EXPECT_EQ(ReadRtf(rtf), doc) << Describe(doc) << "\n" << rtf;
    }
}

TEST(RtfWriter, ReadAndWrittenAgainIsAFixpoint) {
    for (const char* name : {"richedit.rtf", "wordprocessor.rtf"}) {
        // The first write may differ from the fixture's bytes; only from then on must five more
        // read-and-write rounds reproduce it exactly.
        const std::string first = WriteRtf(ReadRtf(Fixture(name)));
        std::string again = first;
        for (int round = 0; round < 5; ++round)
            again = WriteRtf(ReadRtf(again));
        EXPECT_EQ(again, first) << name;
    }
    for (const auto& doc : Samples()) {
        const std::string first = WriteRtf(doc);
        EXPECT_EQ(WriteRtf(ReadRtf(WriteRtf(ReadRtf(first)))), first);
    }
}

TEST(RtfWriter, NoParagraphAddedOrLostAtTheEnd) {
    // The inputs are plain text with CRLF breaks, including lone and trailing breaks; three rounds
    // must keep both the plain text and the whole document equal.
    for (const char* text : {"", "a", "a\r\n", "a\r\n\r\n", "\r\n", "a\r\nb", "a\r\nb\r\n"}) {
        const RichDocument doc = RichDocument::FromPlainText(text);
        RichDocument again = doc;
        for (int round = 0; round < 3; ++round)
            again = ReadRtf(WriteRtf(again));
        EXPECT_EQ(again.PlainText(), text);
        EXPECT_EQ(again, doc) << text;
    }
}

TEST(RtfWriter, WritesAsciiWithCodePageEscapes) {
    const RichDocument doc =
        Doc({Para({Txt(U"Città € Ω 😀 a\\b{c}\td", Fmt(true, false, 10, 0x0000FF))}, rtfCenter)});
    const std::string rtf = WriteRtf(doc);
    // Every byte must lie between 1 and 0x7E: a byte of 0x80 or more fails whether char is signed,
    // where it is negative, or unsigned.
    for (char c : rtf)
        EXPECT_TRUE(c > 0 && c < 0x7F) << rtf;
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u) << rtf;
    // The colour 0x0000FF is expected as red255 green0 blue0, so its low byte is the red one, and
    // it takes table index 1 after the empty automatic entry.
    EXPECT_NE(rtf.find("{\\colortbl ;\\red255\\green0\\blue0;}"), std::string::npos) << rtf;
    EXPECT_NE(
        rtf.find("\\pard\\qc\\b\\fs20\\cf1 Citt\\'e0 \\'80 \\u937\\'3f \\u-10179\\'3f\\u-8704\\'3f "
                 "a\\\\b\\{c\\}\\tab d\\par\r\n}"),
        std::string::npos)
        << rtf;
}

TEST(RtfWriter, BlackIsTheAutomaticColour) {
    const std::string rtf = WriteRtf(
        Doc({Para({Txt(U"a", Fmt(false, false, 12, 0xFF)), Txt(U"b", Fmt(false, false, 12, 0))})}));
    // A colour of 0xFF takes table entry 1, while 0 switches back with cf0, the automatic colour.
    EXPECT_NE(rtf.find("\\cf1 a\\cf0 b"), std::string::npos) << rtf;
}

} // namespace
} // namespace talvena
