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
// (the converter's walk) and O(log n) elsewhere, so walking every position stays linear.
#pragma once

#include "richtext/RichText.h"
#include "richtext/RichTextControl.h"

#include <optional>
#include <vector>

namespace talvena {

class RichTextBox final : public RichTextControl {
public:
    std::string Text() const override;
    void SetText(std::string_view text) override;
    std::string TextRTF() const override;
    void SetTextRTF(std::string_view rtf) override;
    std::string SelRTF() const override;
    void SetSelRTF(std::string_view rtf) override;

    long SelStart() const override { return m_selStart; }
    void SetSelStart(long start) override;
    long SelLength() const override;
    void SetSelLength(long length) override;
    std::string SelText() const override;

    std::optional<bool> SelBold() const override;
    void SetSelBold(bool on) override;
    std::optional<bool> SelItalic() const override;
    void SetSelItalic(bool on) override;
    std::optional<double> SelFontSize() const override;
    void SetSelFontSize(double points) override;
    std::optional<std::int32_t> SelColor() const override;
    void SetSelColor(std::int32_t color) override;
    std::optional<int> SelAlignment() const override;
    void SetSelAlignment(int alignment) override;

    const RichDocument& Document() const { return m_doc; }
    // Replaces the content; the selection goes to the start.
    void SetDocument(RichDocument document);
    // Characters of Text(), each break counting two.
    long Length() const;

private:
    struct Index {
        std::vector<long> paraStart; // position of each paragraph's first character
        std::vector<long> paraLength;
        std::vector<long> runStart;             // position of each run's first character, in order
        std::vector<std::pair<int, int>> runOf; // paragraph and run number of each run
        long length = 0;
        // Where the last look-ups landed, so that walking positions in order costs O(1) each.
        mutable std::size_t paraHint = 0;
        mutable std::size_t runHint = 0;
    };
    struct Place {
        int para;
        long offset; // length of the paragraph at its CR or at the end, length + 1 at its LF
    };
    struct SelFormats {
        std::optional<bool> bold, italic;
        std::optional<double> size;
        std::optional<std::int32_t> color;
        std::optional<int> alignment;
    };

    const Index& Idx() const;
    Place PlaceOf(long pos) const;
    long PositionOf(Place place) const;
    // pos holds a character of a paragraph; offset receives its place in the run
    const RichRun& RunAt(long pos, long* offset = nullptr) const;
    long EffectiveLength() const;
    RichFormat InsertionFormat() const;
    const SelFormats& Formats() const;
    // The selection as whole breaks: from (para, offset) to (para, offset), end exclusive.
    std::pair<Place, Place> SelectedRange() const;

    template <typename F> void ApplyCharFormat(F change);
    void Changed();
    void Collapse(long position);

    RichDocument m_doc;
    long m_selStart = 0;
    long m_selLength = 0;
    std::optional<RichFormat> m_caretFormat; // formats set at an insertion point

    mutable std::optional<Index> m_index;
    mutable std::optional<SelFormats> m_formats;
};

} // namespace talvena
