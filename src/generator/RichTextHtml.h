// Rich text to HTML: a text object's RTF walked one character at a time through a rich-text
// control's selection, giving HTML font, paragraph, bold, italic and line-break tags; a picture
// object gives a centred picture tag. SiteExport's ObjectHtml, HtmlFontSize, HtmlAlign and
// HtmlColor are built on these functions. The HTML is UTF-8; the page writer encodes it.
#pragma once

#include "model/Object.h"
#include "richtext/RichTextControl.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace talvena {

// Loads the RTF into the control (emptied first) and walks it. Throws GenerationError::Overflow
// when the plain text holds 32,767 characters or more: positions are 16-bit numbers.
std::string RichTextToHtml(RichTextControl& control, std::string_view rtf,
                           const std::string& defaultColor);
// The same, added at the end of `html`: a page body is built in place.
void AppendRichTextHtml(std::string& html, RichTextControl& control, std::string_view rtf,
                        const std::string& defaultColor);

// HTML font size "1" to "7" of a size in whole points.
std::string_view HtmlFontSize(std::int16_t iSize);
// "LEFT", "RIGHT", "CENTER" for the control's alignments 0, 1, 2; "" for any other value.
std::string_view HtmlAlign(std::int16_t iAlign);
// "#RRGGBB" of a colour; black (0) takes the page's default colour.
std::string HtmlColorOf(std::int32_t lColor, const std::string& defaultColor);

// The HTML of one object of a page: "" for a blank Info, the centred picture tag, or the
// converted text. Leaves the control empty except after a text.
std::string ObjectToHtml(const classObject& oObject, RichTextControl& control,
                         const std::string& defaultColor);
// The same, added at the end of `html`.
void AppendObjectHtml(std::string& html, const classObject& oObject, RichTextControl& control,
                      const std::string& defaultColor);

} // namespace talvena
