// The rich-text control without a window: the hidden converter of the generator (rchConvert),
// and the model behind the wizard's editor. It holds a RichDocument and offers the control's
// operations over it.
//
// Positions count characters (code points), each paragraph break as the two characters CR LF.
//
// - A one-character selection at either position of a paragraph break (its CR or its LF), or at
//   the end of the text, reads back with length 0 and empty text: the control treats it as an
//   insertion point there.
// - At an insertion point the format reads report what a character typed there would get:
//   inside a paragraph the format of the character before it (of the one after it at the start
//   of a paragraph); at a paragraph break (either position) and at the end of the text the
//   format of the last character of the paragraph that the break ends, or for an empty
//   paragraph the format in force where it ends; the alignment is that paragraph's.
// - A longer selection reports each format, or no value ("mixed") when its characters differ;
//   a selected break counts with the format reported at it. The alignment is that of every
//   paragraph the selection touches, or no value when they differ.
// - Setters change the selection; at an insertion point the character formats apply to what
//   would be typed there (the mark of an empty paragraph keeps them), the alignment to the
//   paragraph.
// - A selection that covers one position of a break covers the whole break when text is
//   replaced or copied.
// - SetSelRTF into an empty control gives it the document as it is, paragraph formats
//   included; elsewhere the inserted text joins the paragraph at the selection, and its last
//   paragraph takes over that paragraph's alignment.
//
// Format reads and one-character selections cost O(1) when the positions are visited in order
// (the converter's walk) and O(log n) elsewhere, so walking every position stays linear: the
// selection's place and formats are worked out once after each change of selection or
// content, from the document's own formats, and every read after that is a look-up.
#pragma once

#include "richtext/RichText.h"
#include "richtext/RichTextControl.h"

#include "util/CodePage.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace talvena {

class RichTextBox final : public RichTextControl {
public:
    RichTextBox() { Changed(); }
    // A copy has its own index and cursor: theirs point into the other's document.
    RichTextBox(const RichTextBox& other) { *this = other; }
    RichTextBox& operator=(const RichTextBox& other);

    std::string Text() const override;
    long TextLength() const override { return Length(); }
    void SetText(std::string_view text) override;
    std::string TextRTF() const override;
    void SetTextRTF(std::string_view rtf) override;
    std::string SelRTF() const override;
    void SetSelRTF(std::string_view rtf) override;

    // The selection and its reads are defined here, small, so that a caller that knows this
    // type (the converter's walk) has them inlined: a selection of one character of the
    // cursor's run, the walk's case, is worked out as it is made, and every read after it is
    // a load.
    long SelStart() const override { return m_selStart; }
    void SetSelStart(long start) override { Collapse(start); }
    long SelLength() const override { return Sel().length; }
    void SetSelLength(long length) override {
        m_selLength = std::clamp(length, 0L, m_index.length - m_selStart);
        m_flags &= ~kCaretFormat;
        SelectionChanged();
    }
    std::string SelText() const override {
        std::string out;
        if (Sel().length > 1) return SelectedText();
        if (const char32_t c = SelChar()) AppendUtf8(out, c);
        return out;
    }
    // The selected character when the selection is one character (what SelText holds), or 0
    // when it is not: the walk's way to read it without building a string.
    char32_t SelChar() const {
        const Selection& sel = Sel();
        return sel.length == 1 ? sel.character : 0;
    }
    // For a selection of at most one character, the one format that SelBold, SelItalic,
    // SelFontSize and SelColor report, by reference: while the content stays as it is, two
    // selections that report the same object report the same values. None for a longer
    // selection, whose reads may be mixed.
    const RichFormat* SelFormat() const { return Sel().format; }

    // What the reads report about a selection, in one piece.
    struct SelReport {
        long length;              // SelLength
        char32_t character;       // SelChar
        const RichFormat* format; // SelFormat
        int alignment;            // SelAlignment, where format is not none
    };
    // SetSelStart(start) then SetSelLength(length), and what the reads then report: the walk's
    // step. One character of the cursor's run is answered from the cursor without a store of
    // what the reads would find.
    SelReport Select(long start, long length) {
        // The walk steps from the end of the cursor's run into the next run of the paragraph.
        if (length == 1 && start == m_cursor.end) AdvanceCursor();
        if (length == 1 && static_cast<unsigned long>(start - m_cursor.start) <
                               static_cast<unsigned long>(m_cursor.end - m_cursor.start)) {
            // A character of the cursor's run lies inside the text: nothing to clamp.
            // Stored only where they change: a walk leaves them as they are from one
            // position to the next.
            m_selStart = start;
            if (m_selLength != 1) m_selLength = 1;
            if (m_flags != 0) m_flags = 0;
            return {1, m_cursor.text[start - m_cursor.start], m_cursor.format, m_cursor.alignment};
        }
        SelectElsewhere(start, length);
        return {m_sel.length, m_sel.length == 1 ? m_sel.character : 0, m_sel.format,
                m_sel.format ? m_sel.alignment : 0};
    }

    // Select(i, 1) for every i from `start` to the end of the cursor's run, in one step, when
    // `start` lies in that run: each of them reports the cursor's format object and alignment
    // and its own character, and those characters are returned in order. The selection is then
    // that of the last of them. Where `start` lies elsewhere nothing is selected and none are
    // returned. The walk's stretch of one format, with the selection stored once for all of it.
    std::u32string_view SelectRestOfRun(long start) {
        if (static_cast<unsigned long>(start - m_cursor.start) >=
            static_cast<unsigned long>(m_cursor.end - m_cursor.start))
            return {};
        m_selStart = m_cursor.end - 1;
        m_selLength = 1;
        m_flags = 0;
        return {m_cursor.text + (start - m_cursor.start), std::size_t(m_cursor.end - start)};
    }

    std::optional<bool> SelBold() const override {
        return FormatRead(&RichFormat::bold, &SelFormats::bold);
    }
    void SetSelBold(bool on) override;
    std::optional<bool> SelItalic() const override {
        return FormatRead(&RichFormat::italic, &SelFormats::italic);
    }
    void SetSelItalic(bool on) override;
    std::optional<double> SelFontSize() const override {
        return FormatRead(&RichFormat::size, &SelFormats::size);
    }
    void SetSelFontSize(double points) override;
    std::optional<std::int32_t> SelColor() const override {
        return FormatRead(&RichFormat::color, &SelFormats::color);
    }
    void SetSelColor(std::int32_t color) override;
    std::optional<int> SelAlignment() const override {
        const Selection& sel = Sel();
        return sel.format ? sel.alignment : Mixed().alignment;
    }
    void SetSelAlignment(int alignment) override;

    const RichDocument& Document() const { return m_doc; }
    // Replaces the content; the selection goes to the start.
    void SetDocument(RichDocument document);
    // Characters of Text(), each break counting two.
    long Length() const { return m_index.length; }

private:
    // A run as a selection in it reports: where it starts and ends, its characters, its format,
    // its paragraph's alignment, and its number in the index.
    struct RunCursor {
        long start = 0;
        long end = 0;                   // empty: no run
        const char32_t* text = nullptr; // the run's characters
        const RichFormat* format = nullptr;
        int alignment = rtfLeft;
        std::size_t run = 0;
    };
    // Where each paragraph and run starts, made anew after every change of the content.
    struct Index {
        std::vector<long> paraStart; // position of each paragraph's first character
        std::vector<long> paraLength;
        // Every run in order, with where it starts and what a selection in it reports.
        std::vector<RunCursor> run;
        long length = 0;
        // Where the last look-ups landed, so that walking positions in order costs O(1) each.
        mutable std::size_t paraHint = 0;
        mutable std::size_t runHint = 0;
    };
    struct Place {
        int para;
        long offset; // length of the paragraph at its CR or at the end, length + 1 at its LF
    };
    // What the reads report about the selection, worked out once after each change of
    // selection or content.
    struct Selection {
        long length; // what SelLength reads back
        // For an insertion point or one character, the one character format that it reports,
        // by reference (into the document, or the caret's own format); none for more.
        const RichFormat* format;
        int alignment;      // of the paragraph where it starts
        char32_t character; // for one character: that character
    };
    // The formats of a selection of more than one character: each the common value, or none.
    struct SelFormats {
        std::optional<bool> bold, italic;
        std::optional<double> size;
        std::optional<std::int32_t> color;
        std::optional<int> alignment;
    };

    const Index& Idx() const { return m_index; }
    void BuildIndex();
    Place PlaceOf(long pos) const;
    long PositionOf(Place place) const;
    // The format of the character at pos, which holds a character of a paragraph.
    const RichFormat& FormatAt(long pos) const;
    const Selection& Sel() const {
        if (!(m_flags & kSelKnown)) {
            WorkOutSelection();
            m_flags |= kSelKnown;
        }
        return m_sel;
    }
    // One character of the cursor's run: what the reads report, from the cursor.
    bool SelectsInCursor() const {
        // One unsigned comparison places the selection in the cursor's run.
        return m_selLength == 1 && static_cast<unsigned long>(m_selStart - m_cursor.start) <
                                       static_cast<unsigned long>(m_cursor.end - m_cursor.start);
    }
    void SelectFromCursor() const {
        m_sel = {1, m_cursor.format, m_cursor.alignment,
                 m_cursor.text[m_selStart - m_cursor.start]};
        m_flags |= kSelKnown;
    }
    template <typename T>
    std::optional<T> FormatRead(T RichFormat::*value, std::optional<T> SelFormats::*mixed) const {
        const Selection& sel = Sel();
        return sel.format ? std::optional<T>(sel.format->*value) : Mixed().*mixed;
    }
    void WorkOutSelection() const; // into m_sel
    // Moves the cursor to the next run when that starts where the cursor's run ends.
    void AdvanceCursor() const {
        const std::size_t next = m_cursor.run + 1;
        if (m_cursor.text && next < m_index.run.size() && m_index.run[next].start == m_cursor.end)
            m_cursor = m_index.run[next];
    }
    // Select() outside the cursor's run: what the reads report goes into m_sel.
    void SelectElsewhere(long start, long length);
    void MoveCursor(std::size_t run) const; // to the run of that number
    // To the next run when that holds the selection, which is then worked out from it.
    void StepCursor() const;
    long EffectiveLength() const { return Sel().length; }
    const SelFormats& Mixed() const;
    // The selection as whole breaks: from (para, offset) to (para, offset), end exclusive.
    std::pair<Place, Place> SelectedRange() const;

    std::string SelectedText() const;

    template <typename F> void ApplyCharFormat(F change);
    void Changed();
    void Collapse(long position) {
        m_selStart = std::clamp(position, 0L, m_index.length);
        m_selLength = 0;
        m_flags = 0;
    }
    void SelectionChanged() {
        m_flags &= ~kMixedKnown;
        if (SelectsInCursor()) {
            SelectFromCursor();
            return;
        }
        m_flags &= ~kSelKnown;
        // The walk has just left the cursor's run: most often for the next one.
        if (m_selLength == 1 && m_cursor.text && m_selStart >= m_cursor.end) StepCursor();
    }

    // Keeps the paragraphs of a document that is replaced, emptied, for the next one to fill:
    // the converter loads one text after another.
    void Recycle(RichDocument& document);

    RichDocument m_doc;
    std::vector<RichParagraph> m_spare; // emptied paragraphs, for ReadRtf to fill
    long m_selStart = 0;
    long m_selLength = 0;
    // kCaretFormat: formats set at an insertion point are in force (m_caretFormat).
    // kSelKnown, kMixedKnown: m_sel and m_mixed hold what the reads report; worked out when
    // first asked for, dropped by Changed() and every change of selection. One byte, so that a
    // selection clears the three at once.
    static constexpr std::uint8_t kCaretFormat = 1, kSelKnown = 2, kMixedKnown = 4;
    mutable std::uint8_t m_flags = 0;
    RichFormat m_caretFormat;

    Index m_index;
    // The run that the last one-character selection fell in: the walk's next position most
    // often falls in it too.
    mutable RunCursor m_cursor;
    mutable Selection m_sel{};
    mutable SelFormats m_mixed;
};

} // namespace talvena
