#include "generator/GenerationError.h"
#include "generator/RichTextHtml.h"
#include "model/Site.h"
#include "richtext/RichTextBox.h"
#include "util/CodePage.h"
#include "util/Strings.h"

#include <limits>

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

// The walk over the text that the control holds. Written once for any control; compiled also
// for the headless control, whose reads are look-ups that the compiler can then inline.
template <typename Control>
std::string WalkText(Control& control, const std::string& defaultColor) {
    WholePoints wholePoints;
    control.SetSelStart(0);
    control.SetSelLength(1);
    std::int16_t size = wholePoints(control.SelFontSize()).value_or(10);
    std::int32_t color = control.SelColor().value_or(0);
    std::int16_t align = static_cast<std::int16_t>(control.SelAlignment().value_or(rtfLeft));
    bool bold = false;
    bool italic = false;

    const long n = control.TextLength();
    if (n >= kMaxWalkLength) throw GenerationError::Overflow();

    // Tags come on top of the text: one buffer, large enough for all but the busiest texts.
    std::string out;
    out.reserve(std::size_t(3 * n) + 256);
    out.append("<FONT SIZE=\"")
        .append(HtmlFontSize(size))
        .append("\" COLOR=\"")
        .append(HtmlColorOf(color, defaultColor))
        .append("\">")
        .append(CrLf)
        .append("<P ALIGN=")
        .append(HtmlAlign(align))
        .append(">")
        .append(CrLf);

    for (long i = 0; i <= n; ++i) {
        control.SetSelStart(i);
        control.SetSelLength(1);
        const std::string ch = control.SelText();

        // A value the control cannot report counts as unchanged.
        const bool colorChanged = Take(control.SelColor(), color);
        const bool sizeChanged = Take(wholePoints(control.SelFontSize()), size);
        if (colorChanged || sizeChanged) {
            out.append("</FONT><FONT SIZE=\"")
                .append(HtmlFontSize(size))
                .append("\" COLOR = \"")
                .append(HtmlColorOf(color, defaultColor))
                .append("\">");
        }
        if (Take(control.SelAlignment(), align))
            out.append("<P ALIGN=\"").append(HtmlAlign(align)).append("\">");
        if (control.SelLength() == 0 && !out.ends_with(CrLf)) out.append("<BR>").append(CrLf);
        if (Take(control.SelBold(), bold)) out.append(bold ? "<B>" : "</B>");
        if (Take(control.SelItalic(), italic)) out.append(italic ? "<I>" : "</I>");
        if (ch.size() == 1)
            out.push_back(ch[0]);
        else
            out.append(ch);
    }
    if (bold) out.append("</B>");
    if (italic) out.append("</I>");
    out.append("</FONT>");
    return out;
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
