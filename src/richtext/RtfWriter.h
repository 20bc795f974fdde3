// Writes the rich-text model as RTF that our reader, word processors and converters read back
// with the same text and formats. The output is plain ASCII: letters of windows-1252 are written
// as \'hh, every other character as \uN\'3f (a surrogate pair beyond U+FFFF). Every paragraph,
// the last one included, ends with \par, so reading the output back gives the same document,
// and writing that gives the same bytes, however many times.
#pragma once

#include "richtext/RichText.h"

#include <string>

namespace talvena {

std::string WriteRtf(const RichDocument& document);

} // namespace talvena
