/*
 * SelectAllText selects the whole text of the entry widget it is given: a line edit, a rich or
 * plain text editor, or the line edit inside a spin box or an editable combo box. A widget that
 * holds no text and a null pointer are both accepted without effect.
 */
#include "gui/SelectAllText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace talvena {
namespace {

TEST(SelectAllText, SelectsEveryKindOfTextEntry) {
    QLineEdit line(QStringLiteral("Anna Rossi"));
    // The caret sits mid-text, so a full selection cannot come from the starting state.
    line.setCursorPosition(2);
    SelectAllText(&line);
    EXPECT_EQ(line.selectedText(), QStringLiteral("Anna Rossi"));

    QTextEdit rich;
    rich.setPlainText(QStringLiteral("uno\ndue"));
    SelectAllText(&rich);
    // QTextCursor reports a paragraph break as U+2029, so "uno\ndue" reads back with that
    // separator.
    EXPECT_EQ(rich.textCursor().selectedText(), QStringLiteral("uno\u2029due"));

    QPlainTextEdit plain(QStringLiteral("testo"));
    SelectAllText(&plain);
    EXPECT_EQ(plain.textCursor().selectedText(), QStringLiteral("testo"));

    QSpinBox spin;
    spin.setValue(7);
    SelectAllText(&spin);
    // The spin box's text lives in its inner QLineEdit, so the selection is read there.
    EXPECT_EQ(spin.findChild<QLineEdit*>()->selectedText(), QStringLiteral("7"));

    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText(QStringLiteral("ftp.esempio.it"));
    SelectAllText(&combo);
    EXPECT_EQ(combo.lineEdit()->selectedText(), QStringLiteral("ftp.esempio.it"));

    QWidget other;
    SelectAllText(&other); // nothing to select, nothing happens
    SelectAllText(nullptr);
}

} // namespace
} // namespace talvena
