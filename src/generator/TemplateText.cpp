/*
 * Splits template text into lines and writes a finished page in the code page.
 */
#include "generator/TemplateText.h"

#include "util/CodePage.h"
#include "util/HostFileSystem.h"

namespace talvena {

std::vector<std::string> SplitTemplateLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find('\r', start)) != std::string_view::npos;) {
        lines.emplace_back(text.substr(start, at - start));
        start = at + 1;
        // CR LF counts as one break. A lone LF stays inside the line.
        if (start < text.size() && text[start] == '\n') ++start;
    }
    // "a\r\nb" gives {"a","b"}, while "a\r" gives only {"a"}: no empty last line, and "" gives
    // none.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

FileError ReadTemplateLines(std::string_view modelPath, std::vector<std::string>& lines) {
    std::string text;
    // On a read failure `lines` is left as it was.
    if (auto e = HostFileSystem::Instance().ReadAnsiText(modelPath, text)) return e;
    lines = SplitTemplateLines(text);
    return {};
}

FileError PageOutput::SaveTo(std::string_view modelPath) const {
    return HostFileSystem::Instance().WriteBytesAtomic(modelPath, EncodeAnsiHtml(m_text),
                                                       HostFileSystem::Sync::Cached);
}

} // namespace talvena
