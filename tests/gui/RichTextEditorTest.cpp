// The editor of text objects: a QTextEdit behind the rich-text control interface. It must show
// any RTF the reader reads, store the writer's RTF, and answer every read exactly as the
// headless control does for the same content and selection.
#include "gui/Fonts.h"
#include "gui/QtRichTextControl.h"
#include "gui/RichTextDocument.h"
#include "gui/RichTextEdit.h"
#include "richtext/RichTextBox.h"
#include "richtext/RichTextDescribe.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "support/TestSupport.h"

#include <QClipboard>
#include <QMimeData>
#include <QTextEdit>
#include <QtTest>

namespace talvena::test {
namespace {

// Bold, italic, sizes, colours, the three alignments, an empty paragraph with a mark format of
// its own, accented letters, a tab and a character beyond the BMP.
constexpr const char* kRich =
    R"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f1 Times New Roman;}}{\colortbl;\red200\green0\blue0;})"
    R"(\pard\qc\fs36\b Titolo\b0  grande\par)"
    R"(\pard\i\fs28\par)"
    R"(\pard\qr\i0\fs20 citt\'e0 \cf1 rossa\cf0\tab fine \u55357\'3f\u56832\'3f\par)"
    R"(\pard\f1\fs24 Corsivo \i s\'ec\i0  e no\par})";

// Each test drives one RichTextEdit through QtRichTextControl: reads and writes go through the
// control interface, while typing and pasting go to the widget itself.
class RichTextEditorTest : public ::testing::Test {
protected:
    // The editor is declared first, so it exists when the control gets its pointer; members are
    // destroyed in reverse order, so the control goes before the widget it points to.
    RichTextEditorTest() : editor(new RichTextEdit), control(editor.get()) {
        // The widget and its document both get Arial 9.75, so text with no size of its own has one
        // known font.
        editor->setFont(ArialFont(9.75));
        editor->document()->setDefaultFont(ArialFont(9.75));
    }
    std::unique_ptr<RichTextEdit> editor;
    QtRichTextControl control;
};

TEST_F(RichTextEditorTest, ShowsAnyRtfTheReaderReadsAndStoresTheWritersRtf) {
    const std::string fixtures = TALVENA_FIXTURES;
    // Covers the rich sample, two fixture files, an empty string and text that is not RTF at all,
    // and SetTextRTF must take each of them.
    const std::string documents[] = {
        kRich,
        ReadFileBytes(fixtures + "/rtf/richedit.rtf"),
        ReadFileBytes(fixtures + "/rtf/wordprocessor.rtf"),
        "",
        "testo semplice, non RTF",
    };
    for (const std::string& rtf : documents) {
        SCOPED_TRACE(rtf.substr(0, 60));
        const RichDocument expected = ReadRtf(rtf);
        control.SetTextRTF(rtf);
        // Compared through Describe after a second read, so the content and formats must match;
        // the next check then demands the writer's exact bytes.
        EXPECT_EQ(Describe(ReadRtf(control.TextRTF())), Describe(expected));
        EXPECT_EQ(control.TextRTF(), WriteRtf(expected));
        // What the commit stores: the whole text selected, its RTF, the selection emptied.
        control.SetSelStart(0);
        // The length of the read document, so the selection spans the whole text.
        control.SetSelLength(long(expected.Length()));
        EXPECT_EQ(control.SelRTF(), WriteRtf(expected));
        control.SetSelLength(0);
        // Shown again and stored again: the same bytes.
        const std::string stored = control.TextRTF();
        // A round trip must be stable: storing again what was stored gives the same bytes.
        control.SetTextRTF(stored);
        EXPECT_EQ(control.TextRTF(), stored);
    }
}

TEST_F(RichTextEditorTest, AnswersEveryReadAsTheHeadlessControlDoes) {
    RichTextBox model;
    model.SetTextRTF(kRich);
    control.SetTextRTF(kRich);
    ASSERT_EQ(control.Text(), model.Text());
    EXPECT_EQ(control.TextLength(), model.Length());
    const long length = model.Length();
    // start <= length includes the caret placed after the last character.
    for (long start = 0; start <= length; ++start) {
        // Size `length` from any start past 0 runs beyond the end, so both controls must cut the
        // selection short the same way.
        for (long size : {0L, 1L, 2L, 3L, 7L, length}) {
            SCOPED_TRACE(std::to_string(start) + "+" + std::to_string(size));
            model.SetSelStart(start);
            model.SetSelLength(size);
            control.SetSelStart(start);
            control.SetSelLength(size);
            EXPECT_EQ(control.SelStart(), model.SelStart());
            EXPECT_EQ(control.SelLength(), model.SelLength());
            EXPECT_EQ(control.SelText(), model.SelText());
            EXPECT_EQ(control.SelBold(), model.SelBold());
            EXPECT_EQ(control.SelItalic(), model.SelItalic());
            EXPECT_EQ(control.SelFontSize(), model.SelFontSize());
            EXPECT_EQ(control.SelColor(), model.SelColor());
            EXPECT_EQ(control.SelAlignment(), model.SelAlignment());
            EXPECT_EQ(control.SelRTF(), model.SelRTF());
        }
    }
}

TEST_F(RichTextEditorTest, FormatsSetOnASelectionChangeTheTextAsTheHeadlessControlDoes) {
    RichTextBox model;
    model.SetTextRTF(kRich);
    control.SetTextRTF(kRich);
    // Applies one selection and one change to both controls, then compares their documents, so a
    // difference shows at the step that caused it; the changes pile up across the calls.
    auto both = [&](long start, long size, auto&& change) {
        model.SetSelStart(start);
        model.SetSelLength(size);
        control.SetSelStart(start);
        control.SetSelLength(size);
        // Cast to the interface, so the lambda calls the same setter on both.
        change(static_cast<RichTextControl&>(model));
        change(static_cast<RichTextControl&>(control));
        EXPECT_EQ(Describe(ReadRtf(control.TextRTF())), Describe(model.Document()))
            << start << "+" << size;
    };
    both(0, 6, [](RichTextControl& c) { c.SetSelItalic(true); });
    both(3, 12, [](RichTextControl& c) { c.SetSelBold(false); });
    both(7, 20, [](RichTextControl& c) { c.SetSelFontSize(12); });
    both(18, 5, [](RichTextControl& c) { c.SetSelColor(0x00A000); });
    both(2, 16, [](RichTextControl& c) { c.SetSelAlignment(rtfRight); });
    // A wide range sets one alignment on every paragraph it touches.
    both(0, 60, [](RichTextControl& c) { c.SetSelAlignment(rtfCenter); });
    // Beyond matching descriptions, the final RTF bytes must also be identical.
    EXPECT_EQ(control.TextRTF(), model.TextRTF());
}

// Formats set with an empty selection apply at the caret and so to the text typed next.
TEST_F(RichTextEditorTest, TypedTextTakesTheFormatSetAtTheCaret) {
    control.SetTextRTF("");
    editor->setFocus();
    QTest::keyClicks(editor.get(), QStringLiteral("Ciao "));
    control.SetSelBold(true);
    control.SetSelFontSize(14);
    EXPECT_EQ(control.SelBold(), true);
    // A read at an empty selection reports the pending caret format, here 14.
    EXPECT_EQ(control.SelFontSize(), 14.0);
    QTest::keyClicks(editor.get(), QStringLiteral("mondo"));
    QTest::keyClick(editor.get(), Qt::Key_Return);
    // Shift+Enter breaks the line: the model knows only paragraphs.
    QTest::keyClicks(editor.get(), QStringLiteral("a"));
    // QTextEdit inserts a line break here; since the model knows only paragraphs it is stored as a
    // paragraph break, giving the \r\n between a and b.
    QTest::keyClick(editor.get(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(editor.get(), QStringLiteral("b"));
    EXPECT_EQ(control.Text(), "Ciao mondo\r\na\r\nb");
    // "Ciao " keeps the default 10 and "mondo" takes bold 14; the paragraphs typed after it keep
    // bold 14.
    EXPECT_EQ(Describe(ReadRtf(control.TextRTF())),
              "L|Ciao {10}mondo{b 14} / L|a{b 14} / L|b{b 14}");
}

TEST_F(RichTextEditorTest, AnEmptyParagraphKeepsTheFormatSetOnIt) {
    // "uno" takes positions 0 to 2 and its \r\n 3 to 4, so position 5 is the empty second
    // paragraph.
    control.SetTextRTF(R"({\rtf1\ansi\pard\fs20 uno\par\pard\par\pard due\par})");
    control.SetSelStart(5); // the empty paragraph
    control.SetSelItalic(true);
    control.SetSelFontSize(24);
    // Storing and showing again proves the format outlives the live editor.
    const std::string stored = control.TextRTF();
    control.SetTextRTF(stored);
    control.SetSelStart(5);
    EXPECT_EQ(control.SelItalic(), true);
    EXPECT_EQ(control.SelFontSize(), 24.0);
    EXPECT_EQ(Describe(ReadRtf(stored)), "L|uno{10} / L|{i 24} / L|due{10}");
}

TEST_F(RichTextEditorTest, RaisesSelChangeWheneverTheSelectionMoves) {
    int changes = 0;
    control.SelChange = [&] { ++changes; };
    control.SetTextRTF(kRich);
    // Loading may raise SelChange any number of times, so each check only needs the count to grow.
    const int afterLoad = changes;
    control.SetSelStart(4);
    EXPECT_GT(changes, afterLoad);
    const int afterMove = changes;
    control.SetSelLength(3);
    EXPECT_GT(changes, afterMove);
    const int afterSelect = changes;
    editor->setFocus();
    // A caret moved by a key must raise it as well, not only the setters.
    QTest::keyClick(editor.get(), Qt::Key_Right);
    EXPECT_GT(changes, afterSelect);
}

// Both controls replace six characters from position 7 with the inserted RTF; the text, formats
// and caret must end up the same.
TEST_F(RichTextEditorTest, SelRtfReplacesTheSelection) {
    RichTextBox model;
    model.SetTextRTF(kRich);
    control.SetTextRTF(kRich);
    const char* insert = R"({\rtf1\ansi\pard\b nuovo\b0  testo\par})";
    for (RichTextControl* c :
         {static_cast<RichTextControl*>(&model), static_cast<RichTextControl*>(&control)}) {
        c->SetSelStart(7);
        c->SetSelLength(6);
        c->SetSelRTF(insert);
    }
    EXPECT_EQ(control.TextRTF(), model.TextRTF());
    EXPECT_EQ(control.SelStart(), model.SelStart());
}

TEST_F(RichTextEditorTest, PastedTextShowsWhatWillBeStored) {
    control.SetTextRTF(R"({\rtf1\ansi\pard\fs20 Prima dopo\par})");
    control.SetSelStart(6);
    auto* mime = new QMimeData;
    // The image must leave no object character behind, as checked below.
    mime->setHtml(QStringLiteral(
        "<p style='text-align:center'><b>Titolo</b> <span style='font-size:18pt'>grande</span>"
        "<img src='x.png'></p><table><tr><td>uno</td><td>due</td></tr></table>"
        "<ul><li>voce</li></ul>"));
    QApplication::clipboard()->setMimeData(mime);
    editor->paste();
    const QString shown = editor->toPlainText();
    EXPECT_FALSE(shown.contains(QChar::ObjectReplacementCharacter)) << shown.toStdString();
    // The cells of the table become paragraphs; the empty one Qt keeps after a table stays.
    EXPECT_EQ(control.Text(), "Prima Titolo grande\r\nuno\r\ndue\r\n\r\nvocedopo");
    // What the editor shows is what it stores, formats included.
    EXPECT_EQ(Describe(ReadTextDocument(*editor->document())),
              Describe(ReadRtf(control.TextRTF())));
    // "Prima " takes positions 0 to 5, so "Titolo" is 6 to 11 and, after a space, "grande" is 13
    // to 18; they keep the HTML's bold and 18 pt.
    control.SetSelStart(6);
    control.SetSelLength(6);
    EXPECT_EQ(control.SelBold(), true);
    control.SetSelStart(13);
    control.SetSelLength(6);
    EXPECT_EQ(control.SelFontSize(), 18.0);

    // Plain text keeps the format where it lands.
    control.SetTextRTF(R"({\rtf1\ansi\pard\i\fs28 ab\par})");
    control.SetSelStart(1);
    mime = new QMimeData;
    // The \n in the plain text becomes a paragraph break, giving "aX\r\nYb".
    mime->setText(QStringLiteral("X\nY"));
    QApplication::clipboard()->setMimeData(mime);
    editor->paste();
    EXPECT_EQ(control.Text(), "aX\r\nYb");
}

} // namespace
} // namespace talvena::test
