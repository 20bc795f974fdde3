/*
 * Procedures on UTF-8 strings and backslash paths. The path procedures build on GetToken, Trim and
 * FixTrailingSlash: RelativeFolder splits both folders into backslash fields, counts the leading
 * fields they share and rebuilds the rest with "..\" steps. VisibleText decodes UTF-8 itself and
 * escapes what it rejects.
 */
#include "util/Strings.h"

#include "util/CodePage.h"

#include <cmath>

namespace talvena {

std::string GetToken(std::string_view sText, int iField, std::string_view sSep) {
    if (sText.empty() || iField < 1) return {};
    // Splitting in code points lets the separator be any single character, not only a single byte.
    const std::u32string sep = ToUtf32(sSep);
    if (sep.size() != 1) return {};
    std::u32string text = ToUtf32(sText);
    // A closing separator makes the last field end at one: "a\b" becomes "a\b\", field 2 is "b"
    // and field 3 is empty.
    if (text.back() != sep[0]) text += sep[0];

    std::size_t start = 0;
    for (int k = 1;; ++k) {
        const std::size_t end = text.find(sep[0], start);
        if (k == iField) return ToUtf8(text.substr(start, end - start));
        if (end + 1 >= text.size()) return {}; // fewer fields than asked for
        start = end + 1;
    }
}

std::string Trim(std::string_view sText) {
    const auto first = sText.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = sText.find_last_not_of(' ');
    return std::string(sText.substr(first, last - first + 1));
}

std::string FixTrailingSlash(std::string_view sPath, bool bRemove) {
    // Empty stays empty, but an all-blank path becomes "\" when a slash is wanted.
    if (sPath.empty()) return {};
    std::string path = Trim(sPath);
    const bool ends = !path.empty() && path.back() == '\\';
    if (ends && bRemove) path.pop_back();
    if (!ends && !bRemove) path += '\\';
    return path;
}

std::string FileNameOf(std::string_view sPath) {
    // The colon lets "C:a.gif" give "a.gif".
    const auto pos = sPath.find_last_of("\\:");
    return std::string(pos == std::string_view::npos ? sPath : sPath.substr(pos + 1));
}

std::string FolderOf(std::string_view sPath) {
    const std::string path = Trim(sPath);
    if (path.empty()) return {};
    const auto pos = path.rfind('\\');
    // A path without backslash lies in the current folder; "C:\a.gif" gives "C:".
    if (pos == std::string::npos) return ".";
    return Trim(std::string_view(path).substr(0, pos));
}

std::string RelativeFolder(std::string_view sBase, std::string_view sTarget) {
    if (Trim(sTarget).empty()) return {};
    const std::string base = LCase(FixTrailingSlash(sBase, false));
    const std::string folder = LCase(FixTrailingSlash(FolderOf(sTarget), false));
    // A target with no backslash has no folder to relate.
    if (folder == ".\\") return {};

    // Example: base "C:\site\pages", target "C:\site\img\a.gif": lower-cased with trailing
    // backslashes they share fields "c:" and "site", so common is 2, the base's one remaining
    // field gives "..\", and the rest of the target folder adds "img\", ending as "..\img".
    int common = 0;
    for (int i = 1;; ++i) {
        const std::string field = GetToken(folder, i, "\\");
        if (field.empty() || field != GetToken(base, i, "\\")) break;
        common = i;
    }
    // With not even the first field in common, the target's whole folder is returned, lower-cased
    // and with its trailing backslash.
    if (common == 0) return folder;

    // The prefix is the shared fields as they stand in the folder; its first two characters are
    // taken as field 1.
    std::string prefix = folder.substr(0, 2);
    for (int i = 2; i <= common; ++i)
        prefix += "\\" + GetToken(folder, i, "\\");

    std::string result;
    for (int i = common + 1; !GetToken(base, i, "\\").empty(); ++i)
        result += "..\\";
    // The remainder starts behind the prefix's backslash; a fully shared folder adds an empty one.
    if (prefix.size() + 1 <= folder.size()) result += folder.substr(prefix.size() + 1);
    return FixTrailingSlash(result, true);
}

std::string RelativeFilePath(std::string_view sBase, std::string_view sTarget) {
    const std::string name = FileNameOf(sTarget);
    if (Trim(name).empty()) return {};
    std::string folder = RelativeFolder(sBase, sTarget);
    // A target in the base folder gives just the name, with no leading backslash.
    if (!folder.empty()) folder = FixTrailingSlash(folder, false);
    return folder + name;
}

std::string ReplaceAll(std::string_view sText, std::string_view sToken, std::string_view sValue) {
    if (sToken.empty()) return std::string(sText);
    // The result is sized first: a large value (a page body) is then copied once.
    std::size_t count = 0;
    // Matches are counted without overlap, as the replacement loop finds them: "aa" occurs once in
    // "aaa".
    for (std::size_t at = 0; (at = sText.find(sToken, at)) != std::string_view::npos;
         at += sToken.size())
        ++count;
    std::string out;
    out.reserve(sText.size() - count * sToken.size() + count * sValue.size());
    std::size_t from = 0;
    for (std::size_t at; (at = sText.find(sToken, from)) != std::string_view::npos;) {
        out.append(sText.substr(from, at - from));
        out.append(sValue);
        from = at + sToken.size();
    }
    out.append(sText.substr(from));
    return out;
}

std::string ColorToHtml(std::int32_t lColor) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Red is the lowest byte and comes first.
    std::string out(7, '#');
    for (int part = 0; part < 3; ++part) {
        // 0x0000FF gives "#FF0000": part 0 takes the lowest byte into positions 1 and 2.
        const int value = (lColor >> (8 * part)) & 0xFF;
        out[std::size_t(1 + 2 * part)] = kHex[value >> 4];
        out[std::size_t(2 + 2 * part)] = kHex[value & 0xF];
    }
    return out;
}

std::string PercentEncode(std::string_view text, std::string_view alsoPlain) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const unsigned char c : text) {
        // Only ASCII letters and digits count as plain; each byte of a multibyte character is
        // encoded alone, and a space becomes %20.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                           alsoPlain.find(char(c)) != std::string_view::npos;
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

namespace {

// The length of the UTF-8 sequence at the start of `s` and its code point; 0 when it is none.
std::size_t Utf8Sequence(std::string_view s, char32_t& cp) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = b(0);
    std::size_t length;
    char32_t min;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, min = 0x80, cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, min = 0x800, cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, min = 0x10000, cp = lead & 0x07;
    } else {
        return 0;
    }
    if (s.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((b(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i) & 0x3F);
    }
    // Overlong forms, values above U+10FFFF, surrogates and cut-off sequences all give 0, so their
    // bytes are escaped one by one.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

bool Invisible(char32_t cp, bool keepLineBreaks) {
    if (cp == '\r' || cp == '\n') return !keepLineBreaks;
    // Tab stays; the rest are C0 and C1 controls, DEL, direction marks, embeddings and overrides,
    // isolates, and the Unicode line and paragraph separators.
    return (cp < 0x20 && cp != '\t') || (cp >= 0x7F && cp <= 0x9F) || cp == 0x200E ||
           cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) ||
           cp == 0x2028 || cp == 0x2029;
}

} // namespace

std::string VisibleText(std::string_view text, bool keepLineBreaks) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        char32_t cp = 0;
        const std::size_t length = Utf8Sequence(text, cp);
        // An undecodable byte is escaped alone and decoding resumes at the next byte.
        if (length == 0) {
            const auto byte = static_cast<unsigned char>(text[0]);
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
            text.remove_prefix(1);
            continue;
        }
        if (!Invisible(cp, keepLineBreaks)) {
            out.append(text.substr(0, length));
        } else if (cp < 0x100) {
            out += "\\x";
            out += kHex[cp >> 4];
            out += kHex[cp & 15];
        } else {
            out += "\\u";
            // Four hex digits suffice, since every escaped code point reaching here lies below
            // 0x10000.
            for (int shift = 12; shift >= 0; shift -= 4)
                out += kHex[(cp >> shift) & 15];
        }
        text.remove_prefix(length);
    }
    return out;
}

std::string ZeroPad(int value, int digits) {
    // The sign is not counted as a digit: -5 with 3 digits gives "-005".
    std::string s = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(s.size()) < digits) s.insert(0, std::size_t(digits) - s.size(), '0');
    return value < 0 ? "-" + s : s;
}

double Val(std::string_view sText) {
    std::size_t i = 0;
    while (i < sText.size() && (sText[i] == ' ' || sText[i] == '\t'))
        ++i;
    double sign = 1;
    // A sign without digits after it still gives 0, since digits stays false.
    if (i < sText.size() && (sText[i] == '+' || sText[i] == '-')) sign = sText[i++] == '-' ? -1 : 1;
    double value = 0;
    bool digits = false;
    for (; i < sText.size() && sText[i] >= '0' && sText[i] <= '9'; ++i) {
        value = value * 10 + (sText[i] - '0');
        digits = true;
    }
    // No exponent is read: "1.5e3" gives 1.5.
    if (i < sText.size() && sText[i] == '.') {
        double scale = 0.1;
        for (++i; i < sText.size() && sText[i] >= '0' && sText[i] <= '9'; ++i, scale /= 10) {
            value += (sText[i] - '0') * scale;
            digits = true;
        }
    }
    return digits ? sign * value : 0.0;
}

bool ToInt16(double value, std::int16_t& out) {
    if (!std::isfinite(value)) return false;
    const double rounded = std::nearbyint(value); // the default mode rounds halves to even
    // 32767.5 rounds to 32768 and is refused; -32768.5 rounds to -32768 and is kept.
    if (rounded < -32768.0 || rounded > 32767.0) return false;
    out = static_cast<std::int16_t>(rounded);
    return true;
}

} // namespace talvena
