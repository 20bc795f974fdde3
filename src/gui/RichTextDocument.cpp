/*
 * Converts between QTextDocument and the RichDocument model, and maps positions between the two.
 * Reading walks blocks, then fragments, then characters, classifying each with KindOf. Kept
 * characters gather into runs of one format, line separators inside a block split the paragraph,
 * and markers and disallowed characters vanish. Writing rebuilds the Qt document paragraph by
 * paragraph, and insertion does the same at a cursor. ControlPosition and QtPosition repeat the
 * reading walk with Width, so a dropped character takes no control position and a break takes two.
 */
#include "gui/RichTextDocument.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace talvena {
namespace {

// U+2028 and U+2029 are the Unicode line and paragraph separators, which can occur inside a
// block's text.
bool IsLineBreak(char32_t c) {
    return c == 0x2028 || c == 0x2029;
}

// What a character of the Qt text becomes in the model: kept, a break, or nothing (Qt's
// object replacement and frame markers, controls the model does not hold).
enum class Kind { Keep, Break, Drop };
Kind KindOf(char32_t c) {
    if (IsLineBreak(c)) return Kind::Break;
    if (c == 0xFFFC || c == 0xFDD0 || c == 0xFDD1) return Kind::Drop;
    return RichTextAllows(c) ? Kind::Keep : Kind::Drop;
}

// Control characters taken by each kind: a kept character counts one, a break counts two (CR LF),
// and a dropped one counts none. A surrogate pair is one kept character and so counts one.
long Width(Kind kind) {
    return kind == Kind::Keep ? 1 : kind == Kind::Break ? 2 : 0;
}

// Only the horizontal bits decide. Centre wins over right, and justify or anything else reads as
// left.
int Alignment(Qt::Alignment alignment) {
    const Qt::Alignment h = alignment & Qt::AlignHorizontal_Mask;
    if (h & Qt::AlignHCenter) return rtfCenter;
    if (h & Qt::AlignRight) return rtfRight;
    return rtfLeft;
}

Qt::Alignment QtAlignment(int alignment) {
    switch (alignment) {
    case rtfCenter:
        return Qt::AlignHCenter;
    case rtfRight:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

} // namespace

// Each property the format sets wins, and an unset one falls back to `base`. Any weight from
// DemiBold up counts as bold. A pixel size converts at 96 pixels per inch, so 16 px gives 12
// points, and the size is then quantized.
RichFormat RichFormatOf(const QTextCharFormat& format, const QFont& base) {
    RichFormat rich;
    rich.bold = format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() >= QFont::DemiBold
                                                            : base.weight() >= QFont::DemiBold;
    rich.italic = format.hasProperty(QTextFormat::FontItalic) ? format.fontItalic() : base.italic();
    double points = base.pointSizeF();
    if (format.hasProperty(QTextFormat::FontPointSize))
        points = format.fontPointSize();
    else if (format.hasProperty(QTextFormat::FontPixelSize))
        points = format.intProperty(QTextFormat::FontPixelSize) * 72.0 / 96.0;
    rich.size = QuantizeFontSize(points);
    // Without a foreground brush, `rich.color` keeps RichFormat's default.
    const QBrush brush = format.foreground();
    if (brush.style() != Qt::NoBrush) {
        const QColor c = brush.color().toRgb();
        rich.color = std::int32_t(c.red() | (c.green() << 8) | (c.blue() << 16));
    }
    // A font the text names is kept as named, an empty name too (text inserted from RTF
    // without a font table), so that what is stored is what was shown.
    const QStringList families = format.property(QTextFormat::FontFamilies).toStringList();
    if (!families.isEmpty())
        rich.font = families.constFirst().toStdString();
    else if (format.hasProperty(QTextFormat::FontFamily))
        rich.font = format.stringProperty(QTextFormat::FontFamily).toStdString();
    else
        rich.font = base.family().toStdString();
    return rich;
}

QTextCharFormat CharFormatOf(const RichFormat& rich) {
    QTextCharFormat format;
    // Every property is set explicitly, so no run written from the model falls back to the
    // document's default font.
    format.setFontFamilies({QString::fromStdString(rich.font)});
    format.setFontPointSize(rich.size);
    format.setFontWeight(rich.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(rich.italic);
    format.setForeground(
        QColor(rich.color & 0xFF, (rich.color >> 8) & 0xFF, (rich.color >> 16) & 0xFF));
    return format;
}

RichDocument ReadTextDocument(const QTextDocument& document) {
    const QFont base = document.defaultFont();
    RichDocument rich;
    // Cleared so that the paragraphs are exactly the ones read from the blocks below.
    rich.paragraphs.clear();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        RichParagraph paragraph;
        paragraph.alignment = RichAlignment(Alignment(block.blockFormat().alignment()));
        // The block's char format stands as the paragraph mark's format, unless a line separator
        // inside the block ends the paragraph first.
        paragraph.endFormat = RichFormatOf(block.charFormat(), base);
        const RichAlignment alignment = paragraph.alignment;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            const RichFormat format = RichFormatOf(fragment.charFormat(), base);
            std::u32string text;
            // Pushes the characters gathered so far as one run in the fragment's format; empty
            // text adds no run. The moved-from string is cleared so it can be reused.
            auto flush = [&] {
                if (!text.empty()) paragraph.runs.push_back({std::move(text), format});
                text.clear();
            };
            for (char32_t c : fragment.text().toStdU32String()) {
                switch (KindOf(c)) {
                case Kind::Keep:
                    text += c;
                    break;
                case Kind::Break:
                    flush();
                    // A line separator ends the paragraph, whose mark takes the separator's
                    // format. The new paragraph inherits the block's alignment and, until the
                    // block ends, that same mark format. So "a", separator, "b" in one block gives
                    // two paragraphs, "a" and "b".
                    paragraph.endFormat = format;
                    rich.paragraphs.push_back(std::move(paragraph));
                    paragraph = RichParagraph{};
                    paragraph.alignment = alignment;
                    paragraph.endFormat = format;
                    break;
                case Kind::Drop:
                    break;
                }
            }
            flush();
        }
        rich.paragraphs.push_back(std::move(paragraph));
    }
    // Ensures the model is never left without a paragraph.
    if (rich.paragraphs.empty()) rich.paragraphs.emplace_back();
    rich.Normalize();
    return rich;
}

void WriteTextDocument(const RichDocument& rich, QTextDocument& document) {
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    bool first = true;
    for (const RichParagraph& paragraph : rich.paragraphs) {
        QTextBlockFormat blockFormat;
        blockFormat.setAlignment(QtAlignment(paragraph.alignment));
        const QTextCharFormat mark = CharFormatOf(paragraph.endFormat);
        // The first paragraph reuses the empty block that clear() leaves, giving it the alignment
        // and mark format. Each later paragraph opens a new block, so n paragraphs give n blocks.
        if (first) {
            cursor.setBlockFormat(blockFormat);
            cursor.setBlockCharFormat(mark);
            first = false;
        } else {
            cursor.insertBlock(blockFormat, mark);
        }
        for (const RichRun& run : paragraph.runs)
            cursor.insertText(QString::fromStdU32String(run.text), CharFormatOf(run.format));
    }
    cursor.endEditBlock();
}

void InsertTextDocument(const RichDocument& rich, QTextCursor& cursor) {
    bool first = true;
    for (const RichParagraph& paragraph : rich.paragraphs) {
        if (!first) {
            // A new block copies the block format at the cursor and changes only its alignment, so
            // other block properties carry on from the paragraph where the insert happens. The
            // first paragraph opens no block and keeps the alignment already there.
            QTextBlockFormat blockFormat = cursor.blockFormat();
            blockFormat.setAlignment(QtAlignment(paragraph.alignment));
            cursor.insertBlock(blockFormat, CharFormatOf(paragraph.endFormat));
        }
        first = false;
        for (const RichRun& run : paragraph.runs)
            cursor.insertText(QString::fromStdU32String(run.text), CharFormatOf(run.format));
    }
}

// Adds 2 for the break before each block after the first, and Width for each character, reading a
// surrogate pair as one character. It returns once the Qt position is reached. Example: with
// blocks "ab" and "c", Qt position 3 (before "c") gives 2 + 2 = 4.
long ControlPosition(const QTextDocument& document, int qtPosition) {
    long control = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin()) control += 2;
        const QString text = block.text();
        const int start = block.position();
        for (int i = 0; i < text.size(); ++i) {
            if (start + i >= qtPosition) return control;
            char32_t c = text[i].unicode();
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                c = QChar::surrogateToUcs4(text[i], text[i + 1]);
                ++i;
            }
            control += Width(KindOf(c));
        }
        // A Qt position at the end of a block's text, or on the separator after it, maps to the
        // point before the break.
        if (qtPosition <= start + text.size()) return control;
    }
    return control;
}

// Returns the first Qt position whose control position reaches `controlPosition`. A control
// position on either the CR or the LF of a break maps to the end of the block before it. Example:
// with blocks "ab" and "c", control 3 gives Qt 2, and control 4 gives Qt 3.
int QtPosition(const QTextDocument& document, long controlPosition) {
    long control = 0;
    int qt = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin()) {
            // Either position of a break, CR or LF, stands before the Qt separator.
            if (controlPosition < control + 2) return qt;
            control += 2;
        }
        const QString text = block.text();
        qt = block.position();
        for (int i = 0; i < text.size(); ++i) {
            if (control >= controlPosition) return qt + i;
            char32_t c = text[i].unicode();
            int units = 1;
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                c = QChar::surrogateToUcs4(text[i], text[i + 1]);
                units = 2;
            }
            const long width = Width(KindOf(c));
            // A line separator inside a block counts two, and a control position on either half of
            // it lands before the separator.
            if (width == 2 && controlPosition < control + 2) return qt + i;
            control += width;
            // Skips the low surrogate, so a pair advances one control position but two Qt
            // positions.
            i += units - 1;
        }
        qt = block.position() + text.size();
        if (control >= controlPosition) return qt;
    }
    // A control position past the end maps to the end of the last block.
    return qt;
}

} // namespace talvena
