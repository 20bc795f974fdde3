#include "generator/GenerationError.h"
#include "generator/RichTextHtml.h"
#include "model/Site.h"
#include "richtext/RichTextBox.h"
#include "util/CodePage.h"
#include "util/Strings.h"

namespace talvena {
namespace {

constexpr long kMaxWalkLength = 32767; // the walk counts positions in 16 bits

// The control's size rounded to whole points, halves to the even neighbour; none when it
// reports none.
std::optional<std::int16_t> WholePoints(const std::optional<double>& size) {
    std::int16_t points = 0;
    if (!size || !ToInt16(*size, points)) return std::nullopt;
    return points;
}

} // namespace

std::string HtmlFontSize(std::int16_t iSize) {
    if (iSize <= 9) return "1";
    if (iSize == 10) return "2";
    if (iSize <= 12) return "3";
    if (iSize <= 15) return "4";
    if (iSize <= 20) return "5";
    if (iSize <= 28) return "6";
    return "7";
}

std::string HtmlAlign(std::int16_t iAlign) {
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

    control.SetSelStart(0);
    control.SetSelLength(1);
    std::int16_t size = WholePoints(control.SelFontSize()).value_or(10);
    std::int32_t color = control.SelColor().value_or(0);
    std::int16_t align = static_cast<std::int16_t>(control.SelAlignment().value_or(rtfLeft));
    bool bold = false;
    bool italic = false;

    std::string out = "<FONT SIZE=\"" + HtmlFontSize(size) + "\" COLOR=\"" +
                      HtmlColorOf(color, defaultColor) + "\">" + CrLf +
                      "<P ALIGN=" + HtmlAlign(align) + ">" + CrLf;

    const long n = static_cast<long>(CharCount(control.Text()));
    if (n >= kMaxWalkLength) throw GenerationError::Overflow();

    for (long i = 0; i <= n; ++i) {
        control.SetSelStart(i);
        control.SetSelLength(1);
        const std::string ch = control.SelText();

        // A value the control cannot report counts as unchanged.
        const auto selColor = control.SelColor();
        const auto selSize = WholePoints(control.SelFontSize());
        if ((selColor && *selColor != color) || (selSize && *selSize != size)) {
            if (selColor) color = *selColor;
            if (selSize) size = *selSize;
            out += "</FONT><FONT SIZE=\"" + HtmlFontSize(size) + "\" COLOR = \"" +
                   HtmlColorOf(color, defaultColor) + "\">";
        }
        const auto selAlign = control.SelAlignment();
        if (selAlign && *selAlign != align) {
            align = static_cast<std::int16_t>(*selAlign);
            out += "<P ALIGN=\"" + HtmlAlign(align) + "\">";
        }
        if (control.SelLength() == 0 && !out.ends_with(CrLf)) out.append("<BR>").append(CrLf);
        const auto selBold = control.SelBold();
        if (selBold && *selBold != bold) {
            bold = !bold;
            out += bold ? "<B>" : "</B>";
        }
        const auto selItalic = control.SelItalic();
        if (selItalic && *selItalic != italic) {
            italic = !italic;
            out += italic ? "<I>" : "</I>";
        }
        out += ch;
    }
    if (bold) out += "</B>";
    if (italic) out += "</I>";
    out += "</FONT>";
    return out;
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
    return talvena::HtmlFontSize(iSize);
}

std::string classSite::HtmlAlign(std::int16_t iAlign) const {
    return talvena::HtmlAlign(iAlign);
}

std::string classSite::HtmlColor(std::int32_t lColor) const {
    return HtmlColorOf(lColor, m_defaultColor);
}

} // namespace talvena
