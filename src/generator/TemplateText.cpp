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
        if (start < text.size() && text[start] == '\n') ++start;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

FileError ReadTemplateLines(std::string_view modelPath, std::vector<std::string>& lines) {
    std::string text;
    if (auto e = HostFileSystem::Instance().ReadAnsiText(modelPath, text)) return e;
    lines = SplitTemplateLines(text);
    return {};
}

void PageOutput::WriteLineInPlace(const std::string& line) {
    if (!m_text.empty()) m_pieces.push_back({std::move(m_text)});
    m_pieces.push_back({{}, &line});
    m_text.assign(CrLf);
}

FileError PageOutput::SaveTo(std::string_view modelPath, std::string& bytes) const {
    std::size_t size = m_text.size();
    for (const auto& piece : m_pieces)
        size += piece.inPlace ? piece.inPlace->size() : piece.text.size();
    bytes.clear();
    bytes.reserve(size);
    for (const auto& piece : m_pieces)
        AppendAnsiHtml(bytes, piece.inPlace ? *piece.inPlace : piece.text);
    AppendAnsiHtml(bytes, m_text);
    return HostFileSystem::Instance().WriteBytesAtomic(modelPath, bytes,
                                                       HostFileSystem::Sync::Cached);
}

} // namespace talvena
