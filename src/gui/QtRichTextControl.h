// The rich-text control of the object editor (rchText): a QTextEdit behind the control
// interface of the rich-text subsystem. The QTextEdit holds the text and the selection the user
// works on; every read goes through the program's own model of the content (a RichTextBox
// rebuilt after each change), so the editor reports positions, mixed formats and RTF exactly as
// the headless control does, and what it stores is the RTF writer's.
#pragma once

#include "richtext/RichTextBox.h"
#include "richtext/RichTextControl.h"

#include <QObject>
#include <functional>
#include <optional>

class QTextCharFormat;
class QTextEdit;

namespace talvena {

class QtRichTextControl final : public QObject, public RichTextControl {
    Q_OBJECT
public:
    explicit QtRichTextControl(QTextEdit* edit);

    QTextEdit* Editor() const { return m_edit; }

    std::string Text() const override;
    long TextLength() const override;
    void SetText(std::string_view text) override;
    std::string TextRTF() const override;
    void SetTextRTF(std::string_view rtf) override;
    std::string SelRTF() const override;
    void SetSelRTF(std::string_view rtf) override;

    long SelStart() const override;
    void SetSelStart(long start) override;
    long SelLength() const override;
    void SetSelLength(long length) override;
    std::string SelText() const override;

    std::optional<bool> SelBold() const override;
    void SetSelBold(bool on) override;
    std::optional<bool> SelItalic() const override;
    void SetSelItalic(bool on) override;
    std::optional<double> SelFontSize() const override;
    void SetSelFontSize(double points) override;
    std::optional<std::int32_t> SelColor() const override;
    void SetSelColor(std::int32_t color) override;
    std::optional<int> SelAlignment() const override;
    void SetSelAlignment(int alignment) override;

    // Gives each piece of the selection whose size `step` maps to a value that size, leaving the
    // others as they are: the size buttons on a selection of mixed sizes. False when no piece
    // changed (also for an empty selection).
    bool StepSelFontSizes(const std::function<std::optional<double>(double)>& step);

    // Raised whenever the selection or the caret moves (SelChange).
    std::function<void()> SelChange;

private:
    // The model of the content with the editor's selection.
    RichTextBox& Model() const;
    // The format at the caret when nothing is selected (what typing would get).
    RichFormat CaretFormat() const;
    void Replace(const RichDocument& document);
    void MergeCharFormat(const QTextCharFormat& change);
    void RaiseSelChange();

    // The selection as the interface set it. Half a paragraph break (its CR alone) cannot be
    // selected in Qt, so the interface's values stand for as long as the user leaves the
    // editor's cursor where they put it.
    struct SetSelection {
        long start, length;
        int anchor, position;
    };
    // The selection in control positions: as set, or else from the editor's cursor.
    std::pair<long, long> Selection() const;
    void Select(long start, long length);

    QTextEdit* m_edit;
    mutable std::optional<RichTextBox> m_model; // rebuilt after a change of the content
    std::optional<SetSelection> m_set;
};

} // namespace talvena
