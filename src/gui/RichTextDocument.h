// Moves rich text between the program's model (RichDocument) and Qt's QTextDocument, which the
// editor of text objects shows. Only what the model holds passes: text, bold, italic, size,
// colour, font name and the paragraph alignment; a line break inside a Qt paragraph becomes a
// paragraph break, as the RTF reader makes of one, and embedded objects are dropped.
//
// Positions: the rich-text control counts each paragraph break as the two characters CR LF and
// every character as one, where Qt counts a break as one and a character beyond the BMP as two.
// The two mappings below follow the same walk as the conversion, so a position maps to the
// same character of the model.
#pragma once

#include "richtext/RichText.h"

#include <QFont>
#include <QTextCharFormat>

class QTextCursor;
class QTextDocument;

namespace talvena {

// The model of a Qt document; a format property the Qt text does not set comes from `base`
// (the document's default font).
RichDocument ReadTextDocument(const QTextDocument& document);
// Replaces the content of the Qt document with the model's.
void WriteTextDocument(const RichDocument& rich, QTextDocument& document);
// Inserts the model's text at the cursor: its first paragraph joins the paragraph there, the
// others follow with their own alignment.
void InsertTextDocument(const RichDocument& rich, QTextCursor& cursor);

RichFormat RichFormatOf(const QTextCharFormat& format, const QFont& base);
QTextCharFormat CharFormatOf(const RichFormat& format);

long ControlPosition(const QTextDocument& document, int qtPosition);
int QtPosition(const QTextDocument& document, long controlPosition);

} // namespace talvena
