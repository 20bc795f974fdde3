// The editor widget of text objects. What is pasted or dropped into it passes through the
// program's model of rich text first, so the editor shows exactly what will be stored: text,
// bold, italic, size, colour, font and alignment, without the pictures, tables and lists a web
// page or a word processor may bring along.
#pragma once

#include <QTextEdit>

namespace talvena {

class RichTextEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextEdit(QWidget* parent = nullptr) : QTextEdit(parent) {}

protected:
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace talvena
