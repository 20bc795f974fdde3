#include "richtext/RichTextBox.h"
#include "RichTextDescribe.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

namespace talvena {
namespace {

using test::Describe;

// "Ab" (A bold, b 10 points) centred / an empty paragraph whose mark is italic 14 / "cD"
// right-aligned, D red.
constexpr const char* kThreeParagraphs =
    R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red255\green0\blue0;})"
    R"(\pard\qc\fs20\b A\b0 b\par\pard\i\fs28\par\pard\qr\i0\fs20 c\cf1 D\par})";

class RichTextBoxTest : public ::testing::Test {
protected:
    void SetUp() override { box.SetTextRTF(kThreeParagraphs); }
    void Select(long start, long length) {
        box.SetSelStart(start);
        box.SetSelLength(length);
    }
    RichTextBox box;
};

TEST_F(RichTextBoxTest, PlainTextCountsEachBreakAsCrLf) {
    EXPECT_EQ(box.Text(), "Ab\r\n\r\ncD");
    EXPECT_EQ(box.Length(), 8);
    box.SetText("uno\r\ndue\nè");
    EXPECT_EQ(box.Text(), "uno\r\ndue\r\nè");
    box.SetText("");
    EXPECT_EQ(box.Text(), "");
    EXPECT_EQ(Describe(box.Document()), "L|{10}");
}

TEST_F(RichTextBoxTest, OneCharacterAtABreakOrAtTheEndReadsBackEmpty) {
    // Positions: A 0, b 1, CR 2, LF 3, CR 4, LF 5, c 6, D 7, the end 8.
    struct Case {
        long pos;
        long length;
        const char* text;
    };
    const Case cases[] = {{0, 1, "A"}, {1, 1, "b"}, {2, 0, ""},  {3, 0, ""}, {4, 0, ""},
                          {5, 0, ""},  {6, 1, "c"}, {7, 1, "D"}, {8, 0, ""}};
    for (const auto& c : cases) {
        Select(c.pos, 1);
        EXPECT_EQ(box.SelLength(), c.length) << c.pos;
        EXPECT_EQ(box.SelText(), c.text) << c.pos;
    }
}

TEST_F(RichTextBoxTest, FormatsAtEveryPosition) {
    // At a break: the last character of the paragraph it ends (the mark of an empty one) and
    // that paragraph's alignment; at the end: the last character.
    struct Case {
        long pos;
        bool bold;
        bool italic;
        double size;
        std::int32_t color;
        int align;
    };
    const Case cases[] = {
        {0, true, false, 10, 0, rtfCenter},        {1, false, false, 10, 0, rtfCenter},
        {2, false, false, 10, 0, rtfCenter},       {3, false, false, 10, 0, rtfCenter},
        {4, false, true, 14, 0, rtfLeft},          {5, false, true, 14, 0, rtfLeft},
        {6, false, false, 10, 0, rtfRight},        {7, false, false, 10, 0x0000FF, rtfRight},
        {8, false, false, 10, 0x0000FF, rtfRight},
    };
    for (const auto& c : cases) {
        Select(c.pos, 1);
        EXPECT_EQ(box.SelBold(), c.bold) << c.pos;
        EXPECT_EQ(box.SelItalic(), c.italic) << c.pos;
        EXPECT_EQ(box.SelFontSize(), c.size) << c.pos;
        EXPECT_EQ(box.SelColor(), c.color) << c.pos;
        EXPECT_EQ(box.SelAlignment(), c.align) << c.pos;
    }
}

TEST_F(RichTextBoxTest, InsertionPointTakesTheCharacterBefore) {
    Select(1, 0); // between A and b: A's format
    EXPECT_EQ(box.SelBold(), true);
    Select(0, 0); // start of a paragraph: the character after
    EXPECT_EQ(box.SelBold(), true);
    Select(6, 0);
    EXPECT_EQ(box.SelColor(), 0);
    EXPECT_EQ(box.SelAlignment(), rtfRight);
}

// Everything the reads report about the selection.
std::string Reads(const RichTextBox& box) {
    std::ostringstream s;
    auto put = [&](const auto& value) {
        if (value)
            s << ' ' << *value;
        else
            s << " mixed";
    };
    s << box.SelLength() << " [" << box.SelText() << ']';
    put(box.SelBold());
    put(box.SelItalic());
    put(box.SelFontSize());
    put(box.SelColor());
    put(box.SelAlignment());
    return s.str();
}

std::string Report(RichTextBox& box, long start, long length) {
    box.SetSelStart(start);
    box.SetSelLength(length);
    return std::to_string(start) + '+' + std::to_string(length) + ": " + Reads(box);
}

// The same, from what one step of the converter's walk reports about a position.
std::string Reads(long length, char32_t character, const RichFormat& f, int alignment) {
    std::string text;
    if (length == 1) AppendUtf8(text, character);
    std::ostringstream s;
    s << length << " [" << text << "] " << f.bold << ' ' << f.italic << ' ' << f.size << ' '
      << f.color << ' ' << alignment;
    return s.str();
}

TEST_F(RichTextBoxTest, ReadsDoNotDependOnTheOrderOfSelections) {
    // Positions visited in order are answered from what the one before found; any other order,
    // and a control that has answered nothing yet, must give the same answers, also after the
    // formats have changed.
    box.SetTextRTF(R"({\rtf1{\colortbl;\red255\green0\blue0;}\pard\qc\b ab\b0 c\cf1 de\par\par)"
                   R"(\pard\qr\i f\i0 g\fs30 h\par\fs20\par i})");
    std::mt19937 random(12);
    for (int round = 0; round < 2; ++round) {
        const long n = box.Length();
        std::vector<std::pair<long, long>> selections;
        for (long length : {1L, 0L, 2L})
            for (long i = 0; i <= n; ++i)
                selections.emplace_back(i, length);
        auto backwards = selections;
        std::reverse(backwards.begin(), backwards.end());
        auto shuffled = selections;
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        for (const auto& order : {selections, backwards, shuffled}) {
            for (const auto& [start, length] : order) {
                RichTextBox fresh;
                fresh.SetDocument(box.Document());
                ASSERT_EQ(Report(box, start, length), Report(fresh, start, length)) << round;
            }
        }
        Select(1, 2); // b c: bold, then the run after in red
        box.SetSelBold(true);
        box.SetSelColor(0x00FF00);
        Select(8, 1);
        box.SetSelAlignment(rtfCenter);
    }
    // A change in the middle of the run that the last read found.
    box.SetTextRTF(R"({\rtf1 abcdef})");
    for (long i = 0; i <= 3; ++i)
        Report(box, i, 1);
    Select(3, 1);
    box.SetSelItalic(true);
    RichTextBox fresh;
    fresh.SetDocument(box.Document());
    for (long i = 2; i <= 5; ++i)
        EXPECT_EQ(Report(box, i, 1), Report(fresh, i, 1));
}

TEST_F(RichTextBoxTest, TheWalksStepsReportWhatOneSelectionAtEachPositionReports) {
    // Select and SelectRestOfRun, the converter's steps, against a control asked one position
    // at a time through the common reads; after a step the control reads as after its last
    // position.
    box.SetTextRTF(R"({\rtf1{\colortbl;\red255\green0\blue0;}\pard\qc\b ab\b0 c\'e8\cf1 d)"
                   R"(\u8364?e\par\par\pard\qr\i f\i0 g\fs30 h\par\fs20 i})");
    RichTextBox reference;
    reference.SetDocument(box.Document());
    const long n = box.Length();
    for (long i = 0; i <= n; ++i) {
        const RichTextBox::SelReport sel = box.Select(i, 1);
        ASSERT_NE(sel.format, nullptr) << i;
        reference.SetSelStart(i);
        reference.SetSelLength(1);
        ASSERT_EQ(Reads(sel.length, sel.character, *sel.format, sel.alignment), Reads(reference))
            << i;
        ASSERT_EQ(Reads(box), Reads(reference)) << i;
        if (sel.length != 1) continue;
        for (const char32_t c : box.SelectRestOfRun(i + 1)) {
            ++i;
            reference.SetSelStart(i);
            reference.SetSelLength(1);
            ASSERT_EQ(Reads(1, c, *sel.format, sel.alignment), Reads(reference)) << i;
        }
        ASSERT_EQ(Reads(box), Reads(reference)) << i;
    }
    // The rest of a run is what follows the position in it; outside the run of the last
    // selection the step selects nothing.
    box.Select(2, 1);
    EXPECT_EQ(box.SelectRestOfRun(3), U"\u00E8");
    EXPECT_EQ(box.SelText(), "\u00E8");
    box.Select(0, 1);
    EXPECT_TRUE(box.SelectRestOfRun(6).empty());
    EXPECT_EQ(box.SelStart(), 0);
    EXPECT_EQ(box.SelText(), "a");
}

TEST_F(RichTextBoxTest, MixedSelectionsReportNoValue) {
    Select(0, 2); // A b
    EXPECT_EQ(box.SelBold(), std::nullopt);
    EXPECT_EQ(box.SelItalic(), false);
    EXPECT_EQ(box.SelFontSize(), 10);
    EXPECT_EQ(box.SelAlignment(), rtfCenter);
    EXPECT_EQ(box.SelText(), "Ab");
    Select(1, 4); // b CR LF CR: the empty paragraph's mark counts
    EXPECT_EQ(box.SelItalic(), std::nullopt);
    EXPECT_EQ(box.SelFontSize(), std::nullopt);
    EXPECT_EQ(box.SelAlignment(), std::nullopt);
    EXPECT_EQ(box.SelText(), "b\r\n\r");
    Select(6, 2);
    EXPECT_EQ(box.SelColor(), std::nullopt);
    EXPECT_EQ(box.SelAlignment(), rtfRight);
}

TEST_F(RichTextBoxTest, SelectionIsClamped) {
    box.SetSelStart(-5);
    EXPECT_EQ(box.SelStart(), 0);
    box.SetSelLength(100);
    EXPECT_EQ(box.SelLength(), 8);
    box.SetSelStart(100);
    EXPECT_EQ(box.SelStart(), 8);
    EXPECT_EQ(box.SelLength(), 0);
    box.SetSelStart(2);
    box.SetSelLength(-1);
    EXPECT_EQ(box.SelLength(), 0);
}

TEST_F(RichTextBoxTest, SettersChangeOnlyTheSelection) {
    Select(1, 1);
    box.SetSelBold(true);
    box.SetSelItalic(true);
    box.SetSelFontSize(18.2);
    box.SetSelColor(0x7F123456);
    Select(6, 2);
    box.SetSelAlignment(rtfCenter);
    box.SetSelAlignment(7); // not an alignment: ignored
    Select(4, 1);
    box.SetSelBold(true); // at the empty paragraph: its mark
    EXPECT_EQ(Describe(box.Document()),
              "C|A{b 10}b{b i 18 #563412} / L|{b i 14} / C|c{10}D{10 #FF0000}");
    Select(0, 2);
    EXPECT_EQ(box.SelBold(), true);
    EXPECT_EQ(box.SelFontSize(), std::nullopt);
}

TEST_F(RichTextBoxTest, FormatSetAtAnInsertionPointReadsBack) {
    Select(1, 0);
    box.SetSelBold(false);
    EXPECT_EQ(box.SelBold(), false);
    EXPECT_EQ(Describe(box.Document()).substr(0, 12), "C|A{b 10}b{1"); // text unchanged
    Select(1, 0);
    EXPECT_EQ(box.SelBold(), true); // a new selection forgets it
}

TEST_F(RichTextBoxTest, SelRtfOfAllIsTheWholeDocument) {
    Select(0, box.Length());
    const std::string rtf = box.SelRTF();
    EXPECT_EQ(rtf, box.TextRTF());
    RichTextBox other;
    other.SetTextRTF(rtf);
    EXPECT_EQ(other.Document(), box.Document());
    other.SetText("");
    other.SetSelRTF(rtf);
    EXPECT_EQ(other.Document(), box.Document());
}

TEST_F(RichTextBoxTest, SelRtfOfAPart) {
    Select(1, 5); // b CR LF CR LF: "b" and the empty paragraph with their breaks
    EXPECT_EQ(Describe(ReadRtf(box.SelRTF())), "C|b{10} / L|{i 14} / R|{10}");
    Select(3, 1); // nothing: the insertion point's formats
    EXPECT_EQ(Describe(ReadRtf(box.SelRTF())), "C|{10}");
}

TEST_F(RichTextBoxTest, SetSelRtfIntoAnEmptyControlKeepsTheDocument) {
    RichTextBox empty;
    empty.SetText("");
    empty.SetSelRTF(R"({\rtf1\pard\qc\fs36 Titolo\par\pard\qr altro\par})");
    EXPECT_EQ(Describe(empty.Document()), "C|Titolo{18} / R|altro{18}");
    EXPECT_EQ(empty.SelStart(), empty.Length());
}

TEST_F(RichTextBoxTest, SetSelRtfReplacesTheSelection) {
    Select(1, 1);
    box.SetSelRTF(R"({\rtf1\fs20\i x\par y})");
    EXPECT_EQ(Describe(box.Document()),
              "L|A{b 10}x{i 10} / C|y{i 10} / L|{i 14} / R|c{10}D{10 #FF0000}");
    EXPECT_EQ(box.SelStart(), 5);

    box.SetTextRTF(kThreeParagraphs);
    Select(3, 4); // from the LF of the first break to c: the whole break goes
    box.SetSelRTF("plain");
    EXPECT_EQ(Describe(box.Document()), "R|A{b 10}bplain{10}D{10 #FF0000}");
    EXPECT_EQ(box.Text(), "AbplainD");
    EXPECT_EQ(box.SelStart(), 7);
}

} // namespace
} // namespace talvena
