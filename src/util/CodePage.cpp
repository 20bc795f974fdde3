/*
 * Converts between UTF-8 text and windows-1252 bytes, and maps letter case. Every function that
 * reads UTF-8 steps through it with NextCodePoint, which never fails: a byte that does not begin a
 * valid sequence is read as a windows-1252 byte, and decoding moves on by one byte.
 * ByteToCodePoint and CodePointToByte translate single characters through kHigh for the bytes
 * 0x80..0x9F; every other byte equals its code point. AppendUtf8 writes each resulting code point
 * back as UTF-8.
 */
#include "util/CodePage.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace talvena {
namespace {

// Code points of the bytes 0x80..0x9F; the rest of the code page is Latin-1.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t ByteToCodePoint(unsigned char b) {
    // Only 0x80..0x9F go through the table; 0xE9, for one, comes back as U+00E9 unchanged.
    return (b >= 0x80 && b <= 0x9F) ? kHigh[b - 0x80] : char32_t(b);
}

// The byte for a code point, or -1.
int CodePointToByte(char32_t c) {
    // ASCII and 0xA0..0xFF are their own bytes. Any other code point is accepted only when it
    // appears in kHigh, found by a linear search whose index gives the byte (index 3 gives 0x83).
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return int(c);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c) return int(0x80 + i);
    return -1;
}

// Decodes one UTF-8 sequence at `i`; an invalid sequence yields its first byte taken as a
// windows-1252 byte.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len = 0;
    char32_t cp = 0;
    // The lead byte fixes the length and gives its payload bits: 110xxxxx for two bytes, 1110xxxx
    // for three, 11110xxx for four. A stray continuation byte or 0xF8..0xFF leaves len at 0.
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
    }
    // A sequence cut off by the end of the text also falls back to the lead byte alone.
    if (len == 0 || i + len > s.size()) {
        ++i;
        return ByteToCodePoint(b0);
    }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        // Only the lead byte is consumed, so the byte that broke the sequence is read afresh on
        // the next call: C3 28 gives U+00C3 and then '('.
        if ((b & 0xC0) != 0x80) {
            ++i;
            return ByteToCodePoint(b0);
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    // Overlong forms, values past U+10FFFF and surrogates are refused the same way. C0 80 builds
    // 0, which is below kMin[2] = 0x80, so it yields U+00C0 and one byte.
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return ByteToCodePoint(b0);
    }
    i += len;
    return cp;
}

// The end of the stretch of ASCII that starts at `from`, looked at eight bytes at a time.
std::size_t AsciiEnd(std::string_view s, std::size_t from) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    std::size_t i = from;
    // memcpy copies each eight-byte word out with no alignment needed, and one AND with the top
    // bit of every byte spots any non-ASCII byte. The byte loop then finds that byte exactly and
    // handles a tail shorter than a word.
    for (std::uint64_t word; i + 8 <= s.size(); i += 8) {
        std::memcpy(&word, s.data() + i, 8);
        if (word & kHighBits) break;
    }
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80)
        ++i;
    return i;
}

char32_t LowerOf(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    // Latin-1 capitals sit 32 below their small letters, so 0xC8 becomes 0xE8; 0xD7 is left out.
    // The capitals held in 0x80..0x9F are listed one by one, and the last maps to U+00FF.
    if ((c >= 0xC0 && c <= 0xDE) && c != 0xD7) return c + 32;
    switch (c) {
    case 0x0160:
        return 0x0161; // Š
    case 0x0152:
        return 0x0153; // Œ
    case 0x017D:
        return 0x017E; // Ž
    case 0x0178:
        return 0x00FF; // Ÿ
    default:
        return c;
    }
}

char32_t UpperOf(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    // The mirror of LowerOf: 0xE0..0xFE less 32, except 0xF7. U+00FF, whose capital lies outside
    // Latin-1, goes through the switch.
    if ((c >= 0xE0 && c <= 0xFE) && c != 0xF7) return c - 32;
    switch (c) {
    case 0x0161:
        return 0x0160;
    case 0x0153:
        return 0x0152;
    case 0x017E:
        return 0x017D;
    case 0x00FF:
        return 0x0178;
    default:
        return c;
    }
}

// An invalid input byte comes out as the UTF-8 of the character it was read as, so the result can
// be longer than the reserve.
template <typename F> std::string MapChars(std::string_view utf8, F f) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();)
        AppendUtf8(out, f(NextCodePoint(utf8, i)));
    return out;
}

} // namespace

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        // One to four bytes by range. U+00E0 has c >> 6 = 3 and c & 0x3F = 0x20, giving C3 A0.
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

char32_t NextChar(std::string_view utf8, std::size_t& i) {
    return NextCodePoint(utf8, i);
}

bool AnsiHolds(char32_t c) {
    return CodePointToByte(c) >= 0;
}

std::string DecodeAnsi(std::string_view bytes) {
    std::string out;
    // Each byte from 0x80 up grows to two or three UTF-8 bytes; the extra eighth only sizes the
    // buffer ahead, and the string still grows past it when needed.
    out.reserve(bytes.size() + bytes.size() / 8);
    for (unsigned char b : bytes)
        AppendUtf8(out, ByteToCodePoint(b));
    return out;
}

bool EncodeAnsi(std::string_view utf8, std::string& out) {
    // On failure `out` holds the bytes encoded before the character that had none.
    out.clear();
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const int b = CodePointToByte(NextCodePoint(utf8, i));
        if (b < 0) return false;
        out += char(b);
    }
    return true;
}

std::string EncodeAnsiHtml(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        // A page is mostly ASCII, which is the same in both: such stretches go in one piece.
        const std::size_t ascii = AsciiEnd(utf8, i);
        out.append(utf8.data() + i, ascii - i);
        i = ascii;
        // The text ended in ASCII, so no character is left to decode.
        if (i == utf8.size()) break;
        const char32_t c = NextCodePoint(utf8, i);
        const int b = CodePointToByte(c);
        if (b >= 0)
            out += char(b);
        else
            out += "&#" + std::to_string(static_cast<unsigned long>(c)) + ";";
    }
    return out;
}

char32_t FirstNonAnsi(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = NextCodePoint(utf8, i);
        if (!AnsiHolds(c)) return c;
    }
    // U+0000 has a byte, so a returned 0 always means that every character, or the empty text,
    // fits.
    return 0;
}

std::string LCase(std::string_view utf8) {
    return MapChars(utf8, LowerOf);
}
std::string UCase(std::string_view utf8) {
    return MapChars(utf8, UpperOf);
}

std::u32string ToUtf32(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();)
        out += NextCodePoint(utf8, i);
    return out;
}

std::string ToUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        AppendUtf8(out, c);
    return out;
}

std::size_t CharCount(std::string_view utf8) {
    std::size_t n = 0;
    // Counts characters as NextCodePoint sees them, so each invalid byte counts as one.
    for (std::size_t i = 0; i < utf8.size(); ++n)
        NextCodePoint(utf8, i);
    return n;
}

} // namespace talvena
