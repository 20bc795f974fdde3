#include "richtext/RtfReader.h"

#include "util/CodePage.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

struct KeywordEntry {
    std::string_view word;
    KeywordInfo info;
};

// One look-up a control word: a document holds thousands of them. A word of up to eight
// letters, as nearly all are, is one 64-bit number, and the table is spread by a multiplicative
// hash of it; the few longer words are looked for one by one.
class KeywordTable {
public:
    KeywordTable(std::initializer_list<KeywordEntry> entries) {
        for (const auto& entry : entries) {
            if (entry.word.size() > 8) {
                m_long.push_back(entry);
                continue;
            }
            const std::uint64_t key = Key(entry.word);
            std::size_t slot = Hash(key);
            while (m_slots[slot].key != 0)
                slot = (slot + 1) % kSlots;
            m_slots[slot] = {key, entry.info};
        }
    }
    KeywordInfo Find(std::string_view word) const {
        if (word.empty()) return {};
        if (word.size() > 8) {
            for (const auto& entry : m_long)
                if (entry.word == word) return entry.info;
            return {};
        }
        return Find(Key(word));
    }
    // A word of one to eight letters by its number (Key).
    KeywordInfo Find(std::uint64_t key) const {
        for (std::size_t slot = Hash(key);; slot = (slot + 1) % kSlots) {
            const Slot& entry = m_slots[slot];
            if (entry.key == key) return entry.info;
            if (entry.key == 0) return {};
        }
    }
    // The letters of a word of one to eight letters, the first in the lowest byte.
    static std::uint64_t Key(std::string_view word) {
        std::uint64_t key = 0;
        for (std::size_t i = 0; i < word.size(); ++i)
            key |= std::uint64_t(static_cast<unsigned char>(word[i])) << (8 * i);
        return key;
    }

private:
    static constexpr std::size_t kSlots = 512; // a power of two, well above the words' count
    struct Slot {
        std::uint64_t key = 0; // 0: empty
        KeywordInfo info;
    };
    static std::size_t Hash(std::uint64_t key) {
        return std::size_t((key * 0x9E3779B97F4A7C15u) >> 55); // the top 9 bits: 512 slots
    }
    std::array<Slot, kSlots> m_slots{};
    std::vector<KeywordEntry> m_long;
};

const KeywordTable& Keywords() {
    using enum Keyword;
    static const KeywordTable kKeywords = {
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
    return kKeywords;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsLetter(char c) {
    // One comparison: a letter of either case folds onto 'a'..'z'.
    return static_cast<unsigned char>((c | 0x20) - 'a') < 26;
}
bool IsDigit(char c) {
    return static_cast<unsigned char>(c - '0') < 10;
}

// Printable ASCII but for the three characters that RTF reserves: what a stretch of plain text
// is made of.
constexpr auto kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x7F; ++c)
        plain[std::size_t(c)] = c != '\\' && c != '{' && c != '}';
    return plain;
}();

// How many bytes from `in` on are plain text. Sixteen at a time where the processor allows:
// most of a document is plain text.
std::size_t PlainLength(const char* in, const char* end) {
    const char* p = in;
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(0x20);
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i open = _mm_set1_epi8('{');
    const __m128i close = _mm_set1_epi8('}');
    const __m128i del = _mm_set1_epi8(0x7F);
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // Below a blank as signed bytes: the controls and every byte from 0x80 on.
        const __m128i special = _mm_or_si128(
            _mm_or_si128(_mm_cmplt_epi8(v, space), _mm_cmpeq_epi8(v, backslash)),
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, open), _mm_cmpeq_epi8(v, close)),
                         _mm_cmpeq_epi8(v, del)));
        const int mask = _mm_movemask_epi8(special);
        if (mask != 0) return std::size_t(p - in) + std::size_t(__builtin_ctz(unsigned(mask)));
        p += 16;
    }
#endif
    while (p < end && kPlain[static_cast<unsigned char>(*p)])
        ++p;
    return std::size_t(p - in);
}

// ASCII bytes as characters.
void Widen(const char* in, std::size_t n, char32_t* out) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i low = _mm_unpacklo_epi8(bytes, zero);
        const __m128i high = _mm_unpackhi_epi8(bytes, zero);
        auto* to = reinterpret_cast<__m128i*>(out + i);
        _mm_storeu_si128(to, _mm_unpacklo_epi16(low, zero));
        _mm_storeu_si128(to + 1, _mm_unpackhi_epi16(low, zero));
        _mm_storeu_si128(to + 2, _mm_unpacklo_epi16(high, zero));
        _mm_storeu_si128(to + 3, _mm_unpackhi_epi16(high, zero));
    }
    // The rest, most often a few characters, eight and four at a time.
    if (i + 8 <= n) {
        const __m128i low =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + i)), zero);
        auto* to = reinterpret_cast<__m128i*>(out + i);
        _mm_storeu_si128(to, _mm_unpacklo_epi16(low, zero));
        _mm_storeu_si128(to + 1, _mm_unpackhi_epi16(low, zero));
        i += 8;
    }
    if (i + 4 <= n) {
        std::int32_t four;
        std::memcpy(&four, in + i, 4);
        const __m128i bytes = _mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi16(bytes, zero));
        i += 4;
    }
#endif
    for (; i < n; ++i)
        out[i] = static_cast<unsigned char>(in[i]);
}

class Reader {
public:
    Reader(std::string_view in, std::vector<RichParagraph>& spare) : m_in(in), m_spare(spare) {
        m_doc.paragraphs.clear();
        m_doc.paragraphs.reserve(spare.size() + 1);
        m_stack.push_back(State{});
        m_paragraph = NewParagraph(0, 0);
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
        const char* in = m_in.data() + m_pos;
        const std::size_t count = PlainLength(in, m_in.data() + m_in.size());
        if (count == 0) return false;
        m_highSurrogate.reset();
        RunForText(Cur()).length += static_cast<long>(count);
        m_paragraph.alignment = Cur().align;
        std::u32string& text = m_paragraph.text;
        const std::size_t at = text.size();
        text.resize(at + count);
        Widen(in, count, text.data() + at);
        m_pos += count;
        return true;
    }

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
        const char* const begin = m_in.data();
        const char* const end = begin + m_in.size();
        const char* p = begin + m_pos;
        if (p == end) return;
        const char c = *p;
        if (!IsLetter(c)) {
            ++m_pos;
            ControlSymbol(c);
            return;
        }
        // The word's letters, and the number that the keyword table knows a short word by.
        const char* const word = p;
        std::uint64_t key = 0;
        do {
            if (p - word < 8)
                key |= std::uint64_t(static_cast<unsigned char>(*p)) << (8 * (p - word));
            ++p;
        } while (p != end && IsLetter(*p));
        const std::size_t length = std::min<std::size_t>(std::size_t(p - word), kMaxWordLength);
        std::optional<long long> param;
        bool negative = false;
        if (p != end && *p == '-' && end - p > 1 && IsDigit(p[1])) {
            negative = true;
            ++p;
        }
        if (p != end && IsDigit(*p)) {
            long long value = 0;
            do {
                if (value < kMaxParam) value = value * 10 + (*p - '0');
                ++p;
            } while (p != end && IsDigit(*p));
            value = std::min(value, kMaxParam);
            param = negative ? -value : value;
        }
        if (p != end && *p == ' ') ++p; // the delimiter
        m_pos = std::size_t(p - begin);
        ControlWord(length <= 8 ? m_keywords.Find(key)
                                : m_keywords.Find(std::string_view(word, length)),
                    param);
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

    // The words that act alike in every destination but a skipped one; false for any other.
    bool AnyDestinationWord(State& s, Keyword keyword, std::optional<long long> param) {
        switch (keyword) {
        case Keyword::UnicodeCharacter:
            Unicode(param.value_or(0));
            return true;
        case Keyword::UnicodeSkip:
            s.uc = static_cast<int>(std::clamp(param.value_or(1), 0LL, 16LL));
            return true;
        case Keyword::SkippedDestination:
            s.dest = Dest::Skip;
            return true;
        default:
            return false;
        }
    }

    // A control word outside the visible text: in a skipped destination, the font table or the
    // colour table.
    void WordOutsideText(State& s, const KeywordInfo& info, std::optional<long long> param) {
        using enum Keyword;
        if (s.dest == Dest::Skip || AnyDestinationWord(s, info.keyword, param)) return;
        if (s.dest == Dest::FontTable) {
            if (info.keyword == Font) {
                CommitFontName(false);
                m_fontNumber = static_cast<int>(param.value_or(0));
                m_fontName.clear();
            }
            return;
        }
        // The colour table.
        const int v = static_cast<int>(std::clamp(param.value_or(0), 0LL, 255LL));
        if (info.keyword == Red) m_colorEntry = (m_colorEntry.value_or(0) & ~0xFF) | v;
        if (info.keyword == Green) m_colorEntry = (m_colorEntry.value_or(0) & ~0xFF00) | (v << 8);
        if (info.keyword == Blue) m_colorEntry = (m_colorEntry.value_or(0) & ~0xFF0000) | (v << 16);
    }

    void ControlWord(const KeywordInfo& info, std::optional<long long> param) {
        using enum Keyword;
        State& s = Cur();
        if (info.keyword == Bin) {
            // Binary data: its bytes are not RTF and are skipped in every destination.
            const long long n = std::max(0LL, param.value_or(0));
            m_pos += static_cast<std::size_t>(
                std::min<long long>(n, static_cast<long long>(m_in.size() - m_pos)));
            return;
        }
        if (s.dest != Dest::Text) {
            WordOutsideText(s, info, param);
            return;
        }
        // The visible text's words, by far the most, in one switch.
        switch (info.keyword) {
        case UnicodeCharacter:
        case UnicodeSkip:
        case SkippedDestination:
            AnyDestinationWord(s, info.keyword, param);
            return;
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
        RunForText(s).length += 1;
        m_paragraph.text += c;
        m_paragraph.alignment = s.align;
    }

    // The run that text in the current format joins: the paragraph's last one, or a new one
    // when the format has changed since.
    RichRun& RunForText(const State& s) {
        auto& runs = m_paragraph.runs;
        if (runs.empty() || m_formatChanged) {
            m_formatChanged = false;
            // Compared and made in place: a document changes its format thousands of times.
            const std::string& font = FontName(s.font);
            if (!runs.empty() && HasFormat(runs.back().format, s, font)) return runs.back();
            RichFormat& f = runs.emplace_back().format;
            f.bold = s.bold;
            f.italic = s.italic;
            f.size = s.halfPoints / 2.0;
            f.color = s.color;
            f.font = font;
        }
        return runs.back();
    }

    // Whether text in state s, with that font, takes format f.
    static bool HasFormat(const RichFormat& f, const State& s, const std::string& font) {
        return f.bold == s.bold && f.italic == s.italic && f.size == s.halfPoints / 2.0 &&
               f.color == s.color && f.font == font;
    }

    void CommitFontName(bool terminated) {
        if (m_fontNumber && (terminated || !m_fontName.empty())) {
            m_fonts[*m_fontNumber] = m_fontName;
            m_fontKnown = false;
        }
        if (terminated || !m_fontName.empty()) m_fontName.clear();
    }

    RichFormat Format(const State& s) const {
        RichFormat f;
        f.bold = s.bold;
        f.italic = s.italic;
        f.size = s.halfPoints / 2.0;
        f.color = s.color;
        f.font = FontName(s.font);
        return f;
    }

    // The name of a font of the table; the last one asked for is kept, as runs of a document
    // mostly share their font.
    const std::string& FontName(int number) const {
        if (!m_fontKnown || m_fontAsked != number) {
            const auto it = m_fonts.find(number);
            m_fontAsked = number;
            m_fontFound = it != m_fonts.end() ? &it->second : &m_noFont;
            m_fontKnown = true;
        }
        return *m_fontFound;
    }

    void Paragraph() {
        if (Cur().dest != Dest::Text) return;
        m_paragraph.alignment = Cur().align;
        // Canonical as made: text joins the last run unless its format differs, so the mark
        // of a paragraph with text is its last character's.
        if (m_paragraph.runs.empty())
            m_paragraph.endFormat = Format(Cur());
        else
            m_paragraph.endFormat = m_paragraph.runs.back().format;
        const std::size_t runs = m_paragraph.runs.size();
        const std::size_t length = m_paragraph.text.size();
        m_doc.paragraphs.push_back(std::move(m_paragraph));
        m_paragraph = NewParagraph(runs, length);
        m_formatChanged = true;
    }

    // An empty paragraph: a spare one, whose room serves again, or a new one with room for as
    // much as the last held (the paragraphs of one document tend to look alike).
    RichParagraph NewParagraph(std::size_t runs, std::size_t length) {
        if (!m_spare.empty()) {
            RichParagraph paragraph = std::move(m_spare.back());
            m_spare.pop_back();
            paragraph.text.clear();
            paragraph.runs.clear();
            paragraph.alignment = rtfLeft;
            // Its mark's format is set as it ends (Paragraph, FinishDocument).
            return paragraph;
        }
        RichParagraph paragraph;
        paragraph.runs.reserve(runs);
        paragraph.text.reserve(length);
        return paragraph;
    }

    void FinishDocument() {
        // The text after the last break forms the last paragraph; when there is none, the last
        // break ended the document's last paragraph.
        if (m_paragraph.Empty() && !m_doc.paragraphs.empty()) {
            m_spare.push_back(std::move(m_paragraph));
            return;
        }
        if (m_paragraph.Empty()) {
            m_paragraph.alignment = m_endState.align;
            m_paragraph.endFormat = Format(m_endState);
        }
        RichDocument::NormalizeParagraph(m_paragraph);
        m_doc.paragraphs.push_back(std::move(m_paragraph));
    }

    std::string_view m_in;
    std::vector<RichParagraph>& m_spare;
    const KeywordTable& m_keywords = Keywords();
    std::size_t m_pos = 0;
    bool m_done = false;
    std::vector<State> m_stack;
    std::size_t m_overflowDepth = 0;
    State m_endState;
    int m_skipCount = 0;
    std::optional<char32_t> m_highSurrogate;
    bool m_formatChanged = true;

    std::map<int, std::string> m_fonts;
    const std::string m_noFont;
    mutable bool m_fontKnown = false;
    mutable int m_fontAsked = 0;
    mutable const std::string* m_fontFound = nullptr;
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
    std::vector<RichParagraph> none;
    return ReadRtf(rtf, none);
}

RichDocument ReadRtf(std::string_view rtf, std::vector<RichParagraph>& spare) {
    if (!LooksLikeRtf(rtf)) return RichDocument::FromPlainText(rtf);
    std::size_t start = rtf.find("{\\rtf");
    // Each paragraph was made canonical as it ended.
    return Reader(rtf.substr(start), spare).Run();
}

} // namespace talvena
