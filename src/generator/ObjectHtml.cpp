#include "generator/GenerationError.h"
#include "generator/RichTextHtml.h"
#include "model/Site.h"
#include "richtext/RichTextBox.h"
#include "util/CodePage.h"
#include "util/Strings.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>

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
        if (*size != m_size) {
            std::int16_t points = 0;
            m_size = *size;
            m_points = ToInt16(*size, points) ? std::optional(points) : std::nullopt;
        }
        return m_points;
    }

private:
    double m_size = std::numeric_limits<double>::quiet_NaN(); // never equal to a size
    std::optional<std::int16_t> m_points;
};

// Makes a value the control reports the current one; true when that changed it.
template <typename Current, typename Reported>
bool Take(std::optional<Reported> reported, Current& current) {
    if (!reported || *reported == current) return false;
    current = static_cast<Current>(*reported);
    return true;
}

// Where the HTML of a text is being written: a place in a buffer and the end of the room there.
// The walk keeps it in registers and writes through it; the buffer grows only when a position
// could overrun the room left, checked once per position.
struct HtmlPen {
    char* at;
    char* end;

    bool Short(std::size_t bytes) const { return std::size_t(end - at) < bytes; }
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
    // What the selection holds: one character (none at a break or the end), or the text.
    void PutSelected(char32_t c) {
        if (c != 0) Put(c);
    }
    void PutSelected(const std::string& text) { Put(std::string_view(text)); }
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

// Makes room for `bytes` more after the pen in `html`, whose text ends at the pen.
[[gnu::noinline]] HtmlPen MakeRoom(std::string& html, HtmlPen pen, std::size_t bytes) {
    const std::size_t used = std::size_t(pen.at - html.data());
    html.resize(std::max(2 * html.size(), used + bytes));
    return {html.data() + used, html.data() + html.size()};
}

// What the control reports about the formats of a selection.
struct Reports {
    std::optional<std::int32_t> color;
    std::optional<double> size;
    std::optional<int> align;
    std::optional<bool> bold, italic;
};

Reports ReportsOf(const RichTextControl& control) {
    return {control.SelColor(), control.SelFontSize(), control.SelAlignment(), control.SelBold(),
            control.SelItalic()};
}

// The HTML of one text while its positions are walked: the current formats and the buffer.
class HtmlWalk {
public:
    HtmlWalk(const Reports& first, long length, const std::string& defaultColor)
        : m_defaultColor(defaultColor),
          // The most that one position can add: a font tag, a paragraph tag, a line break, the
          // bold and italic tags and a character of four bytes.
          m_positionRoom(96 + std::max<std::size_t>(7, defaultColor.size())),
          // Tags come on top of the text: room for all but the busiest texts.
          m_html(std::size_t(3 * length) + 256 + defaultColor.size(), '\0'),
          m_pen{m_html.data(), m_html.data() + m_html.size()} {
        m_size = m_wholePoints(first.size).value_or(10);
        m_color = first.color.value_or(0);
        m_align = static_cast<std::int16_t>(first.align.value_or(rtfLeft));
        m_pen.Put("<FONT SIZE=\"");
        m_pen.Put(HtmlFontSize(m_size));
        m_pen.Put("\" COLOR=\"");
        m_pen.PutColor(m_color, m_defaultColor);
        m_pen.Put("\">");
        m_pen.Put(CrLf);
        m_pen.Put("<P ALIGN=");
        m_pen.Put(HtmlAlign(m_align));
        m_pen.Put(">");
        m_pen.Put(CrLf);
    }

    // The pen, for the walk to hold in registers between positions; Finish() takes it back.
    HtmlPen Pen() const { return m_pen; }
    std::size_t PositionRoom() const { return m_positionRoom; }
    HtmlPen MakeRoom(HtmlPen pen, std::size_t bytes) {
        return talvena::MakeRoom(m_html, pen, bytes);
    }

    // What comes before the character of a position: the tags of the formats that changed and,
    // where the selection reads back empty, a line break. Out of line: the walk's loop stays
    // small, and most positions need none of it.
    [[gnu::noinline]] HtmlPen Tags(HtmlPen pen, const Reports& reports, long selLength) {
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
        if (Take(reports.bold, m_bold)) pen.Put(m_bold ? "<B>" : "</B>");
        if (Take(reports.italic, m_italic)) pen.Put(m_italic ? "<I>" : "</I>");
        return pen;
    }

    std::string Finish(HtmlPen pen) {
        if (pen.Short(32)) pen = MakeRoom(pen, 32);
        if (m_bold) pen.Put("</B>");
        if (m_italic) pen.Put("</I>");
        pen.Put("</FONT>");
        m_html.resize(std::size_t(pen.at - m_html.data()));
        return std::move(m_html);
    }

private:
    const std::string& m_defaultColor;
    const std::size_t m_positionRoom;
    std::string m_html;
    HtmlPen m_pen;
    WholePoints m_wholePoints;
    std::int16_t m_size = 10;
    std::int32_t m_color = 0;
    std::int16_t m_align = rtfLeft;
    bool m_bold = false;
    bool m_italic = false;
};

// The walk over the text that the control holds, for any control.
std::string WalkText(RichTextControl& control, const std::string& defaultColor) {
    control.SetSelStart(0);
    control.SetSelLength(1);
    const Reports first = ReportsOf(control);
    const long n = control.TextLength();
    if (n >= kMaxWalkLength) throw GenerationError::Overflow();
    HtmlWalk walk(first, n, defaultColor);
    HtmlPen pen = walk.Pen();
    for (long i = 0; i <= n; ++i) {
        control.SetSelStart(i);
        control.SetSelLength(1);
        const std::string ch = control.SelText();
        const Reports reports = ReportsOf(control);
        const std::size_t room = walk.PositionRoom() + ch.size();
        if (pen.Short(room)) pen = walk.MakeRoom(pen, room);
        pen = walk.Tags(pen, reports, control.SelLength());
        pen.Put(std::string_view(ch));
    }
    return walk.Finish(pen);
}

// The same walk over the headless control, whose reads the compiler inlines into loads from
// its cursor. The control reports the formats at a position by reference: where it reports
// the object and the alignment of the position before, every value is as it was there and no
// tag can open, so the character is all there is to write.
std::string WalkText(RichTextBox& control, const std::string& defaultColor) {
    control.SetSelStart(0);
    control.SetSelLength(1);
    const Reports first = ReportsOf(control);
    const long n = control.TextLength();
    if (n >= kMaxWalkLength) throw GenerationError::Overflow();
    HtmlWalk walk(first, n, defaultColor);
    HtmlPen pen = walk.Pen();
    const std::size_t positionRoom = walk.PositionRoom();
    const RichFormat* seenFormat = nullptr;
    int seenAlign = -1;
    for (long i = 0; i <= n; ++i) {
        control.SetSelStart(i);
        control.SetSelLength(1);
        const char32_t ch = control.SelChar();
        const long length = control.SelLength();
        const RichFormat* format = control.SelFormat();
        const int align = control.SelAlignment().value_or(-1);
        if (pen.Short(positionRoom)) pen = walk.MakeRoom(pen, positionRoom);
        if (format == nullptr || format != seenFormat || align != seenAlign || length == 0) {
            const Reports reports =
                format ? Reports{format->color, format->size, align, format->bold, format->italic}
                       : ReportsOf(control);
            pen = walk.Tags(pen, reports, length);
            seenFormat = format;
            seenAlign = align;
        }
        pen.PutSelected(ch);
    }
    return walk.Finish(pen);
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
    control.SetText("");
    control.SetSelRTF(rtf);
    if (auto* box = dynamic_cast<RichTextBox*>(&control)) return WalkText(*box, defaultColor);
    return WalkText(control, defaultColor);
}

std::string ObjectToHtml(const classObject& oObject, RichTextControl& control,
                         const std::string& defaultColor) {
    if (Trim(oObject.Info()).empty()) return "";
    std::string html;
    switch (oObject.ObjectType()) {
    case otText:
        return RichTextToHtml(control, oObject.Info(), defaultColor);
    case otImage:
        // The address is relative, with a backslash, and names the lower-cased copy that the
        // page body puts into the images folder.
        html = std::string("<CENTER>") + CrLf + "<IMG SRC=\"images\\" +
               LCase(FileNameOf(oObject.Info())) + "\" ALIGN=\"BOTTOM\" BORDER=\"0\">" + CrLf +
               "</CENTER>";
        break;
    default:
        break;
    }
    control.SetText("");
    return html;
}

std::string classSite::ObjectHtml(const classObject& oObject) {
    if (m_rtfControl) return ObjectToHtml(oObject, *m_rtfControl, m_defaultColor);
    // Without the window's converter (a site used outside the wizard) a private one serves.
    RichTextBox converter;
    return ObjectToHtml(oObject, converter, m_defaultColor);
}

std::string classSite::HtmlFontSize(std::int16_t iSize) const {
    return std::string(talvena::HtmlFontSize(iSize));
}

std::string classSite::HtmlAlign(std::int16_t iAlign) const {
    return std::string(talvena::HtmlAlign(iAlign));
}

std::string classSite::HtmlColor(std::int32_t lColor) const {
    return HtmlColorOf(lColor, m_defaultColor);
}

} // namespace talvena
