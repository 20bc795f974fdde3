#include "generator/GenerationError.h"
#include "generator/RichTextHtml.h"
#include "generator/SiteExport.h"
#include "richtext/RichTextBox.h"
#include "util/CodePage.h"
#include "util/Strings.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace talvena {
namespace {

constexpr long kMaxWalkLength = 32767; // the walk counts positions in 16 bits

// Rounding a size costs more than comparing it, and the size changes far less often than the
// position: the last answer is kept.
class WholePoints {
public:
    // The control's size rounded to whole points, halves to the even neighbour; none when it
    // reports none.
    std::optional<std::int16_t> operator()(const std::optional<double>& size) {
        if (!size) return std::nullopt;
        return (*this)(*size);
    }
    std::optional<std::int16_t> operator()(double size) {
        if (size != m_size) {
            m_size = size;
            // Most sizes are whole points already, which need no rounding.
            const bool inRange = size >= -32768.0 && size <= 32767.0;
            if (inRange && static_cast<std::int16_t>(size) == size) {
                m_points = static_cast<std::int16_t>(size);
            } else {
                std::int16_t points = 0;
                m_points = ToInt16(size, points) ? std::optional(points) : std::nullopt;
            }
        }
        return m_points;
    }

private:
    double m_size = std::numeric_limits<double>::quiet_NaN(); // never equal to a size
    std::optional<std::int16_t> m_points;
};

// Makes a value the control reports the current one; true when that changed it.
template <typename Current, typename Reported> bool Take(Reported reported, Current& current) {
    if (reported == current) return false;
    current = static_cast<Current>(reported);
    return true;
}
template <typename Current, typename Reported>
bool Take(std::optional<Reported> reported, Current& current) {
    return reported && Take(*reported, current);
}

// Where the HTML of a text is being written, as a raw pointer into the buffer. The walk keeps
// it in a register between positions and writes through it; whether a position fits in the
// buffer is checked once per position, against a limit (HtmlWalk::Limit).
struct HtmlPen {
    char* at;

    void Put(char c) { *at++ = c; }
    void Put(std::string_view text) {
        std::memcpy(at, text.data(), text.size());
        at += text.size();
    }
    // A character as UTF-8.
    void Put(char32_t c) {
        if (c < 0x80) {
            *at++ = char(c);
        } else if (c < 0x800) {
            at[0] = char(0xC0 | (c >> 6));
            at[1] = char(0x80 | (c & 0x3F));
            at += 2;
        } else if (c < 0x10000) {
            at[0] = char(0xE0 | (c >> 12));
            at[1] = char(0x80 | ((c >> 6) & 0x3F));
            at[2] = char(0x80 | (c & 0x3F));
            at += 3;
        } else {
            at[0] = char(0xF0 | (c >> 18));
            at[1] = char(0x80 | ((c >> 12) & 0x3F));
            at[2] = char(0x80 | ((c >> 6) & 0x3F));
            at[3] = char(0x80 | (c & 0x3F));
            at += 4;
        }
    }
    // Characters as UTF-8; eight at a time while they are ASCII, as most text is.
    void Put(std::u32string_view chars) {
        const char32_t* c = chars.data();
        const char32_t* const end = c + chars.size();
#if defined(__SSE2__)
        const __m128i notAscii = _mm_set1_epi32(~0x7F);
        while (end - c >= 8) {
            const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c));
            const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + 4));
            const __m128i outside = _mm_and_si128(_mm_or_si128(low, high), notAscii);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(outside, _mm_setzero_si128())) != 0xFFFF) {
                for (const char32_t* eight = c + 8; c < eight; ++c)
                    Put(*c);
                continue;
            }
            const __m128i words = _mm_packs_epi32(low, high);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(at), _mm_packus_epi16(words, words));
            at += 8;
            c += 8;
        }
#endif
        for (; c < end; ++c)
            Put(*c);
    }
    // What a one-character selection holds: its character, or none at a break and the end.
    void PutSelected(char32_t c) {
        if (c != 0) Put(c);
    }
    // The colour as HtmlColorOf gives it.
    void PutColor(std::int32_t color, const std::string& defaultColor) {
        if (color == 0) {
            Put(defaultColor);
            return;
        }
        static constexpr char kHex[] = "0123456789ABCDEF";
        *at++ = '#';
        for (int part = 0; part < 3; ++part) {
            const int value = (color >> (8 * part)) & 0xFF;
            *at++ = kHex[value >> 4];
            *at++ = kHex[value & 0xF];
        }
    }
};

// What the control reports about the formats of a selection: any of them may be mixed.
struct Reports {
    std::optional<std::int32_t> color;
    std::optional<double> size;
    std::optional<int> align;
    std::optional<bool> bold, italic;
};

// What the headless control reports about one character or an insertion point: one format.
struct FormatReports {
    std::int32_t color;
    double size;
    int align;
    bool bold, italic;
};

Reports ReportsOf(const RichTextControl& control) {
    return {control.SelColor(), control.SelFontSize(), control.SelAlignment(), control.SelBold(),
            control.SelItalic()};
}

// The HTML of one text while its positions are walked: the current formats and the buffer.
class HtmlWalk {
public:
    // The walk's HTML goes at the end of `html`.
    HtmlWalk(std::string& html, const RichTextControl& control, long length,
             const std::string& defaultColor)
        : m_control(control), m_defaultColor(defaultColor),
          // The most that one position can add: a font tag, a paragraph tag, a line break, the
          // bold and italic tags and a character of four bytes.
          m_positionRoom(96 + std::max<std::size_t>(7, defaultColor.size())), m_html(html) {
        const std::size_t start = m_html.size();
        // Tags come on top of the text: room for all but the busiest texts.
        m_html.resize(start + std::size_t(3 * length) + 256 + defaultColor.size());
        const Reports first = ReportsOf(control);
        m_size = m_wholePoints(first.size).value_or(10);
        m_color = first.color.value_or(0);
        m_align = static_cast<std::int16_t>(first.align.value_or(rtfLeft));
        HtmlPen pen{m_html.data() + start};
        pen.Put("<FONT SIZE=\"");
        pen.Put(HtmlFontSize(m_size));
        pen.Put("\" COLOR=\"");
        pen.PutColor(m_color, m_defaultColor);
        pen.Put("\">");
        pen.Put(CrLf);
        pen.Put("<P ALIGN=");
        pen.Put(HtmlAlign(m_align));
        pen.Put(">");
        pen.Put(CrLf);
        m_start = pen;
    }

    // The pen after the header, for the walk to hold in a register; Finish() takes it back.
    HtmlPen Start() const { return m_start; }
    // As long as the pen is not past it, one more position fits.
    char* Limit() { return m_html.data() + m_html.size() - m_positionRoom; }
    // Makes room for at least `bytes` more, moving the text; the pen is then at the same place
    // of the text.
    [[gnu::noinline]] HtmlPen MakeRoom(HtmlPen pen, std::size_t bytes = 0) {
        const std::size_t used = std::size_t(pen.at - m_html.data());
        m_html.resize(std::max(2 * m_html.size(), used + bytes + m_positionRoom));
        return {m_html.data() + used};
    }

    // What comes before the character of a position: the tags of the formats that changed and,
    // where the selection reads back empty, a line break. Out of line: the walk's loop stays
    // small, and most positions need none of it.
    template <typename R> HtmlPen Tags(HtmlPen pen, const R& reports, long selLength) {
        // A value the control cannot report counts as unchanged.
        const bool colorChanged = Take(reports.color, m_color);
        const bool sizeChanged = Take(m_wholePoints(reports.size), m_size);
        if (colorChanged || sizeChanged) {
            pen.Put("</FONT><FONT SIZE=\"");
            pen.Put(HtmlFontSize(m_size));
            pen.Put("\" COLOR = \"");
            pen.PutColor(m_color, m_defaultColor);
            pen.Put("\">");
        }
        if (Take(reports.align, m_align)) {
            pen.Put("<P ALIGN=\"");
            pen.Put(HtmlAlign(m_align));
            pen.Put("\">");
        }
        if (selLength == 0 &&
            !(pen.at - m_html.data() >= 2 && pen.at[-2] == '\r' && pen.at[-1] == '\n')) {
            pen.Put("<BR>");
            pen.Put(CrLf);
        }
        // Each tag written as the literal it is, which the compiler copies in one move.
        if (Take(reports.bold, m_bold)) {
            if (m_bold)
                pen.Put("<B>");
            else
                pen.Put("</B>");
        }
        if (Take(reports.italic, m_italic)) {
            if (m_italic)
                pen.Put("<I>");
            else
                pen.Put("</I>");
        }
        return pen;
    }

    // A position of the headless control where the format may have changed, or where the
    // selection reads back empty: its tags, then its character.
    [[gnu::noinline]] HtmlPen Position(HtmlPen pen, long length, char32_t character,
                                       const RichFormat* f, int alignment) {
        if (f)
            pen =
                Tags(pen, FormatReports{f->color, f->size, alignment, f->bold, f->italic}, length);
        else
            pen = Tags(pen, ReportsOf(m_control), length);
        pen.PutSelected(character);
        return pen;
    }

    void Finish(HtmlPen pen) {
        if (pen.at > Limit()) pen = MakeRoom(pen);
        if (m_bold) pen.Put("</B>");
        if (m_italic) pen.Put("</I>");
        pen.Put("</FONT>");
        m_html.resize(std::size_t(pen.at - m_html.data()));
    }

private:
    const RichTextControl& m_control;
    const std::string& m_defaultColor;
    const std::size_t m_positionRoom;
    std::string& m_html;
    HtmlPen m_start{nullptr};
    WholePoints m_wholePoints;
    std::int16_t m_size = 10;
    std::int32_t m_color = 0;
    std::int16_t m_align = rtfLeft;
    bool m_bold = false;
    bool m_italic = false;
};

// The walk over the text that the control holds, for any control.
void WalkText(std::string& html, RichTextControl& control, const std::string& defaultColor) {
    control.SetSelStart(0);
    control.SetSelLength(1);
    const long n = control.TextLength();
    if (n >= kMaxWalkLength) throw GenerationError::Overflow();
    HtmlWalk walk(html, control, n, defaultColor);
    HtmlPen pen = walk.Start();
    for (long i = 0; i <= n; ++i) {
        control.SetSelStart(i);
        control.SetSelLength(1);
        const std::string ch = control.SelText();
        const Reports reports = ReportsOf(control);
        if (pen.at > walk.Limit()) pen = walk.MakeRoom(pen);
        pen = walk.Tags(pen, reports, control.SelLength());
        if (pen.at + ch.size() > walk.Limit()) pen = walk.MakeRoom(pen, ch.size());
        pen.Put(std::string_view(ch));
    }
    walk.Finish(pen);
}

// The same walk over the headless control, whose selection of one character is answered from
// its cursor, inlined here. The control reports the format at a position by reference, and
// the rest of a run, selected in one step, reports the format object of the run's first
// character at each position: every value, the alignment too, is as it was there.
void WalkText(std::string& html, RichTextBox& control, const std::string& defaultColor) {
    control.SetSelStart(0);
    control.SetSelLength(1);
    const long n = control.TextLength();
    if (n >= kMaxWalkLength) throw GenerationError::Overflow();
    HtmlWalk walk(html, control, n, defaultColor);
    HtmlPen pen = walk.Start();
    char* limit = walk.Limit();
    // Positions come in stretches of one run: the first of each goes through Position (the
    // tags of what changed), the others all report its format object and alignment, so that
    // no tag can open among them, and their characters are all there is to write.
    long i = 0;
    RichTextBox::SelReport sel = control.Select(i, 1);
    for (;;) {
        if (pen.at > limit) {
            pen = walk.MakeRoom(pen);
            limit = walk.Limit();
        }
        pen = walk.Position(pen, sel.length, sel.character, sel.format, sel.alignment);
        if (sel.length == 1) {
            const std::u32string_view rest = control.SelectRestOfRun(i + 1);
            const std::size_t most = 4 * rest.size(); // bytes of UTF-8
            if (pen.at > limit || std::size_t(limit - pen.at) < most) {
                pen = walk.MakeRoom(pen, most);
                limit = walk.Limit();
            }
            pen.Put(rest);
            i += static_cast<long>(rest.size());
        }
        if (++i > n) {
            walk.Finish(pen);
            return;
        }
        sel = control.Select(i, 1);
    }
}

} // namespace

std::string_view HtmlFontSize(std::int16_t iSize) {
    if (iSize <= 9) return "1";
    if (iSize == 10) return "2";
    if (iSize <= 12) return "3";
    if (iSize <= 15) return "4";
    if (iSize <= 20) return "5";
    if (iSize <= 28) return "6";
    return "7";
}

std::string_view HtmlAlign(std::int16_t iAlign) {
    switch (iAlign) {
    case rtfLeft:
        return "LEFT";
    case rtfCenter:
        return "CENTER";
    case rtfRight:
        return "RIGHT";
    default:
        return "";
    }
}

std::string HtmlColorOf(std::int32_t lColor, const std::string& defaultColor) {
    return lColor == 0 ? defaultColor : ColorToHtml(lColor);
}

std::string RichTextToHtml(RichTextControl& control, std::string_view rtf,
                           const std::string& defaultColor) {
    std::string html;
    AppendRichTextHtml(html, control, rtf, defaultColor);
    return html;
}

void AppendRichTextHtml(std::string& html, RichTextControl& control, std::string_view rtf,
                        const std::string& defaultColor) {
    control.SetText("");
    control.SetSelRTF(rtf);
    if (auto* box = dynamic_cast<RichTextBox*>(&control))
        WalkText(html, *box, defaultColor);
    else
        WalkText(html, control, defaultColor);
}

std::string ObjectToHtml(const classObject& oObject, RichTextControl& control,
                         const std::string& defaultColor) {
    std::string html;
    AppendObjectHtml(html, oObject, control, defaultColor);
    return html;
}

void AppendObjectHtml(std::string& html, const classObject& oObject, RichTextControl& control,
                      const std::string& defaultColor) {
    // Blank is all spaces, as Trim sees it.
    if (oObject.Info().find_first_not_of(' ') == std::string::npos) return;
    switch (oObject.ObjectType()) {
    case otText:
        AppendRichTextHtml(html, control, oObject.Info(), defaultColor);
        return;
    case otImage:
        // The address is relative, with a backslash, and names the lower-cased copy that the
        // page body puts into the images folder.
        html.append("<CENTER>")
            .append(CrLf)
            .append("<IMG SRC=\"images\\")
            .append(LCase(FileNameOf(oObject.Info())))
            .append("\" ALIGN=\"BOTTOM\" BORDER=\"0\">")
            .append(CrLf)
            .append("</CENTER>");
        break;
    default:
        break;
    }
    control.SetText("");
}

std::string SiteExport::ObjectHtml(const classObject& oObject) {
    std::string html;
    AppendObjectHtml(html, oObject);
    return html;
}

void SiteExport::AppendObjectHtml(std::string& sHtml, const classObject& oObject) {
    if (RichTextControl* control = m_site.RTFControl()) {
        talvena::AppendObjectHtml(sHtml, oObject, *control, m_defaultColor);
        return;
    }
    // Without the window's converter (a site used outside the wizard) a private one serves.
    RichTextBox converter;
    talvena::AppendObjectHtml(sHtml, oObject, converter, m_defaultColor);
}

std::string SiteExport::HtmlFontSize(std::int16_t iSize) const {
    return std::string(talvena::HtmlFontSize(iSize));
}

std::string SiteExport::HtmlAlign(std::int16_t iAlign) const {
    return std::string(talvena::HtmlAlign(iAlign));
}

std::string SiteExport::HtmlColor(std::int32_t lColor) const {
    return HtmlColorOf(lColor, m_defaultColor);
}

} // namespace talvena
