// Reads RTF into the rich-text model: the output of the Windows rich-edit control, of word
// processors (style sheets, pictures, fields, document information are skipped) and of our own
// writer. It never fails: damaged input (unbalanced braces, truncation, binary junk, absurd
// numbers, deep nesting) loads whatever text and formats it can, in time and memory linear in
// the input; text that is not RTF at all loads as plain text.
#pragma once

#include "richtext/RichText.h"

#include <string_view>
#include <vector>

namespace talvena {

// True when the text, after leading blanks and line breaks, starts with "{\rtf".
bool LooksLikeRtf(std::string_view text);

// The input is the in-memory (UTF-8) text of the document; bytes that are not valid UTF-8 are
// taken as windows-1252, as are the \'hh escapes. A final paragraph break just before the end
// of the document ends the last paragraph rather than opening an empty one. A line break
// (\line) becomes a paragraph break, the model having no breaks inside a paragraph.
RichDocument ReadRtf(std::string_view rtf);
// The same, with the paragraphs taken from `spare` where it has some: emptied paragraphs of a
// document no longer needed, whose room is used again. A control that loads one text after
// another so keeps its memory. What the document does not need stays in `spare`.
RichDocument ReadRtf(std::string_view rtf, std::vector<RichParagraph>& spare);

} // namespace talvena
