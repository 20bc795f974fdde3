// A compact text form of a rich-text document for test expectations:
// paragraphs joined by " / ", each "L|", "R|" or "C|" and its runs as text{formats}, where the
// formats are "b", "i", the size in points and the colour as #RRGGBB when it is not black.
// An empty paragraph shows its mark's formats: "L|{10}".
#pragma once

#include "richtext/RichText.h"
#include "util/CodePage.h"
#include "util/Strings.h"

#include <sstream>
#include <string>

namespace talvena::test {

inline std::string DescribeFormat(const RichFormat& f) {
    std::ostringstream s;
    s << '{';
    if (f.bold) s << "b ";
    if (f.italic) s << "i ";
    s << f.size;
    if (f.color != 0) s << ' ' << ColorToHtml(f.color);
    s << '}';
    return s.str();
}

inline std::string Describe(const RichDocument& doc) {
    std::string out;
    for (std::size_t p = 0; p < doc.paragraphs.size(); ++p) {
        const auto& paragraph = doc.paragraphs[p];
        if (p > 0) out += " / ";
        out += paragraph.alignment == rtfRight    ? "R|"
               : paragraph.alignment == rtfCenter ? "C|"
                                                  : "L|";
        if (paragraph.runs.empty()) out += DescribeFormat(paragraph.endFormat);
        paragraph.ForEachRun([&](std::u32string_view text, const RichFormat& format) {
            out += ToUtf8(text) + DescribeFormat(format);
        });
    }
    return out;
}

} // namespace talvena::test
