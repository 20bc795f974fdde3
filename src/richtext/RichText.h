// The program's model of formatted text: paragraphs of runs, each run a piece of text in one
// character format, each paragraph with an alignment. The RTF reader and writer translate it to
// and from RTF; the rich-text control offers its operations over it.
#pragma once

#include "richtext/RichTextControl.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talvena {

struct RichFormat {
    bool bold = false;
    bool italic = false;
    double size = 10.0;     // points, always a whole number of half points
    std::int32_t color = 0; // red in the lowest byte; 0 is black (also "automatic")
    std::string font = "Arial";

    bool operator==(const RichFormat&) const = default;
};

// Sizes are kept in half points, the unit RTF stores; anything else is rounded to the nearest
// half point and kept between 1 and 1638 points.
double QuantizeFontSize(double points);

// A stretch of a paragraph's text in one character format.
struct RichRun {
    long length = 0; // characters of the paragraph's text; never 0 in a normalized paragraph
    RichFormat format;

    bool operator==(const RichRun&) const = default;
};

// A paragraph keeps its text in one piece and its formats as runs over it: one string a
// paragraph, not one a run, however often the format changes.
struct RichParagraph {
    std::u32string text;       // never holds CR or LF: breaks live between paragraphs
    std::vector<RichRun> runs; // in order; their lengths add up to the text's
    RichAlignment alignment = rtfLeft;
    // The character format of the paragraph's mark: for an empty paragraph the format in force
    // where it ends; for any other one, the format of its last character.
    RichFormat endFormat;

    long Length() const { return static_cast<long>(text.size()); } // characters, without the break
    bool Empty() const { return text.empty(); }
    // The format reported at the paragraph's break: that of its last character, or the format
    // of its mark when it has none.
    const RichFormat& BreakFormat() const { return runs.empty() ? endFormat : runs.back().format; }

    // Adds text in a format at the end: to the last run when that has the format.
    void Append(std::u32string_view more, const RichFormat& format);
    // Calls f(text, format) for every run in order.
    template <typename F> void ForEachRun(F f) const {
        std::size_t at = 0;
        for (const auto& run : runs) {
            f(std::u32string_view(text).substr(at, std::size_t(run.length)), run.format);
            at += std::size_t(run.length);
        }
    }

    bool operator==(const RichParagraph&) const = default;
};

// A document always holds at least one paragraph; the last paragraph is not followed by a
// break. Normalize() keeps it canonical (runs that cover the text exactly, no empty runs,
// neighbouring runs of one format merged, the mark format of a non-empty paragraph equal to its
// last character's), which is what makes equal documents compare equal.
class RichDocument {
public:
    RichDocument() : paragraphs(1) {}

    // Plain text (UTF-8) split at CR LF, CR or LF, every character in `format`.
    static RichDocument FromPlainText(std::string_view utf8, const RichFormat& format = {});

    std::vector<RichParagraph> paragraphs;

    // Plain text in UTF-8, each paragraph break as CR LF.
    std::string PlainText() const;
    // Characters of the plain text, each break counting two.
    long Length() const;
    bool TextEmpty() const { return paragraphs.size() == 1 && paragraphs[0].Empty(); }

    void Normalize();
    static void NormalizeParagraph(RichParagraph& paragraph);

    bool operator==(const RichDocument&) const = default;
};

// Characters that a run may hold: everything but the C0 controls (a tab excepted), DEL and
// lone surrogates. Readers drop the others so that a text never holds a stray break.
bool RichTextAllows(char32_t c);

} // namespace talvena
