// Texts shared by the benchmarks.
#pragma once

#include <cstddef>
#include <string>

namespace talvena::bench {

// An RTF document of about `length` characters with a format change every 20 characters (bold,
// colour, size and italic in turn) and a paragraph break every 200.
inline std::string FormattedText(long length) {
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                      "{\\colortbl ;\\red255\\green0\\blue0;}\r\n\\pard\\plain\\f0\\fs20 ";
    static const char* const kChanges[] = {"\\b ", "\\b0\\cf1 ", "\\cf0\\fs28 ", "\\fs20\\i ",
                                           "\\i0 "};
    long written = 0;
    for (int run = 0; written < length; ++run) {
        rtf += kChanges[run % 5];
        for (int k = 0; k < 20 && written < length; ++k, ++written)
            rtf += char('a' + (run + k) % 26);
        if (run % 10 == 9 && written + 2 < length) {
            rtf += "\\par\r\n";
            written += 2;
        }
    }
    return rtf + "\\par }";
}

// The longest of those texts (to 100 characters) whose RTF holds at most `maxChars` characters.
inline std::string LongestFormattedText(std::size_t maxChars) {
    long length = 100;
    while (FormattedText(length + 100).size() <= maxChars)
        length += 100;
    return FormattedText(length);
}

} // namespace talvena::bench
