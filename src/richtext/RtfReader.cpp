#include "richtext/RtfReader.h"

#include "util/CodePage.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace talvena {
namespace {

// Groups nested deeper than this share the state of the deepest saved one: real documents
// stay far below it, and it keeps a hostile input from growing the stack without bound.
constexpr std::size_t kMaxDepth = 256;
// Control word parameters are clamped to this magnitude; the digits beyond are read and
// dropped.
constexpr long long kMaxParam = 1'000'000'000;
constexpr std::size_t kMaxWordLength = 32;
constexpr int kDefaultHalfPoints = 24; // RTF's default size, 12 points
constexpr int kMinHalfPoints = 2;
constexpr int kMaxHalfPoints = 3276;

enum class Dest { Text, Skip, FontTable, ColorTable };

struct State {
    bool bold = false;
    bool italic = false;
    int halfPoints = kDefaultHalfPoints;
    std::int32_t color = 0;
    int font = 0;
    RichAlignment align = rtfLeft;
    int uc = 1;
    Dest dest = Dest::Text;
};

// The control words the reader acts on. A word that is not here changes nothing.
enum class Keyword {
    Unknown,
    Bin,
    UnicodeCharacter,
    UnicodeSkip,
    SkippedDestination, // its content is not part of the visible text
    FontTable,
    ColorTable,
    Red,
    Green,
    Blue,
    Break,
    Symbol, // a character of its own
    Bold,
    Italic,
    FontSize,
    ColorIndex,
    Font,
    DefaultFont,
    Plain,
    ParagraphDefaults,
    AlignLeft,
    AlignRight,
    AlignCenter,
};

struct KeywordInfo {
    Keyword keyword = Keyword::Unknown;
    char32_t symbol = 0; // what a Symbol stands for
};

// One look-up a control word: a document holds thousands of them.
KeywordInfo Classify(std::string_view word) {
    using enum Keyword;
    static const std::unordered_map<std::string_view, KeywordInfo> kKeywords = {
        {"bin", {Bin}},
        {"u", {UnicodeCharacter}},
        {"uc", {UnicodeSkip}},
        {"info", {SkippedDestination}},
        {"stylesheet", {SkippedDestination}},
        {"pict", {SkippedDestination}},
        {"object", {SkippedDestination}},
        {"header", {SkippedDestination}},
        {"headerl", {SkippedDestination}},
        {"headerr", {SkippedDestination}},
        {"headerf", {SkippedDestination}},
        {"footer", {SkippedDestination}},
        {"footerl", {SkippedDestination}},
        {"footerr", {SkippedDestination}},
        {"footerf", {SkippedDestination}},
        {"footnote", {SkippedDestination}},
        {"annotation", {SkippedDestination}},
        {"fldinst", {SkippedDestination}},
        {"xe", {SkippedDestination}},
        {"tc", {SkippedDestination}},
        {"nonshppict", {SkippedDestination}},
        {"shp", {SkippedDestination}},
        {"shpinst", {SkippedDestination}},
        {"listtable", {SkippedDestination}},
        {"listoverridetable", {SkippedDestination}},
        {"revtbl", {SkippedDestination}},
        {"rsidtbl", {SkippedDestination}},
        {"generator", {SkippedDestination}},
        {"themedata", {SkippedDestination}},
        {"colorschememapping", {SkippedDestination}},
        {"latentstyles", {SkippedDestination}},
        {"datastore", {SkippedDestination}},
        {"xmlnstbl", {SkippedDestination}},
        {"filetbl", {SkippedDestination}},
        {"mmathPr", {SkippedDestination}},
        {"pgdsctbl", {SkippedDestination}},
        {"atnid", {SkippedDestination}},
        {"atnauthor", {SkippedDestination}},
        {"comment", {SkippedDestination}},
        {"private", {SkippedDestination}},
        {"txe", {SkippedDestination}},
        {"ftnsep", {SkippedDestination}},
        {"ftncn", {SkippedDestination}},
        {"fonttbl", {FontTable}},
        {"colortbl", {ColorTable}},
        {"red", {Red}},
        {"green", {Green}},
        {"blue", {Blue}},
        {"par", {Break}},
        {"sect", {Break}},
        {"line", {Break}},
        {"tab", {Symbol, U'\t'}},
        {"emdash", {Symbol, 0x2014}},
        {"endash", {Symbol, 0x2013}},
        {"bullet", {Symbol, 0x2022}},
        {"lquote", {Symbol, 0x2018}},
        {"rquote", {Symbol, 0x2019}},
        {"ldblquote", {Symbol, 0x201C}},
        {"rdblquote", {Symbol, 0x201D}},
        {"emspace", {Symbol, U' '}},
        {"enspace", {Symbol, U' '}},
        {"qmspace", {Symbol, U' '}},
        {"b", {Bold}},
        {"i", {Italic}},
        {"fs", {FontSize}},
        {"cf", {ColorIndex}},
        {"f", {Font}},
        {"deff", {DefaultFont}},
        {"plain", {Plain}},
        {"pard", {ParagraphDefaults}},
        {"ql", {AlignLeft}},
        {"qj", {AlignLeft}},
        {"qd", {AlignLeft}},
        {"qr", {AlignRight}},
        {"qc", {AlignCenter}},
    };
    const auto it = kKeywords.find(word);
    return it != kKeywords.end() ? it->second : KeywordInfo{};
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

class Reader {
public:
    explicit Reader(std::string_view in) : m_in(in) {
        m_doc.paragraphs.clear();
        m_stack.push_back(State{});
    }

    RichDocument Run() {
        while (m_pos < m_in.size() && !m_done)
            Step();
        if (!m_done) m_endState = Cur();
        FinishDocument();
        return std::move(m_doc);
    }

private:
    State& Cur() { return m_stack.back(); }

    void Step() {
        const char c = m_in[m_pos];
        switch (c) {
        case '{':
            ++m_pos;
            OpenGroup();
            break;
        case '}':
            ++m_pos;
            CloseGroup();
            break;
        case '\\':
            ++m_pos;
            ControlSequence();
            break;
        case '\r':
        case '\n':
            ++m_pos;
            break;
        default:
            if (!PlainText()) Character(NextChar(m_in, m_pos));
        }
    }

    // Most of a document is plain text: a stretch of printable ASCII read as ordinary text
    // joins the current run in one piece, as one Character() each would have added it. False,
    // reading nothing, where that does not hold.
    bool PlainText() {
        if (m_skipCount > 0 || Cur().dest != Dest::Text) return false;
        const std::size_t begin = m_pos;
        std::size_t end = begin;
        while (end < m_in.size() && kPlain[static_cast<unsigned char>(m_in[end])])
            ++end;
        if (end == begin) return false;
        Character(char32_t(m_in[begin]));
        std::u32string& text = m_paragraph.runs.back().text;
        const std::size_t at = text.size();
        text.resize(at + (end - begin - 1));
        for (std::size_t i = begin + 1; i < end; ++i)
            text[at + (i - begin - 1)] = char32_t(m_in[i]);
        m_pos = end;
        return true;
    }

    // Printable ASCII but for the three characters that RTF reserves.
    static constexpr auto kPlain = [] {
        std::array<bool, 256> plain{};
        for (int c = 0x20; c < 0x7F; ++c)
            plain[std::size_t(c)] = c != '\\' && c != '{' && c != '}';
        return plain;
    }();

    void OpenGroup() {
        m_skipCount = 0;
        if (m_stack.size() < kMaxDepth)
            m_stack.push_back(Cur());
        else
            ++m_overflowDepth;
    }

    void CloseGroup() {
        m_skipCount = 0;
        if (m_overflowDepth > 0) {
            --m_overflowDepth;
            return;
        }
        if (m_stack.size() <= 1) return; // a stray closing brace
        if (Cur().dest == Dest::FontTable) CommitFontName(false);
        if (m_stack.size() == 2) {
            // The document's own group closes: what follows it is not part of the document.
            m_endState = Cur();
            m_done = true;
        }
        const bool leftFontTable = Cur().dest == Dest::FontTable;
        m_stack.pop_back();
        if (leftFontTable && Cur().dest != Dest::FontTable) m_fontNumber.reset();
        m_formatChanged = true;
    }

    void ControlSequence() {
        if (m_pos >= m_in.size()) return;
        const char c = m_in[m_pos];
        if (!IsLetter(c)) {
            ++m_pos;
            ControlSymbol(c);
            return;
        }
        const std::size_t begin = m_pos;
        while (m_pos < m_in.size() && IsLetter(m_in[m_pos]))
            ++m_pos;
        const std::string_view word =
            m_in.substr(begin, std::min<std::size_t>(m_pos - begin, kMaxWordLength));
        std::optional<long long> param;
        bool negative = false;
        if (m_pos < m_in.size() && m_in[m_pos] == '-' && m_pos + 1 < m_in.size() &&
            IsDigit(m_in[m_pos + 1])) {
            negative = true;
            ++m_pos;
        }
        if (m_pos < m_in.size() && IsDigit(m_in[m_pos])) {
            long long value = 0;
            while (m_pos < m_in.size() && IsDigit(m_in[m_pos])) {
                if (value < kMaxParam) value = value * 10 + (m_in[m_pos] - '0');
                ++m_pos;
            }
            value = std::min(value, kMaxParam);
            param = negative ? -value : value;
        }
        if (m_pos < m_in.size() && m_in[m_pos] == ' ') ++m_pos; // the delimiter
        ControlWord(word, param);
    }

    void ControlSymbol(char c) {
        switch (c) {
        case '\\':
        case '{':
        case '}':
            Character(char32_t(c), false, true);
            break;
        case '~':
            Character(0x00A0);
            break;
        case '_':
            Character(U'-');
            break;
        case '\'': {
            if (m_pos + 2 <= m_in.size()) {
                const int hi = HexValue(m_in[m_pos]);
                const int lo = HexValue(m_in[m_pos + 1]);
                if (hi >= 0 && lo >= 0) {
                    m_pos += 2;
                    const char byte = char(hi * 16 + lo);
                    const std::string decoded = DecodeAnsi(std::string_view(&byte, 1));
                    std::size_t i = 0;
                    Character(NextChar(decoded, i), false, true);
                }
            }
            break;
        }
        case '*':
            Cur().dest = Dest::Skip;
            break;
        case '\r':
        case '\n':
            Paragraph();
            break;
        default: // \- optional hyphen, \: index entries, \| formulas and the unknown ones
            break;
        }
    }

    void ControlWord(std::string_view word, std::optional<long long> param) {
        using enum Keyword;
        const KeywordInfo info = Classify(word);
        State& s = Cur();
        if (info.keyword == Bin) {
            // Binary data: its bytes are not RTF and are skipped in every destination.
            const long long n = std::max(0LL, param.value_or(0));
            m_pos += static_cast<std::size_t>(
                std::min<long long>(n, static_cast<long long>(m_in.size() - m_pos)));
            return;
        }
        if (s.dest == Dest::Skip) return;
        switch (info.keyword) {
        case UnicodeCharacter:
            Unicode(param.value_or(0));
            return;
        case UnicodeSkip:
            s.uc = static_cast<int>(std::clamp(param.value_or(1), 0LL, 16LL));
            return;
        case SkippedDestination:
            s.dest = Dest::Skip;
            return;
        default:
            break;
        }
        if (s.dest == Dest::FontTable) {
            if (info.keyword == Font) {
                CommitFontName(false);
                m_fontNumber = static_cast<int>(param.value_or(0));
                m_fontName.clear();
            }
            return;
        }
        if (s.dest == Dest::ColorTable) {
            const int v = static_cast<int>(std::clamp(param.value_or(0), 0LL, 255LL));
            if (info.keyword == Red) m_colorEntry = (m_colorEntry.value_or(0) & ~0xFF) | v;
            if (info.keyword == Green)
                m_colorEntry = (m_colorEntry.value_or(0) & ~0xFF00) | (v << 8);
            if (info.keyword == Blue)
                m_colorEntry = (m_colorEntry.value_or(0) & ~0xFF0000) | (v << 16);
            return;
        }
        switch (info.keyword) {
        case FontTable:
            s.dest = Dest::FontTable;
            m_fontNumber.reset();
            m_fontName.clear();
            break;
        case ColorTable:
            s.dest = Dest::ColorTable;
            m_colorEntry.reset();
            break;
        case Break:
            Paragraph();
            break;
        case Symbol:
            Character(info.symbol);
            break;
        case Bold:
            s.bold = param.value_or(1) != 0;
            break;
        case Italic:
            s.italic = param.value_or(1) != 0;
            break;
        case FontSize:
            if (param && *param > 0)
                s.halfPoints =
                    static_cast<int>(std::clamp<long long>(*param, kMinHalfPoints, kMaxHalfPoints));
            break;
        case ColorIndex: {
            // Colour 0 is the table's first entry, automatic or black by every writer's habit:
            // black either way. A number outside the table is black too.
            const long long n = param.value_or(0);
            s.color = (n > 0 && n < static_cast<long long>(m_colors.size())) ? m_colors[n] : 0;
            break;
        }
        case Font:
            s.font = static_cast<int>(param.value_or(0));
            break;
        case DefaultFont:
            m_defaultFont = static_cast<int>(param.value_or(0));
            s.font = m_defaultFont;
            break;
        case Plain:
            s.bold = false;
            s.italic = false;
            s.halfPoints = kDefaultHalfPoints;
            s.color = 0;
            s.font = m_defaultFont;
            break;
        case ParagraphDefaults:
        case AlignLeft:
            s.align = rtfLeft;
            break;
        case AlignRight:
            s.align = rtfRight;
            break;
        case AlignCenter:
            s.align = rtfCenter;
            break;
        default:
            return; // unknown words change nothing
        }
        m_formatChanged = true;
    }

    // \uN: N is a signed 16-bit code unit; a surrogate pair arrives as two of them.
    void Unicode(long long n) {
        if (n < 0) n += 65536;
        const int uc = Cur().uc;
        char32_t c = 0xFFFD;
        if (n >= 0xD800 && n <= 0xDBFF) {
            m_highSurrogate = static_cast<char32_t>(n);
            m_skipCount = uc;
            return;
        }
        if (n >= 0xDC00 && n <= 0xDFFF) {
            if (m_highSurrogate)
                c = 0x10000 + ((*m_highSurrogate - 0xD800) << 10) + (char32_t(n) - 0xDC00);
            m_highSurrogate.reset();
        } else if (n >= 0 && n <= 0x10FFFF) {
            c = static_cast<char32_t>(n);
        }
        m_skipCount = 0;
        Character(c, true, true);
        m_skipCount = uc;
    }

    // An escaped character is never the separator of a table entry.
    void Character(char32_t c, bool fromUnicode = false, bool escaped = false) {
        if (!fromUnicode) {
            if (m_skipCount > 0) {
                --m_skipCount;
                return;
            }
            m_highSurrogate.reset();
        }
        State& s = Cur();
        switch (s.dest) {
        case Dest::Skip:
            return;
        case Dest::FontTable:
            if (c == U';' && !escaped) {
                CommitFontName(true);
            } else if (RichTextAllows(c) && c != U'\t' && m_fontName.size() < 256) {
                AppendUtf8(m_fontName, c);
            }
            return;
        case Dest::ColorTable:
            if (c == U';' && !escaped) {
                m_colors.push_back(m_colorEntry.value_or(0));
                m_colorEntry.reset();
            }
            return;
        case Dest::Text:
            break;
        }
        if (!RichTextAllows(c)) return;
        if (m_paragraph.runs.empty() || m_formatChanged) {
            RichFormat f = Format(s);
            if (m_paragraph.runs.empty() || !(m_paragraph.runs.back().format == f))
                m_paragraph.runs.push_back({{}, std::move(f)});
            m_formatChanged = false;
        }
        m_paragraph.runs.back().text += c;
        m_paragraph.alignment = s.align;
    }

    void CommitFontName(bool terminated) {
        if (m_fontNumber && (terminated || !m_fontName.empty()))
            m_fonts[*m_fontNumber] = m_fontName;
        if (terminated || !m_fontName.empty()) m_fontName.clear();
    }

    RichFormat Format(const State& s) const {
        RichFormat f;
        f.bold = s.bold;
        f.italic = s.italic;
        f.size = s.halfPoints / 2.0;
        f.color = s.color;
        const auto it = m_fonts.find(s.font);
        f.font = it != m_fonts.end() ? it->second : std::string();
        return f;
    }

    void Paragraph() {
        if (Cur().dest != Dest::Text) return;
        m_paragraph.alignment = Cur().align;
        m_paragraph.endFormat = Format(Cur());
        RichDocument::NormalizeParagraph(m_paragraph);
        const std::size_t runs = m_paragraph.runs.size();
        m_doc.paragraphs.push_back(std::move(m_paragraph));
        m_paragraph = RichParagraph{};
        // Paragraphs of one document tend to look alike: room for as many runs as the last.
        m_paragraph.runs.reserve(runs);
        m_formatChanged = true;
    }

    void FinishDocument() {
        // The text after the last break forms the last paragraph; when there is none, the last
        // break ended the document's last paragraph.
        if (m_paragraph.Empty() && !m_doc.paragraphs.empty()) return;
        if (m_paragraph.Empty()) {
            m_paragraph.alignment = m_endState.align;
            m_paragraph.endFormat = Format(m_endState);
        }
        RichDocument::NormalizeParagraph(m_paragraph);
        m_doc.paragraphs.push_back(std::move(m_paragraph));
    }

    std::string_view m_in;
    std::size_t m_pos = 0;
    bool m_done = false;
    std::vector<State> m_stack;
    std::size_t m_overflowDepth = 0;
    State m_endState;
    int m_skipCount = 0;
    std::optional<char32_t> m_highSurrogate;
    bool m_formatChanged = true;

    std::map<int, std::string> m_fonts;
    std::optional<int> m_fontNumber;
    std::string m_fontName;
    int m_defaultFont = 0;
    std::vector<std::int32_t> m_colors;
    std::optional<std::int32_t> m_colorEntry;

    RichDocument m_doc;
    RichParagraph m_paragraph;
};

} // namespace

bool LooksLikeRtf(std::string_view text) {
    std::size_t i = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
    while (i < text.size() &&
           (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
        ++i;
    return text.substr(i, 5) == "{\\rtf";
}

RichDocument ReadRtf(std::string_view rtf) {
    if (!LooksLikeRtf(rtf)) return RichDocument::FromPlainText(rtf);
    std::size_t start = rtf.find("{\\rtf");
    RichDocument doc = Reader(rtf.substr(start)).Run();
    doc.Normalize();
    return doc;
}

} // namespace talvena
