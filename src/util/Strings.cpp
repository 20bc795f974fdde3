#include "util/Strings.h"

#include "util/CodePage.h"

#include <cmath>

namespace talvena {

std::string GetToken(std::string_view sText, int iField, std::string_view sSep) {
    if (sText.empty() || iField < 1) return {};
    const std::u32string sep = ToUtf32(sSep);
    if (sep.size() != 1) return {};
    std::u32string text = ToUtf32(sText);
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
    if (sPath.empty()) return {};
    std::string path = Trim(sPath);
    const bool ends = !path.empty() && path.back() == '\\';
    if (ends && bRemove) path.pop_back();
    if (!ends && !bRemove) path += '\\';
    return path;
}

std::string FileNameOf(std::string_view sPath) {
    const auto pos = sPath.find_last_of("\\:");
    return std::string(pos == std::string_view::npos ? sPath : sPath.substr(pos + 1));
}

std::string FolderOf(std::string_view sPath) {
    const std::string path = Trim(sPath);
    if (path.empty()) return {};
    const auto pos = path.rfind('\\');
    if (pos == std::string::npos) return ".";
    return Trim(std::string_view(path).substr(0, pos));
}

std::string RelativeFolder(std::string_view sBase, std::string_view sTarget) {
    if (Trim(sTarget).empty()) return {};
    const std::string base = LCase(FixTrailingSlash(sBase, false));
    const std::string folder = LCase(FixTrailingSlash(FolderOf(sTarget), false));
    if (folder == ".\\") return {};

    int common = 0;
    for (int i = 1;; ++i) {
        const std::string field = GetToken(folder, i, "\\");
        if (field.empty() || field != GetToken(base, i, "\\")) break;
        common = i;
    }
    if (common == 0) return folder;

    std::string prefix = folder.substr(0, 2);
    for (int i = 2; i <= common; ++i)
        prefix += "\\" + GetToken(folder, i, "\\");

    std::string result;
    for (int i = common + 1; !GetToken(base, i, "\\").empty(); ++i)
        result += "..\\";
    if (prefix.size() + 1 <= folder.size()) result += folder.substr(prefix.size() + 1);
    return FixTrailingSlash(result, true);
}

std::string RelativeFilePath(std::string_view sBase, std::string_view sTarget) {
    const std::string name = FileNameOf(sTarget);
    if (Trim(name).empty()) return {};
    std::string folder = RelativeFolder(sBase, sTarget);
    if (!folder.empty()) folder = FixTrailingSlash(folder, false);
    return folder + name;
}

std::string ReplaceAll(std::string_view sText, std::string_view sToken, std::string_view sValue) {
    if (sToken.empty()) return std::string(sText);
    // The result is sized first: a large value (a page body) is then copied once.
    std::size_t count = 0;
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

std::string ZeroPad(int value, int digits) {
    std::string s = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(s.size()) < digits) s.insert(0, std::size_t(digits) - s.size(), '0');
    return value < 0 ? "-" + s : s;
}

double Val(std::string_view sText) {
    std::size_t i = 0;
    while (i < sText.size() && (sText[i] == ' ' || sText[i] == '\t'))
        ++i;
    double sign = 1;
    if (i < sText.size() && (sText[i] == '+' || sText[i] == '-')) sign = sText[i++] == '-' ? -1 : 1;
    double value = 0;
    bool digits = false;
    for (; i < sText.size() && sText[i] >= '0' && sText[i] <= '9'; ++i) {
        value = value * 10 + (sText[i] - '0');
        digits = true;
    }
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
    if (rounded < -32768.0 || rounded > 32767.0) return false;
    out = static_cast<std::int16_t>(rounded);
    return true;
}

} // namespace talvena
