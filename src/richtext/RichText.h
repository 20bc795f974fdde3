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

struct RichRun {
    std::u32string text; // never holds CR or LF: breaks live between paragraphs
    RichFormat format;

    bool operator==(const RichRun&) const = default;
};

struct RichParagraph {
    std::vector<RichRun> runs;
    RichAlignment alignment = rtfLeft;
    // The character format of the paragraph's mark: for an empty paragraph the format in force
    // where it ends; for any other one, the format of its last character.
    RichFormat endFormat;

    long Length() const; // characters, without the break
    bool Empty() const { return runs.empty(); }
    // The format reported at the paragraph's break: that of its last character, or the format
    // of its mark when it has none.
    const RichFormat& BreakFormat() const { return runs.empty() ? endFormat : runs.back().format; }

    bool operator==(const RichParagraph&) const = default;
};

// A document always holds at least one paragraph; the last paragraph is not followed by a
// break. Normalize() keeps it canonical (no empty runs, neighbouring runs of one format merged,
// the mark format of a non-empty paragraph equal to its last character's), which is what makes
// equal documents compare equal.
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
