// Conversion between the program's in-memory text (UTF-8) and the windows-1252 bytes of every
// file it reads or writes, plus the letter-case mapping of that code page.
#pragma once

#include <string>
#include <string_view>

namespace talvena {

// True when windows-1252 has a byte for the code point.
bool AnsiHolds(char32_t codePoint);

// windows-1252 bytes to UTF-8. Every byte maps to a code point (the five bytes the code page
// leaves undefined map to U+0081, U+008D, U+008F, U+0090, U+009D), so nothing is lost.
std::string DecodeAnsi(std::string_view bytes);

// UTF-8 to windows-1252. Returns false, leaving `out` undefined, when a character has no byte
// in the code page. Bytes that are not valid UTF-8 are taken as windows-1252 bytes themselves.
bool EncodeAnsi(std::string_view utf8, std::string& out);

// UTF-8 to windows-1252 for HTML output: a character the code page cannot hold becomes a
// numeric character reference (&#NNNN;).
std::string EncodeAnsiHtml(std::string_view utf8);
// The same, added at the end of `out`.
void AppendAnsiHtml(std::string& out, std::string_view utf8);

// The first character of a UTF-8 text that windows-1252 cannot hold, or 0 when there is none.
char32_t FirstNonAnsi(std::string_view utf8);

// Letter case over the letters of windows-1252 (CITTÀ.JPG <-> città.jpg). Other characters pass
// unchanged.
std::string LCase(std::string_view utf8);
std::string UCase(std::string_view utf8);

// UTF-8 walking helpers shared by the text code.
std::u32string ToUtf32(std::string_view utf8);
std::string ToUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t codePoint);
// The character of the UTF-8 text at byte `i`, moving `i` past it; a byte that does not start a
// valid sequence is taken as a windows-1252 byte.
char32_t NextChar(std::string_view utf8, std::size_t& i);
// Number of characters (code points) in a UTF-8 text.
std::size_t CharCount(std::string_view utf8);

} // namespace talvena
