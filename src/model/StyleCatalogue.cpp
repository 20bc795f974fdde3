/*
 * Reads the style catalogue text into a flat vector of nodes linked by parent and child indexes.
 * ItemReader splits the text into items. Parse turns each item's key;text;kind fields into a node,
 * finding its parent through a map from key to index, so a parent's record must come before its
 * children. Any fault stops parsing, and Fail leaves the catalogue with an error and no nodes.
 * FullPath, TreeOrder and Models only walk the indexes.
 */
#include "model/StyleCatalogue.h"

#include "util/AppPath.h"
#include "util/CodePage.h"
#include "util/FailureMessage.h"
#include "util/HostFileSystem.h"
#include "util/ProductNames.h"
#include "util/Strings.h"

#include <cstdint>
#include <unordered_map>

namespace talvena {
namespace {

// The free-format items of a text, one at a time.
class ItemReader {
public:
    explicit ItemReader(std::string_view text) : m_text(text) {}

    bool AtEnd() const { return m_pos >= m_text.size(); }

    // For the text made of a blank, "a,b" x, a comma and c, the first item is a,b (the stray x is
    // dropped) and the next is c. A quote with no closing quote runs to the end of the text.
    std::string Next() {
        while (m_pos < m_text.size() && m_text[m_pos] == ' ')
            ++m_pos;
        std::string item;
        if (m_pos < m_text.size() && m_text[m_pos] == '"') {
            const std::size_t close = m_text.find('"', m_pos + 1);
            const std::size_t end = close == std::string_view::npos ? m_text.size() : close;
            item = m_text.substr(m_pos + 1, end - m_pos - 1);
            m_pos = close == std::string_view::npos ? end : end + 1;
            // Whatever stands between the closing quote and the delimiter belongs to no item.
            SkipToDelimiter();
        } else {
            const std::size_t start = m_pos;
            SkipToDelimiter();
            item = m_text.substr(start, m_pos - start);
        }
        SkipDelimiter();
        return item;
    }

private:
    bool AtDelimiter() const {
        const char c = m_text[m_pos];
        return c == ',' || c == '\r' || c == '\n';
    }
    void SkipToDelimiter() {
        while (m_pos < m_text.size() && !AtDelimiter())
            ++m_pos;
    }
    // A comma, or one line end (CR LF, CR or LF).
    void SkipDelimiter() {
        if (m_pos >= m_text.size()) return;
        const char c = m_text[m_pos++];
        // A lone CR or LF counts as one delimiter, so a blank line between two line ends yields an
        // empty item.
        if (c == '\r' && m_pos < m_text.size() && m_text[m_pos] == '\n') ++m_pos;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

// Where the last character of a UTF-8 text begins.
std::size_t LastCharStart(std::string_view utf8) {
    // Steps through the text with NextChar and remembers where each character began. A key A
    // followed by é gives 1, so the parent key is A and both bytes of é go. An empty text gives 0.
    std::size_t last = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        last = i;
        NextChar(utf8, i);
    }
    return last;
}

} // namespace

StyleCatalogue StyleCatalogue::Load() {
    return LoadFile(AppPath() + "\\ModelStyle.ini");
}

StyleCatalogue StyleCatalogue::LoadFile(std::string_view sPath) {
    std::string text;
    if (auto e = HostFileSystem::Instance().ReadAnsiText(sPath, text)) {
        StyleCatalogue failed;
        failed.m_path = sPath;
        failed.m_error = e;
        return failed;
    }
    return Parse(text, sPath);
}

StyleCatalogue StyleCatalogue::Parse(std::string_view text, std::string_view sPath) {
    StyleCatalogue cat;
    cat.m_path = sPath;
    ItemReader items(text);
    // An empty text fails with a different error from one whose first item is not the header.
    if (items.AtEnd()) {
        cat.Fail(ErrInputPastEnd);
        return cat;
    }
    if (items.Next() != "[ModelStyle]") {
        cat.Fail(ErrBadConfiguration);
        return cat;
    }

    std::unordered_map<std::string, int> byKey;
    while (!items.AtEnd()) {
        const std::string item = items.Next();
        const std::string key = Trim(GetToken(item, 1, ";"));
        std::int16_t kind = 0;
        // A kind too large for 16 bits fails the whole file, not just this record.
        if (!ToInt16(Val(GetToken(item, 3, ";")), kind)) {
            cat.Fail(ErrOverflow);
            return cat;
        }

        StyleNode node;
        // Keys are counted in UTF-8 characters, not bytes; a one-character key is a top-level
        // folder whatever its kind.
        if (CharCount(key) == 1) {
            node.Image = StyleImageFolder;
        } else if (kind == 1 || kind == 2) {
            // An empty key has no last character to take away.
            if (key.empty()) {
                cat.Fail(ErrInvalidCall);
                return cat;
            }
            // The parent is the key without its last character and must already be in byKey: for
            // the key ABC the parent is AB.
            const auto parent = byKey.find(key.substr(0, LastCharStart(key)));
            if (parent == byKey.end()) {
                cat.Fail(ErrTreeElementNotFound);
                return cat;
            }
            node.Parent = parent->second;
            node.Image = kind == 1 ? StyleImageFolder : StyleImageModel;
        } else {
            // Records of any other kind are dropped without error and take no index.
            continue;
        }
        // The index is the position push_back gives the node below, so the parent's Children can
        // record it first.
        const int index = static_cast<int>(cat.m_nodes.size());
        if (!byKey.emplace(key, index).second) {
            cat.Fail(ErrTreeKeyNotUnique);
            return cat;
        }
        node.Key = key;
        node.Text = GetToken(item, 2, ";");
        if (node.Parent >= 0)
            cat.m_nodes[static_cast<std::size_t>(node.Parent)].Children.push_back(index);
        cat.m_nodes.push_back(std::move(node));
    }
    // The tree selects its first node after loading: without one there is nothing to select.
    if (cat.m_nodes.empty()) cat.Fail(ErrTreeIndexOutOfBounds);
    return cat;
}

void StyleCatalogue::Fail(int number) {
    m_error = FileError::FromCode(number);
    m_nodes.clear();
}

std::string StyleCatalogue::Message() const {
    if (Ok()) return {};
    return "Errore durante la lettura del file " + m_path +
           "\rIl programma non può essere avviato, reinstallare " + AppTitle + " .\r" +
           ErrorQuote(m_error) + ".";
}

std::string StyleCatalogue::FullPath(int index) const {
    // Follows Parent links up to a top-level node, then joins the texts from the top: a model Blu
    // under the folder Base gives Base\Blu. A negative index gives an empty path.
    std::vector<int> chain;
    for (int i = index; i >= 0; i = m_nodes[static_cast<std::size_t>(i)].Parent)
        chain.push_back(i);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin()) path += '\\';
        path += m_nodes[static_cast<std::size_t>(*it)].Text;
    }
    return path;
}

std::vector<int> StyleCatalogue::TreeOrder() const {
    std::vector<int> order;
    order.reserve(m_nodes.size());
    // Depth first without recursion: a damaged file may nest as deep as its keys are long.
    std::vector<int> pending;
    // Roots and children are pushed in reverse so the stack pops them in file order: roots 0 and
    // 3, with 1 and 2 under 0, come out as 0, 1, 2, 3.
    for (auto i = static_cast<int>(m_nodes.size()) - 1; i >= 0; --i)
        if (m_nodes[static_cast<std::size_t>(i)].Parent < 0) pending.push_back(i);
    while (!pending.empty()) {
        const int i = pending.back();
        pending.pop_back();
        order.push_back(i);
        const auto& children = m_nodes[static_cast<std::size_t>(i)].Children;
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.push_back(*it);
    }
    return order;
}

std::vector<int> StyleCatalogue::Models() const {
    std::vector<int> models;
    for (const int i : TreeOrder())
        if (!m_nodes[static_cast<std::size_t>(i)].IsFolder()) models.push_back(i);
    return models;
}

} // namespace talvena
