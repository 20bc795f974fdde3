/*
 * Parses ini text line by line into lower-cased sections and keys, and lowers the asked names the
 * same way on lookup, so letter case never matters. Load hands a file's text to Parse; Get adds a
 * default, cut to the same MaxValueLength characters as parsed values.
 */
#include "util/IniFile.h"

#include "util/CodePage.h"
#include "util/HostFileSystem.h"

namespace talvena {
namespace {

// Strips spaces and tabs only; an all-blank text gives an empty view.
std::string_view TrimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// Cuts a UTF-8 value to at most `chars` characters.
std::string CutChars(std::string_view s, std::size_t chars) {
    // Counts lead bytes and skips the continuation bytes behind each, so a character is never
    // split: with chars 1, "aé" gives "a".
    std::size_t count = 0, i = 0;
    while (i < s.size() && count < chars) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
            ++i;
        ++count;
    }
    return std::string(s.substr(0, i));
}

} // namespace

IniFile IniFile::Parse(std::string_view text) {
    IniFile ini;
    Section* current = nullptr;
    std::size_t pos = 0;
    while (pos < text.size()) {
        auto end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = TrimBlanks(text.substr(pos, end - pos));
        pos = end + 1;
        // A CR LF pair ends one line; a lone CR or a lone LF ends one too.
        if (end < text.size() && text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;

        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            const auto close = line.find(']');
            // Without a closing bracket the rest of the line is the name; "[a]" gives "a". A
            // repeated header reopens the same section, so its earlier keys still win.
            const std::string name = LCase(TrimBlanks(
                line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1)));
            current = &ini.m_sections[name];
            continue;
        }
        const auto eq = line.find('=');
        // Pairs before the first section header and lines without '=' are ignored.
        if (!current || eq == std::string_view::npos) continue;
        const std::string key = LCase(TrimBlanks(line.substr(0, eq)));
        if (key.empty()) continue;
        std::string_view value = TrimBlanks(line.substr(eq + 1));
        if (value.size() >= 2 && ((value.front() == '"' && value.back() == '"') ||
                                  (value.front() == '\'' && value.back() == '\'')))
            value = value.substr(1, value.size() - 2);
        // emplace leaves an earlier value of the key untouched, and the new value is cut by
        // characters, not bytes.
        current->values.emplace(key, CutChars(value, MaxValueLength)); // the first one wins
    }
    return ini;
}

IniFile IniFile::Load(std::string_view modelPath) {
    std::string text;
    if (HostFileSystem::Instance().ReadAnsiText(modelPath, text)) return {};
    return Parse(text);
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
    const auto s = m_sections.find(LCase(section));
    if (s == m_sections.end()) return std::nullopt;
    const auto v = s->second.values.find(LCase(key));
    if (v == s->second.values.end()) return std::nullopt;
    return v->second;
}

std::string IniFile::Get(std::string_view section, std::string_view key,
                         std::string_view def) const {
    auto value = Value(section, key);
    return value ? *value : CutChars(def, MaxValueLength);
}

bool IniFile::HasSection(std::string_view section) const {
    return m_sections.count(LCase(section)) > 0;
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view def, std::string_view iniModelPath) {
    // Reads and parses the whole file on every call.
    return IniFile::Load(iniModelPath).Get(section, key, def);
}

} // namespace talvena
