/*
 * Creates labels, text boxes and buttons from twip coordinates and ties labels to controls for
 * keyboard and screen-reader use.
 */
#include "gui/Controls.h"

#include "gui/Fonts.h"
#include "gui/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace talvena {

QLabel* NewLabel(QWidget* parent, const QString& name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    MoveTwips(label, left, top);
    // Sized after the move, so the label's size follows its text.
    label->adjustSize();
    return label;
}

QLabel* NewLabel(QWidget* parent, const QString& name, const QString& text, int left, int top,
                 int width, int height) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    // With a fixed width, the text breaks into lines instead of being cut off.
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(label, left, top, width, height);
    return label;
}

QLabel* NewHeading(QWidget* parent, const QString& name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(ArialFont(24));
    MoveTwips(label, left, top);
    label->adjustSize();
    return label;
}

QLineEdit* NewTextBox(QWidget* parent, const QString& name, int left, int top, int width,
                      int height) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    PlaceTwips(box, left, top, width, height);
    return box;
}

QPushButton* NewButton(QWidget* parent, const QString& name, const QString& caption, int left,
                       int top, int width, int height) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Without this, a focused button in a dialog would be pressed by Enter.
    button->setAutoDefault(false);
    PlaceTwips(button, left, top, width, height);
    return button;
}

void PlaceInside(QFrame* box, QWidget* control, int left, int top, int width, int height) {
    // The frame width moves the control off the border. With a frame width of 2, left and top 0
    // land at pixel (2, 2).
    const QPoint inside(box->frameWidth(), box->frameWidth());
    // Both sizes must be positive: a 0 in either one keeps the control's current size and only
    // moves it.
    if (width > 0 && height > 0)
        control->setGeometry(TwipsRect(left, top, width, height).translated(inside));
    else
        control->move(QPoint(TwipsToPixels(left), TwipsToPixels(top)) + inside);
}

void NameAfter(QLabel* label, QWidget* control) {
    label->setBuddy(control);
    QString name = label->text();
    // An underlined letter is a key, not part of what is read.
    name.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    control->setAccessibleName(name.trimmed());
}

} // namespace talvena
