// Reading a template file as lines and building a generated page, at the code page boundary.
// Template lines end at CR LF or at a lone CR (a lone LF belongs to the line, as the templates
// have always been read); every generated line ends with CR LF.
#pragma once

#include "util/FileError.h"
#include "util/Strings.h"

#include <string>
#include <string_view>
#include <vector>

namespace talvena {

// The lines of a windows-1252 template file, as UTF-8.
FileError ReadTemplateLines(std::string_view modelPath, std::vector<std::string>& lines);

// Splits text into lines at CR LF or a lone CR.
std::vector<std::string> SplitTemplateLines(std::string_view text);

// A generated page, kept in memory and written in one piece: a character the code page cannot
// hold becomes a numeric character reference.
class PageOutput {
public:
    void WriteLine(std::string_view line) {
        m_text.append(line);
        m_text.append(CrLf);
    }
    // A line that stays where it is, unchanged, until the page is saved (the page body, made in
    // a buffer of its own): written without a copy.
    void WriteLineInPlace(const std::string& line);
    // Encodes the page into `bytes` (a buffer that serves page after page) and writes it.
    FileError SaveTo(std::string_view modelPath, std::string& bytes) const;

private:
    struct Piece {
        std::string text;
        const std::string* inPlace = nullptr; // a line of WriteLineInPlace, in place of text
    };
    std::vector<Piece> m_pieces; // the page so far is these, then m_text
    std::string m_text;
};

} // namespace talvena
