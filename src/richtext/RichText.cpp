/*
 * Implements the plain-text side of the rich-text model: font-size rounding, the character filter,
 * conversion to and from plain text, lengths and normalization. FromPlainText splits at breaks,
 * drops characters the filter refuses and then calls Normalize. Normalize keeps at least one
 * paragraph and, in each one, drops empty runs, merges neighbours of one format and takes the mark
 * format from the last run.
 */
#include "richtext/RichText.h"

#include "util/CodePage.h"
#include "util/Strings.h"

#include <cmath>

namespace talvena {

double QuantizeFontSize(double points) {
    // NaN or infinity falls back to the default 10 points.
    if (!std::isfinite(points)) return 10.0;
    // Works in half points: 11.3 gives 22.6, rounded to 23 and returned as 11.5; 0.2 gives 0,
    // raised to 2, so 1 point.
    double halves = std::nearbyint(points * 2.0);
    if (halves < 2.0) halves = 2.0;
    if (halves > 3276.0) halves = 3276.0;
    return halves / 2.0;
}

bool RichTextAllows(char32_t c) {
    if (c == U'\t') return true;
    if (c < 0x20 || c == 0x7F) return false;
    if (c >= 0xD800 && c <= 0xDFFF) return false;
    return c <= 0x10FFFF;
}

long RichParagraph::Length() const {
    long n = 0;
    for (const auto& run : runs)
        n += static_cast<long>(run.text.size());
    return n;
}

RichDocument RichDocument::FromPlainText(std::string_view utf8, const RichFormat& format) {
    RichDocument doc;
    // The default document already holds one empty paragraph; it is cleared so that each flush
    // adds exactly one.
    doc.paragraphs.clear();
    RichParagraph paragraph;
    paragraph.endFormat = format;
    std::u32string text;
    const std::u32string all = ToUtf32(utf8);
    auto flush = [&] {
        if (!text.empty()) paragraph.runs.push_back({std::move(text), format});
        text.clear();
        doc.paragraphs.push_back(std::move(paragraph));
        paragraph = RichParagraph{};
        paragraph.endFormat = format;
    };
    for (std::size_t i = 0; i < all.size(); ++i) {
        const char32_t c = all[i];
        if (c == U'\r' || c == U'\n') {
            // CR LF counts as one break, while a lone CR or LF counts as one each, so "a\r\rb"
            // gives three paragraphs.
            if (c == U'\r' && i + 1 < all.size() && all[i + 1] == U'\n') ++i;
            flush();
        } else if (RichTextAllows(c)) {
            text += c;
        }
    }
    // The last paragraph is pushed even when empty: text ending with a break ends with an empty
    // paragraph, and empty input gives one paragraph.
    flush();
    doc.Normalize();
    return doc;
}

std::string RichDocument::PlainText() const {
    std::string out;
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        if (p > 0) out += CrLf;
        for (const auto& run : paragraphs[p].runs)
            for (char32_t c : run.text)
                AppendUtf8(out, c);
    }
    return out;
}

long RichDocument::Length() const {
    long n = 0;
    for (const auto& paragraph : paragraphs)
        n += paragraph.Length();
    // Each break between paragraphs counts 2 for its CR LF: paragraphs "ab" and "c" give 2 + 1 + 2
    // = 5.
    return n + 2 * static_cast<long>(paragraphs.size() - 1);
}

void RichDocument::NormalizeParagraph(RichParagraph& paragraph) {
    // Most paragraphs are canonical already, and are then left as they are.
    const auto& runs = paragraph.runs;
    bool canonical = true;
    // Canonical here means no empty run and no two neighbours with equal formats.
    for (std::size_t r = 0; canonical && r < runs.size(); ++r)
        canonical = !runs[r].text.empty() && (r == 0 || !(runs[r - 1].format == runs[r].format));
    if (canonical) {
        // Even when the runs are left as they are, the mark is set to the last run's format, which
        // equality of documents relies on.
        if (!runs.empty()) paragraph.endFormat = runs.back().format;
        return;
    }
    std::vector<RichRun> merged;
    merged.reserve(paragraph.runs.size());
    for (auto& run : paragraph.runs) {
        // Empty runs are dropped before merging, so the runs on either side of one also merge.
        if (run.text.empty()) continue;
        if (!merged.empty() && merged.back().format == run.format)
            merged.back().text += run.text;
        else
            merged.push_back(std::move(run));
    }
    paragraph.runs = std::move(merged);
    if (!paragraph.runs.empty()) paragraph.endFormat = paragraph.runs.back().format;
}

void RichDocument::Normalize() {
    if (paragraphs.empty()) paragraphs.emplace_back();
    for (auto& paragraph : paragraphs)
        NormalizeParagraph(paragraph);
}

} // namespace talvena
