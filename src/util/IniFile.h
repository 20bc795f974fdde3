// Ini files as the program has always read them: sections and keys compared without regard to
// letter case, the first occurrence of a key winning, a value cut to 254 characters, defaults for
// whatever is missing. Never fails: a missing or damaged file reads as defaults.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvena {

class IniFile {
public:
    // Longest value that counts (the reader's buffer holds 255 characters with the terminator).
    static constexpr std::size_t MaxValueLength = 254;

    IniFile() = default;
    // Parses UTF-8 text (already decoded from the file's code page).
    static IniFile Parse(std::string_view text);
    // Reads a windows-1252 file by model path; a missing file gives an empty IniFile.
    static IniFile Load(std::string_view modelPath);

    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    std::string Get(std::string_view section, std::string_view key, std::string_view def) const;
    bool HasSection(std::string_view section) const;

private:
    struct Section {
        std::map<std::string, std::string> values; // key in lower case
    };
    std::map<std::string, Section> m_sections; // name in lower case
};

// The private-profile routine: one value of one file, with its default.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view def, std::string_view iniModelPath);

} // namespace talvena
