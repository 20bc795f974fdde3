/*
 * Adapts a QTextEdit to the RichTextBox interface. Reads go through a cached RichTextBox model
 * built from the editor's document and dropped on any content change, with its selection refreshed
 * from the cursor on each call. Writes either merge formats straight into the editor or rebuild
 * the document through Replace. Positions pass between the control's counting and Qt's through
 * ControlPosition and QtPosition, and the last selection set by Select reads back as given while
 * the cursor stays there.
 */
#include "gui/QtRichTextControl.h"

#include "gui/RichTextDocument.h"
#include "richtext/RtfReader.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <vector>

namespace talvena {

QtRichTextControl::QtRichTextControl(QTextEdit* edit) : QObject(edit), m_edit(edit) {
    // Any edit drops both the model and the remembered selection, since the positions may have
    // moved.
    connect(m_edit->document(), &QTextDocument::contentsChanged, this, [this] {
        m_model.reset();
        m_set.reset();
    });
    connect(m_edit, &QTextEdit::cursorPositionChanged, this, &QtRichTextControl::RaiseSelChange);
    connect(m_edit, &QTextEdit::selectionChanged, this, &QtRichTextControl::RaiseSelChange);
}

void QtRichTextControl::RaiseSelChange() {
    if (SelChange) SelChange();
}

std::pair<long, long> QtRichTextControl::Selection() const {
    const QTextCursor cursor = m_edit->textCursor();
    // While the cursor still sits where Select put it, the requested start and length come back
    // unchanged instead of being mapped back from Qt's positions.
    if (m_set && m_set->anchor == cursor.anchor() && m_set->position == cursor.position())
        return {m_set->start, m_set->length};
    const QTextDocument& doc = *m_edit->document();
    const long start = ControlPosition(doc, cursor.selectionStart());
    return {start, ControlPosition(doc, cursor.selectionEnd()) - start};
}

void QtRichTextControl::Select(long start, long length) {
    const QTextDocument& doc = *m_edit->document();
    QTextCursor cursor = m_edit->textCursor();
    cursor.setPosition(QtPosition(doc, start));
    cursor.setPosition(QtPosition(doc, start + length), QTextCursor::KeepAnchor);
    // Stored before setTextCursor, whose selection signals reach SelChange handlers that may
    // already read Selection.
    m_set = SetSelection{start, length, cursor.anchor(), cursor.position()};
    m_edit->setTextCursor(cursor);
}

RichTextBox& QtRichTextControl::Model() const {
    // Built at most once per content change; the lambda in the constructor clears it.
    if (!m_model) {
        m_model.emplace();
        m_model->SetDocument(ReadTextDocument(*m_edit->document()));
    }
    // Cursor moves do not clear the cache, so the selection is copied in on every call.
    const auto [start, length] = Selection();
    m_model->SetSelStart(start);
    m_model->SetSelLength(length);
    return *m_model;
}

RichFormat QtRichTextControl::CaretFormat() const {
    return RichFormatOf(m_edit->textCursor().charFormat(), m_edit->document()->defaultFont());
}

void QtRichTextControl::Replace(const RichDocument& document) {
    WriteTextDocument(document, *m_edit->document());
    m_model.reset();
}

std::string QtRichTextControl::Text() const {
    return Model().Text();
}

long QtRichTextControl::TextLength() const {
    return Model().TextLength();
}

void QtRichTextControl::SetText(std::string_view text) {
    Replace(RichDocument::FromPlainText(text));
    SetSelStart(0);
}

std::string QtRichTextControl::TextRTF() const {
    return Model().TextRTF();
}

void QtRichTextControl::SetTextRTF(std::string_view rtf) {
    Replace(ReadRtf(rtf));
    SetSelStart(0);
}

std::string QtRichTextControl::SelRTF() const {
    return Model().SelRTF();
}

void QtRichTextControl::SetSelRTF(std::string_view rtf) {
    RichTextBox& model = Model();
    model.SetSelRTF(rtf);
    const long start = model.SelStart(), length = model.SelLength();
    // Copied out before Replace, which resets the model that holds it.
    const RichDocument document = model.Document();
    Replace(document);
    // The model's selection after SetSelRTF is put back on the new document, start first, because
    // SetSelStart clears the length.
    SetSelStart(start);
    SetSelLength(length);
}

long QtRichTextControl::SelStart() const {
    return Model().SelStart();
}

void QtRichTextControl::SetSelStart(long start) {
    // Clamped to 0..Length: a start of 50 in a text 20 long puts the caret at 20.
    Select(std::clamp(start, 0L, Model().Length()), 0);
}

long QtRichTextControl::SelLength() const {
    return Model().SelLength();
}

void QtRichTextControl::SetSelLength(long length) {
    Select(SelStart(), std::max(0L, length));
}

std::string QtRichTextControl::SelText() const {
    return Model().SelText();
}

std::optional<bool> QtRichTextControl::SelBold() const {
    // With no selection, the format at the caret (the one for what is typed next) answers; with a
    // selection, the model reads the selected text.
    if (!m_edit->textCursor().hasSelection()) return CaretFormat().bold;
    return Model().SelBold();
}

std::optional<bool> QtRichTextControl::SelItalic() const {
    if (!m_edit->textCursor().hasSelection()) return CaretFormat().italic;
    return Model().SelItalic();
}

std::optional<double> QtRichTextControl::SelFontSize() const {
    if (!m_edit->textCursor().hasSelection()) return CaretFormat().size;
    return Model().SelFontSize();
}

std::optional<std::int32_t> QtRichTextControl::SelColor() const {
    if (!m_edit->textCursor().hasSelection()) return CaretFormat().color;
    return Model().SelColor();
}

std::optional<int> QtRichTextControl::SelAlignment() const {
    // Alignment belongs to paragraphs, so the model answers even with no selection.
    return Model().SelAlignment();
}

void QtRichTextControl::MergeCharFormat(const QTextCharFormat& change) {
    QTextCursor cursor = m_edit->textCursor();
    if (cursor.hasSelection()) {
        cursor.mergeCharFormat(change);
    } else {
        // At an insertion point the format is for what is typed next; the mark of an empty
        // paragraph keeps it too, so that it survives a store and a reload.
        if (cursor.block().length() == 1) cursor.mergeBlockCharFormat(change);
        m_edit->mergeCurrentCharFormat(change);
    }
}

void QtRichTextControl::SetSelBold(bool on) {
    QTextCharFormat change;
    change.setFontWeight(on ? QFont::Bold : QFont::Normal);
    MergeCharFormat(change);
}

void QtRichTextControl::SetSelItalic(bool on) {
    QTextCharFormat change;
    change.setFontItalic(on);
    MergeCharFormat(change);
}

void QtRichTextControl::SetSelFontSize(double points) {
    QTextCharFormat change;
    change.setFontPointSize(QuantizeFontSize(points));
    MergeCharFormat(change);
}

void QtRichTextControl::SetSelColor(std::int32_t color) {
    QTextCharFormat change;
    // The colour is packed with red in the lowest byte and blue in the third, so 0x0000FF is red.
    change.setForeground(QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    MergeCharFormat(change);
}

bool QtRichTextControl::StepSelFontSizes(const std::function<std::optional<double>(double)>& step) {
    const QTextCursor selection = m_edit->textCursor();
    if (!selection.hasSelection()) return false;
    QTextDocument& doc = *m_edit->document();
    const int from = selection.selectionStart(), to = selection.selectionEnd();
    struct Piece {
        int start, end;
        double size;
    };
    std::vector<Piece> pieces;
    // Pieces are gathered first and changed afterwards, so the formatting does not split the
    // fragments while they are walked.
    for (QTextBlock block = doc.findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Each fragment is clipped to the selection, so a fragment crossing either end changes
            // only inside it.
            const int start = std::max(from, fragment.position());
            const int end = std::min(to, fragment.position() + fragment.length());
            if (start >= end) continue;
            const double size = RichFormatOf(fragment.charFormat(), doc.defaultFont()).size;
            // A step that gives no size, or the same size, leaves the piece out; a new size is
            // quantized before it is stored.
            if (const auto stepped = step(size); stepped && *stepped != size)
                pieces.push_back({start, end, QuantizeFontSize(*stepped)});
        }
    }
    if (pieces.empty()) return false;
    QTextCursor edit(&doc);
    // One edit block, so a single undo restores all the sizes.
    edit.beginEditBlock();
    for (const Piece& piece : pieces) {
        edit.setPosition(piece.start);
        edit.setPosition(piece.end, QTextCursor::KeepAnchor);
        QTextCharFormat change;
        change.setFontPointSize(piece.size);
        edit.mergeCharFormat(change);
    }
    edit.endEditBlock();
    return true;
}

void QtRichTextControl::SetSelAlignment(int alignment) {
    QTextBlockFormat change;
    // Any value other than rtfCenter or rtfRight aligns left.
    change.setAlignment(alignment == rtfCenter  ? Qt::AlignHCenter
                        : alignment == rtfRight ? Qt::AlignRight
                                                : Qt::AlignLeft);
    // This applies to every paragraph the selection touches, or to the caret's paragraph.
    m_edit->textCursor().mergeBlockFormat(change);
}

} // namespace talvena
