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

#include <algorithm>
#include <optional>
#include <vector>

namespace talvena {

class RichTextBox final : public RichTextControl {
public:
    std::string Text() const override;
    long TextLength() const override { return Length(); }
    void SetText(std::string_view text) override;
    std::string TextRTF() const override;
    void SetTextRTF(std::string_view rtf) override;
    std::string SelRTF() const override;
    void SetSelRTF(std::string_view rtf) override;

    // The selection and its reads are defined here, small, so that a caller that knows this
    // type (the converter's walk) has them inlined; one character of the cursor's run, the
    // walk's case, is answered from the cursor.
    long SelStart() const override { return m_selStart; }
    void SetSelStart(long start) override { Collapse(start); }
    long SelLength() const override { return InCursorRun() ? 1 : Sel().length; }
    void SetSelLength(long length) override {
        m_selLength = std::clamp(length, 0L, Length() - m_selStart);
        m_caretFormat.reset();
        SelectionChanged();
    }
    std::string SelText() const override {
        if (InCursorRun()) {
            const char32_t c = m_cursor.run->text[std::size_t(m_selStart - m_cursor.start)];
            if (c < 0x80) {
                std::string out;
                out.push_back(char(c)); // inline, unlike the other ways to build it
                return out;
            }
        }
        return SelectedText();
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
        if (InCursorRun()) return m_cursor.alignment;
        const Selection& sel = Sel();
        return sel.format ? sel.alignment : Mixed().alignment;
    }
    void SetSelAlignment(int alignment) override;

    const RichDocument& Document() const { return m_doc; }
    // Replaces the content; the selection goes to the start.
    void SetDocument(RichDocument document);
    // Characters of Text(), each break counting two.
    long Length() const { return Idx().length; }

private:
    struct Index {
        std::vector<long> paraStart; // position of each paragraph's first character
        std::vector<long> paraLength;
        // Every run in order: the position of its first character, the run, its paragraph.
        std::vector<long> runStart;
        std::vector<const RichRun*> run;
        std::vector<int> runPara;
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
        Place start;
        long paraLength; // of the paragraph where it starts
        long length;     // what SelLength reads back
        // For an insertion point or one character, the one character format that it reports,
        // by reference (into the document, or the caret's own format); none for more.
        const RichFormat* format;
        int alignment; // of the paragraph where it starts
        // For one character: its run and its place there.
        const RichRun* run;
        long runOffset;
    };
    // The formats of a selection of more than one character: each the common value, or none.
    struct SelFormats {
        std::optional<bool> bold, italic;
        std::optional<double> size;
        std::optional<std::int32_t> color;
        std::optional<int> alignment;
    };

    const Index& Idx() const { return m_index ? *m_index : BuildIndex(); }
    const Index& BuildIndex() const;
    Place PlaceOf(long pos) const;
    long PositionOf(Place place) const;
    // pos holds a character of a paragraph; offset receives its place in the run
    const RichRun& RunAt(long pos, long* offset = nullptr) const;
    const Selection& Sel() const {
        if (!m_selKnown) {
            WorkOutSelection();
            m_selKnown = true;
        }
        return m_sel;
    }
    bool InCursorRun() const { return m_inCursorRun; }
    void CheckCursor() const {
        m_inCursorRun =
            m_selLength == 1 && m_cursor.start <= m_selStart && m_selStart < m_cursor.end;
        // The walk has just left the cursor's run: most often for the next one.
        if (!m_inCursorRun && m_selLength == 1 && m_cursor.run && m_selStart >= m_cursor.end)
            StepCursor();
    }
    template <typename T>
    std::optional<T> FormatRead(T RichFormat::*value, std::optional<T> SelFormats::*mixed) const {
        if (InCursorRun()) return m_cursor.run->format.*value;
        const Selection& sel = Sel();
        return sel.format ? std::optional<T>(sel.format->*value) : Mixed().*mixed;
    }
    void WorkOutSelection() const;          // into m_sel
    void MoveCursor(std::size_t run) const; // to the run of that number
    void StepCursor() const;                // to the next run when it holds the selection
    long EffectiveLength() const { return Sel().length; }
    const SelFormats& Mixed() const;
    // The selection as whole breaks: from (para, offset) to (para, offset), end exclusive.
    std::pair<Place, Place> SelectedRange() const;

    std::string SelectedText() const;

    template <typename F> void ApplyCharFormat(F change);
    void Changed();
    void Collapse(long position) {
        m_selStart = std::clamp(position, 0L, Length());
        m_selLength = 0;
        m_caretFormat.reset();
        m_selKnown = false;
        m_mixed.reset();
        m_inCursorRun = false; // no character selected
    }
    void SelectionChanged() {
        m_selKnown = false;
        m_mixed.reset();
        CheckCursor();
    }

    RichDocument m_doc;
    long m_selStart = 0;
    long m_selLength = 0;
    std::optional<RichFormat> m_caretFormat; // formats set at an insertion point

    // The run that the last one-character selection fell in, with what a selection in it
    // reports: the walk's next position most often falls in it too.
    struct RunCursor {
        long start = 0;
        long end = 0; // empty: no run
        const RichRun* run = nullptr;
        int alignment = rtfLeft; // of its paragraph
    };

    // Worked out when first asked for; Changed() and every change of selection drop them.
    mutable std::optional<Index> m_index;
    mutable RunCursor m_cursor;
    mutable bool m_inCursorRun = false; // the selection is one character of the cursor's run
    mutable Selection m_sel{};
    mutable bool m_selKnown = false;
    mutable std::optional<SelFormats> m_mixed;
};

} // namespace talvena
