/*
 * Implements the rich-text control over a RichDocument. Every content change goes through Changed,
 * which rebuilds a position index (paragraph starts and lengths, one cursor per run) and calls
 * SelectionChanged. Positions count each paragraph break as two characters, CR then LF, and are
 * mapped back by PlaceOf and FormatAt, whose hints make an in-order walk cost constant time.
 * Format changes split runs at the selection's ends, change the runs between and renormalize;
 * SetSelRTF removes the selection, splices in a document read from RTF and puts the caret after
 * it. Paragraphs of replaced documents are emptied into m_spare, which SetSelRTF hands to ReadRtf.
 */
#include "richtext/RichTextBox.h"

#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "util/CodePage.h"

#include <algorithm>

namespace talvena {
namespace {

// A value over several characters: the common one, or none once two differ.
template <typename T> class Common {
public:
    // The first value is taken; any later one that differs marks the value mixed for good, even if
    // the values after it match again.
    void Add(const T& v) {
        if (!m_seen) {
            m_value = v;
            m_seen = true;
        } else if (!(m_value == v)) {
            m_mixed = true;
        }
    }
    std::optional<T> Get() const {
        if (!m_seen || m_mixed) return std::nullopt;
        return m_value;
    }

private:
    T m_value{};
    bool m_seen = false;
    bool m_mixed = false;
};

// Makes a run boundary at `offset` of the paragraph and returns the number of the run that
// starts there (the run count when offset is the paragraph's length).
std::size_t SplitAt(RichParagraph& paragraph, long offset) {
    // An offset on an existing boundary splits nothing. E.g. with runs of 3 and 4, offset 3
    // returns 1, while offset 5 splits the second run into 2 and 2 and returns 2.
    long at = 0;
    for (std::size_t r = 0; r < paragraph.runs.size(); ++r) {
        const long length = paragraph.runs[r].length;
        if (offset == at) return r;
        if (offset < at + length) {
            RichRun tail{at + length - offset, paragraph.runs[r].format};
            paragraph.runs[r].length = offset - at;
            paragraph.runs.insert(paragraph.runs.begin() + long(r) + 1, std::move(tail));
            return r + 1;
        }
        at += length;
    }
    // An offset at or past the end gives the index one past the last run.
    return paragraph.runs.size();
}

// The characters [from, to) of a paragraph with their formats; alignment and mark as a new
// paragraph has them.
RichParagraph Slice(const RichParagraph& paragraph, long from, long to) {
    RichParagraph out;
    // Both bounds are clamped, so a `to` before `from` gives an empty slice.
    from = std::clamp(from, 0L, paragraph.Length());
    to = std::clamp(to, from, paragraph.Length());
    out.text = paragraph.text.substr(std::size_t(from), std::size_t(to - from));
    long at = 0;
    for (const auto& run : paragraph.runs) {
        // Each run is clipped to [from, to); a run lying wholly outside gives no entry.
        const long a = std::max(from, at), b = std::min(to, at + run.length);
        if (a < b) out.runs.push_back({b - a, run.format});
        at += run.length;
    }
    return out;
}

// Adds the text of `more`, with its formats, at the end of `paragraph`.
void AppendContent(RichParagraph& paragraph, const RichParagraph& more) {
    // Runs are appended unchanged; neighbours of one format are left for a later
    // NormalizeParagraph.
    paragraph.text += more.text;
    paragraph.runs.insert(paragraph.runs.end(), more.runs.begin(), more.runs.end());
}

// The last entry of the ascending `entries` whose start (`startOf`) is not after pos (the first
// when none is). A walk through the positions in order finds it at the hint or just after it,
// in constant time; any other position costs a binary search.
template <typename T, typename StartOf>
std::size_t Locate(const std::vector<T>& entries, long pos, std::size_t& hint, StartOf startOf) {
    const std::size_t n = entries.size();
    auto fits = [&](std::size_t k) {
        // Entry k fits when pos is at or after its start and before the next entry's start; the
        // last entry takes every position from its start on.
        return startOf(entries[k]) <= pos && (k + 1 == n || pos < startOf(entries[k + 1]));
    };
    if (hint < n && fits(hint)) return hint;
    // The next entry is tried too, so a forward walk crossing one boundary still skips the search.
    if (hint + 1 < n && fits(hint + 1)) return ++hint;
    const auto it = std::upper_bound(entries.begin(), entries.end(), pos,
                                     [&](long p, const T& e) { return p < startOf(e); });
    // A position before every start falls back to entry 0.
    hint = it == entries.begin() ? 0 : std::size_t(it - entries.begin() - 1);
    return hint;
}

} // namespace

// ---- content ----------------------------------------------------------------------------

std::string RichTextBox::Text() const {
    return m_doc.PlainText();
}

void RichTextBox::SetText(std::string_view text) {
    SetDocument(RichDocument::FromPlainText(text));
}

std::string RichTextBox::TextRTF() const {
    return WriteRtf(m_doc);
}

void RichTextBox::SetTextRTF(std::string_view rtf) {
    SetDocument(ReadRtf(rtf));
}

RichTextBox& RichTextBox::operator=(const RichTextBox& other) {
    if (this == &other) return *this;
    m_doc = other.m_doc;
    // Changed runs before the selection is copied, so the index matches the new content first.
    Changed();
    m_selStart = other.m_selStart;
    m_selLength = other.m_selLength;
    // Only the caret-format flag is carried over: kMixedKnown would mark m_mixed as worked out,
    // but m_mixed is not copied.
    m_flags = other.m_flags & kCaretFormat;
    m_caretFormat = other.m_caretFormat;
    SelectionChanged();
    return *this;
}

void RichTextBox::Recycle(RichDocument& document) {
    // Enough for the longest text a walk can take; what a larger one held is given back.
    constexpr std::size_t kMaxSpare = 4096;
    for (auto& paragraph : document.paragraphs) {
        if (m_spare.size() >= kMaxSpare) break;
        // Text and runs are emptied; the paragraph itself is moved into m_spare.
        paragraph.text.clear();
        paragraph.runs.clear();
        m_spare.push_back(std::move(paragraph));
    }
    // This also drops the paragraphs past the cap, and the document is left with none, so the
    // caller must replace it before it is used.
    document.paragraphs.clear();
}

void RichTextBox::SetDocument(RichDocument document) {
    Recycle(m_doc);
    m_doc = std::move(document);
    // Normalize restores at least one paragraph and canonical runs before the index is built over
    // them.
    m_doc.Normalize();
    Changed();
    Collapse(0);
}

void RichTextBox::Changed() {
    BuildIndex();
    m_cursor = {};
    SelectionChanged();
}

// ---- positions --------------------------------------------------------------------------

void RichTextBox::BuildIndex() {
    Index& idx = m_index;
    const std::size_t paragraphs = m_doc.paragraphs.size();
    std::size_t runs = 0;
    for (const auto& paragraph : m_doc.paragraphs)
        runs += paragraph.runs.size();
    // Filled in place: the vectors keep their room from one content to the next. The runs are
    // added, not made first and then overwritten: an emptied control leaves none to reuse.
    idx.paraStart.resize(paragraphs);
    idx.paraLength.resize(paragraphs);
    idx.run.clear();
    idx.run.reserve(runs);
    idx.paraHint = 0;
    idx.runHint = 0;
    long pos = 0;
    for (std::size_t p = 0; p < paragraphs; ++p) {
        const auto& paragraph = m_doc.paragraphs[p];
        idx.paraStart[p] = pos;
        long length = 0;
        for (const RichRun& run : paragraph.runs) {
            // Each cursor holds its start and end positions, pointers into the paragraph's text
            // and to the run's format, the alignment and its own index. The pointers hold only
            // while the document is unchanged, which is why every change goes through Changed.
            idx.run.push_back({pos + length, pos + length + run.length,
                               paragraph.text.data() + length, &run.format, paragraph.alignment,
                               idx.run.size()});
            length += run.length;
        }
        idx.paraLength[p] = length;
        // Two positions for each break and none after the last paragraph: paragraphs "ab" and "c"
        // start at 0 and 4, and the length is 5.
        pos += length + (p + 1 < paragraphs ? 2 : 0);
    }
    idx.length = pos;
}

RichTextBox::Place RichTextBox::PlaceOf(long pos) const {
    const Index& idx = Idx();
    const std::size_t para = Locate(idx.paraStart, pos, idx.paraHint, [](long s) { return s; });
    // The offset is paraLength when pos is on the break's CR, and paraLength + 1 when it is on the
    // LF.
    return {static_cast<int>(para), pos - idx.paraStart[para]};
}

long RichTextBox::PositionOf(Place place) const {
    return Idx().paraStart[std::size_t(place.para)] + place.offset;
}

const RichFormat& RichTextBox::FormatAt(long pos) const {
    const Index& idx = Idx();
    // A position on a break resolves to the last run that starts before it.
    return *idx.run[Locate(idx.run, pos, idx.runHint, [](const RunCursor& r) { return r.start; })]
                .format;
}

// ---- selection --------------------------------------------------------------------------

void RichTextBox::WorkOutSelection() const {
    const Index& idx = Idx();
    Selection& sel = m_sel;
    sel = {};
    const Place start = PlaceOf(m_selStart);
    const auto& paragraph = m_doc.paragraphs[std::size_t(start.para)];
    sel.alignment = paragraph.alignment;
    // Offsets paraLength and paraLength + 1 are the break's CR and LF.
    const bool atBreak = start.offset >= idx.paraLength[std::size_t(start.para)];
    // One character selected at a break is no character at all.
    sel.length = m_selLength == 1 && atBreak ? 0 : m_selLength;
    if (sel.length == 1) {
        // With one character selected, its character and format are stored, and the cursor moves
        // to the run FormatAt just found through the hint.
        sel.character = paragraph.text[std::size_t(start.offset)];
        sel.format = &FormatAt(m_selStart);
        MoveCursor(idx.runHint);
    } else if (sel.length == 0) {
        // What a character typed there would get: the caret's own format once one is set;
        // at a break or the end, the format reported there; inside a paragraph the format of
        // the character before (of the one after at the paragraph's start).
        if (m_flags & kCaretFormat)
            sel.format = &m_caretFormat;
        else if (atBreak)
            sel.format = &paragraph.BreakFormat();
        else
            sel.format = &FormatAt(start.offset > 0 ? m_selStart - 1 : m_selStart);
    }
}

void RichTextBox::SelectElsewhere(long start, long length) {
    SetSelStart(start);
    SetSelLength(length);
    Sel();
}

void RichTextBox::StepCursor() const {
    const Index& idx = Idx();
    // The cursor advances only when the selection start has moved into the very next run;
    // otherwise it stays.
    const std::size_t next = m_cursor.run + 1;
    if (next < idx.run.size() && idx.run[next].start <= m_selStart &&
        m_selStart < idx.run[next].end) {
        // The hint follows the cursor, so the next FormatAt there needs no search.
        idx.runHint = next;
        MoveCursor(next);
        SelectFromCursor();
    }
}

void RichTextBox::MoveCursor(std::size_t k) const {
    m_cursor = Idx().run[k];
}

std::string RichTextBox::SelectedText() const {
    const Selection& sel = Sel();
    const long length = sel.length;
    std::string out;
    if (length == 0) return out;
    // A single character is taken from the selection details already worked out.
    if (length == 1) {
        AppendUtf8(out, sel.character);
        return out;
    }
    const Index& idx = Idx();
    const long end = m_selStart + length;
    Place place = PlaceOf(m_selStart);
    for (long pos = m_selStart; pos < end;) {
        const auto& paragraph = m_doc.paragraphs[std::size_t(place.para)];
        const long paraLength = idx.paraLength[std::size_t(place.para)];
        // Inside the text, copy up to the paragraph's end or the selection's end, whichever comes
        // first.
        if (place.offset < paraLength) {
            const long to = std::min(paraLength, place.offset + (end - pos));
            for (std::size_t i = std::size_t(place.offset); i < std::size_t(to); ++i)
                AppendUtf8(out, paragraph.text[i]);
            pos += to - place.offset;
            place.offset = to;
        } else if (place.offset == paraLength) {
            out += '\r';
            ++pos;
            ++place.offset;
        } else {
            out += '\n';
            ++pos;
            place = {place.para + 1, 0};
        }
    }
    return out;
}

const RichTextBox::SelFormats& RichTextBox::Mixed() const {
    // Worked out once, then reused while kMixedKnown stays set.
    if (m_flags & kMixedKnown) return m_mixed;
    const Index& idx = Idx();
    Common<bool> bold, italic;
    Common<double> size;
    Common<std::int32_t> color;
    Common<int> alignment;
    auto add = [&](const RichFormat& f) {
        bold.Add(f.bold);
        italic.Add(f.italic);
        size.Add(f.size);
        color.Add(f.color);
    };
    const long end = m_selStart + EffectiveLength();
    // The last paragraph is the one that holds the last selected position; a selection ending on a
    // break's CR or LF stops in the paragraph before that break.
    const int lastPara = PlaceOf(end - 1).para;
    for (int p = PlaceOf(m_selStart).para; p <= lastPara; ++p) {
        const auto& paragraph = m_doc.paragraphs[std::size_t(p)];
        alignment.Add(paragraph.alignment);
        const long start = idx.paraStart[std::size_t(p)];
        const long paraLength = idx.paraLength[std::size_t(p)];
        const long from = std::max(m_selStart, start) - start;
        const long to = std::min(end, start + paraLength) - start;
        long at = 0;
        for (const auto& run : paragraph.runs) {
            const long runLength = run.length;
            // A run counts when it overlaps [from, to): e.g. from 2 to 5 over runs of 3 and 4
            // takes both.
            if (at + runLength > from && at < to) add(run.format);
            at += runLength;
            if (at >= to) break;
        }
        // The break, when one of its two positions is selected.
        const bool lastParagraph = std::size_t(p) + 1 == m_doc.paragraphs.size();
        // A paragraph at 0 of length 3 has its break at 3 and 4, so a selection from 4 to 6 adds
        // the break's format.
        if (!lastParagraph && end > start + paraLength && m_selStart < start + paraLength + 2)
            add(paragraph.BreakFormat());
    }
    // Font is never compared: only bold, italic, size, color and alignment can come out mixed.
    m_mixed = SelFormats{bold.Get(), italic.Get(), size.Get(), color.Get(), alignment.Get()};
    m_flags |= kMixedKnown;
    return m_mixed;
}

// ---- changing formats -------------------------------------------------------------------

template <typename F> void RichTextBox::ApplyCharFormat(F change) {
    const long length = EffectiveLength();
    // With nothing selected, an empty paragraph takes the change into its mark, its only format;
    // elsewhere the change goes into the caret format, so the document stays as it is and only
    // text typed next gets the change.
    if (length == 0) {
        const Place place = PlaceOf(m_selStart);
        auto& paragraph = m_doc.paragraphs[std::size_t(place.para)];
        if (paragraph.Empty()) {
            change(paragraph.endFormat);
            Changed();
            return;
        }
        // Starts from the format a character typed there would get, as worked out for the
        // selection.
        RichFormat f = *Sel().format;
        change(f);
        m_caretFormat = std::move(f);
        m_flags |= kCaretFormat;
        SelectionChanged();
        return;
    }
    const Index& idx = Idx(); // positions stay: formats change no length
    const long end = m_selStart + length;
    const int firstPara = PlaceOf(m_selStart).para;
    const int lastPara = PlaceOf(end - 1).para;
    for (int p = firstPara; p <= lastPara; ++p) {
        auto& paragraph = m_doc.paragraphs[std::size_t(p)];
        const long start = idx.paraStart[std::size_t(p)];
        const long paraLength = idx.paraLength[std::size_t(p)];
        const long from = std::max(m_selStart, start) - start;
        const long to = std::min(end, start + paraLength) - start;
        if (from < to) {
            // a is found before b: the split at `from` can add a run, and b is counted after that
            // split.
            const std::size_t a = SplitAt(paragraph, from);
            const std::size_t b = SplitAt(paragraph, to);
            for (std::size_t r = a; r < b; ++r)
                change(paragraph.runs[r].format);
        }
        // An empty paragraph inside a selection takes the change in its mark, since it has no runs
        // to change.
        if (paragraph.Empty()) change(paragraph.endFormat);
        // Neighbours that now share a format are merged, and the mark follows the last run.
        RichDocument::NormalizeParagraph(paragraph);
    }
    Changed();
}

void RichTextBox::SetSelBold(bool on) {
    ApplyCharFormat([on](RichFormat& f) { f.bold = on; });
}

void RichTextBox::SetSelItalic(bool on) {
    ApplyCharFormat([on](RichFormat& f) { f.italic = on; });
}

void RichTextBox::SetSelFontSize(double points) {
    const double size = QuantizeFontSize(points);
    ApplyCharFormat([size](RichFormat& f) { f.size = size; });
}

void RichTextBox::SetSelColor(std::int32_t color) {
    // Only the low three bytes are kept, as RichFormat stores its colors.
    const std::int32_t rgb = color & 0x00FFFFFF;
    ApplyCharFormat([rgb](RichFormat& f) { f.color = rgb; });
}

void RichTextBox::SetSelAlignment(int alignment) {
    // Any other value is ignored and changes nothing.
    if (alignment != rtfLeft && alignment != rtfRight && alignment != rtfCenter) return;
    const long length = EffectiveLength();
    const int firstPara = PlaceOf(m_selStart).para;
    // With nothing selected, only the caret's paragraph is aligned.
    const int lastPara = length == 0 ? firstPara : PlaceOf(m_selStart + length - 1).para;
    for (int p = firstPara; p <= lastPara; ++p)
        m_doc.paragraphs[std::size_t(p)].alignment = static_cast<RichAlignment>(alignment);
    Changed();
}

// ---- RTF of the selection ---------------------------------------------------------------

std::pair<RichTextBox::Place, RichTextBox::Place> RichTextBox::SelectedRange() const {
    const long length = EffectiveLength();
    Place from = PlaceOf(m_selStart);
    const long fromLength = Idx().paraLength[std::size_t(from.para)];
    if (length == 0) {
        // A caret on the break's CR or LF is placed at the end of its paragraph's text.
        from.offset = std::min(from.offset, fromLength);
        return {from, from};
    }
    if (from.offset > fromLength) from.offset = fromLength; // at its LF: take the whole break
    Place to = PlaceOf(m_selStart + length);
    const long toLength = Idx().paraLength[std::size_t(to.para)];
    if (to.offset > toLength) to = {to.para + 1, 0}; // ends after a CR: take its LF too
    return {from, to};
}

std::string RichTextBox::SelRTF() const {
    const auto [from, to] = SelectedRange();
    RichDocument out;
    out.paragraphs.clear();
    for (int p = from.para; p <= to.para; ++p) {
        const auto& source = m_doc.paragraphs[std::size_t(p)];
        const long length = Idx().paraLength[std::size_t(p)];
        const long a = p == from.para ? from.offset : 0;
        const long b = p == to.para ? to.offset : length;
        RichParagraph paragraph = Slice(source, a, b);
        paragraph.alignment = source.alignment;
        if (paragraph.runs.empty()) {
            // The format a character typed there would take.
            if (a >= length || source.Empty())
                paragraph.endFormat = source.BreakFormat();
            else
                paragraph.endFormat = FormatAt(PositionOf({p, a}));
        }
        // A caret with its own format set gives that format to the single empty paragraph, so
        // copying a caret carries the pending format.
        if (p == from.para && from.para == to.para && EffectiveLength() == 0 &&
            (m_flags & kCaretFormat))
            paragraph.endFormat = m_caretFormat;
        out.paragraphs.push_back(std::move(paragraph));
    }
    // Normalize sets each non-empty mark to its last run's format and merges runs the slices left
    // apart.
    out.Normalize();
    return WriteRtf(out);
}

void RichTextBox::SetSelRTF(std::string_view rtf) {
    // The RTF is read before anything changes, with the spare paragraphs handed to the reader.
    RichDocument inserted = ReadRtf(rtf, m_spare);
    // This length counts breaks as two, matching positions, so it gives where the caret lands
    // after the insertion.
    const long insertedLength = inserted.Length();
    auto [from, to] = SelectedRange();

    // Remove the selection; a removed break leaves the later paragraph's mark.
    auto& paragraphs = m_doc.paragraphs;
    if (from.para == to.para) {
        auto& paragraph = paragraphs[std::size_t(from.para)];
        // Runs are split at both ends first, so only whole runs are erased along with their text.
        if (from.offset < to.offset) {
            const std::size_t a = SplitAt(paragraph, from.offset);
            const std::size_t b = SplitAt(paragraph, to.offset);
            paragraph.runs.erase(paragraph.runs.begin() + long(a),
                                 paragraph.runs.begin() + long(b));
            paragraph.text.erase(std::size_t(from.offset), std::size_t(to.offset - from.offset));
        }
    } else {
        auto& first = paragraphs[std::size_t(from.para)];
        auto& last = paragraphs[std::size_t(to.para)];
        // Across paragraphs, the first one's head and the last one's tail make one paragraph with
        // the last one's alignment and mark, replacing all of from.para to to.para.
        RichParagraph merged = Slice(first, 0, from.offset);
        AppendContent(merged, Slice(last, to.offset, last.Length()));
        merged.alignment = last.alignment;
        merged.endFormat = last.endFormat;
        paragraphs[std::size_t(from.para)] = std::move(merged);
        paragraphs.erase(paragraphs.begin() + from.para + 1, paragraphs.begin() + to.para + 1);
    }
    RichDocument::NormalizeParagraph(paragraphs[std::size_t(from.para)]);
    // The index is rebuilt here so that PositionOf gives the insert position in the shortened
    // document.
    Changed();
    const long insertAt = PositionOf(from);

    if (m_doc.TextEmpty()) {
        // Into an empty control the document comes as it is, canonical as read.
        Recycle(m_doc);
        m_doc = std::move(inserted);
    } else {
        auto& target = paragraphs[std::size_t(from.para)];
        // An empty target takes the inserted paragraph's alignment and mark; a non-empty one keeps
        // its own for the paragraph that ends with its old tail.
        const bool targetEmpty = target.Empty();
        RichParagraph left = Slice(target, 0, from.offset);
        const RichParagraph right = Slice(target, from.offset, target.Length());
        auto& parts = inserted.paragraphs;
        if (parts.size() == 1) {
            AppendContent(left, parts[0]);
            AppendContent(left, right);
            target.text = std::move(left.text);
            target.runs = std::move(left.runs);
            if (targetEmpty) {
                target.alignment = parts[0].alignment;
                target.endFormat = parts[0].endFormat;
            }
            RichDocument::NormalizeParagraph(target);
        } else {
            // The target's left part is joined to the first inserted paragraph, which keeps its
            // alignment and mark, and the right part goes after the last inserted paragraph.
            RichParagraph head = std::move(parts.front());
            AppendContent(left, head);
            head.text = std::move(left.text);
            head.runs = std::move(left.runs);
            RichParagraph tail = std::move(parts.back());
            AppendContent(tail, right);
            if (!targetEmpty) {
                tail.alignment = target.alignment;
                tail.endFormat = target.endFormat;
            }
            RichDocument::NormalizeParagraph(head);
            RichDocument::NormalizeParagraph(tail);
            std::vector<RichParagraph> replacement;
            replacement.push_back(std::move(head));
            for (std::size_t i = 1; i + 1 < parts.size(); ++i)
                replacement.push_back(std::move(parts[i]));
            replacement.push_back(std::move(tail));
            // The target is replaced by the head, the middle paragraphs as read, and the tail.
            const auto at = paragraphs.begin() + from.para;
            paragraphs.erase(at);
            paragraphs.insert(paragraphs.begin() + from.para,
                              std::make_move_iterator(replacement.begin()),
                              std::make_move_iterator(replacement.end()));
        }
        // Covers the paragraphs spliced in whole and keeps the document canonical.
        m_doc.Normalize();
    }
    Changed();
    // The caret lands right after the inserted text: "ab", a break and "c" inserted at 10 put it
    // at 10 + 5 = 15.
    Collapse(insertAt + insertedLength);
}

} // namespace talvena
