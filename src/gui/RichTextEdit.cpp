/*
 * Sends pasted and dropped data through the rich-text model before it enters the editor.
 */
#include "gui/RichTextEdit.h"

#include "gui/RichTextDocument.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

namespace talvena {

void RichTextEdit::insertFromMimeData(const QMimeData* source) {
    // Data with neither HTML nor plain text inserts nothing.
    if (!source || (!source->hasHtml() && !source->hasText())) return;
    QTextDocument scratch;
    // The scratch document shares the editor's default font, so properties the pasted data leaves
    // unset read as the editor's own.
    scratch.setDefaultFont(document()->defaultFont());
    if (source->hasHtml())
        scratch.setHtml(source->html());
    else
        scratch.setPlainText(source->text());
    const RichDocument pasted = ReadTextDocument(scratch);

    QTextCursor cursor = textCursor();
    // Removing the selection and inserting the pasted text form a single undo step.
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    InsertTextDocument(pasted, cursor);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

} // namespace talvena
