/*
 * Scans a window for layout faults and returns one readable line per fault, or an empty list when
 * there are none. Only visible, named widgets that are not windows themselves are examined. Each
 * one is checked against the bounds of its named parent. Labels are checked for text that does not
 * fit, and radio buttons for captions wider than the button. Widgets that take input are collected
 * along the way, then compared pair by pair, in the window's coordinates, for overlap. Two fixed
 * exceptions apply: some containers may exceed their parent, and the page counter's arrows may
 * overlap its box.
 */
#include "LayoutCheck.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <set>

namespace talvena::test {
namespace {

// Our own controls: named as in the tables; Qt's parts of a control are not.
bool Named(const QWidget* widget) {
    const QString name = widget->objectName();
    // The qt_ prefix marks the inner parts Qt creates inside its own controls.
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

std::string Name(const QWidget* widget) {
    return widget->objectName().toStdString();
}

// Besides the listed control types, any widget that accepts focus counts as taking input. A plain
// QLabel with no focus does not count.
bool TakesInput(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
           qobject_cast<const QTreeWidget*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QToolBar*>(widget) ||
           widget->focusPolicy() != Qt::NoFocus;
}

// Pairs laid over each other on purpose: the page counter's arrows over the right end of its
// read-only box, whose text keeps clear of them.
bool OverlapMeant(const QWidget* a, const QWidget* b) {
    // A set makes the order of the pair irrelevant, so (a, b) and (b, a) are matched alike.
    const std::set<std::string> pair{Name(a), Name(b)};
    return pair == std::set<std::string>{"txtSiteTotalPages", "vsbSiteTotalPages"};
}

// The thumbnails' container is taller than the frame it scrolls in; the panels, which cover the
// whole window, are as wide as the window with its borders and so a little wider than the room
// inside them, where only their background picture reaches.
bool MayOverflow(const QWidget* widget) {
    return widget->objectName() == QLatin1String("picContainer") ||
           widget->objectName().startsWith(QLatin1String("picPanel("));
}

std::string TextFault(const QLabel* label) {
    const QString text = label->text();
    // A label with no text, or one showing a picture, has no text to measure.
    if (text.isEmpty() || !label->pixmap().isNull()) return {};
    const QFontMetrics metrics(label->font());
    const QRect box = label->contentsRect();
    if (label->wordWrap()) {
        // The wrapped text is laid out at the width of the box. For example, three lines of 15
        // pixels need 45 pixels of height, so in a box 40 pixels high the label is reported.
        const QRect needed = metrics.boundingRect(box, Qt::TextWordWrap | label->alignment(), text);
        if (needed.height() > box.height() || needed.width() > box.width())
            return Name(label) + ": its text needs " + std::to_string(needed.width()) + " x " +
                   std::to_string(needed.height()) + " pixels in a box of " +
                   std::to_string(box.width()) + " x " + std::to_string(box.height());
        return {};
    }
    const int width = metrics.horizontalAdvance(text);
    // An unwrapped label needs its whole text width and one line height inside the box.
    if (width > box.width() || metrics.height() > box.height())
        return Name(label) + ": its line needs " + std::to_string(width) + " x " +
               std::to_string(metrics.height()) + " pixels in a box of " +
               std::to_string(box.width()) + " x " + std::to_string(box.height());
    return {};
}

std::string CaptionFault(const QRadioButton* option) {
    QStyleOptionButton style;
    style.initFrom(option);
    // The room a caption needs is the indicator width plus the spacing plus the caption's own
    // width. For example, 13 + 4 + 120 = 137 pixels is reported for a button 130 pixels wide.
    const int indicator =
        option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &style, option) +
        option->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &style, option);
    QString caption = option->text();
    // The ampersands that mark a shortcut letter are not drawn, so they are not measured.
    caption.remove(QLatin1Char('&'));
    const int needed = indicator + option->fontMetrics().horizontalAdvance(caption);
    if (needed > option->width())
        return Name(option) + ": its caption needs " + std::to_string(needed) + " pixels of " +
               std::to_string(option->width());
    return {};
}

} // namespace

std::vector<std::string> LayoutFaults(const QWidget& window) {
    std::vector<std::string> faults;
    std::vector<const QWidget*> inputs;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!Named(widget) || !widget->isVisible() || widget->isWindow()) continue;
        const QWidget* parent = widget->parentWidget();
        // The parent's rect and the widget's geometry are both in the parent's coordinates. A
        // widget whose parent has no name is not checked.
        if (parent && Named(parent) && !MayOverflow(widget) &&
            !parent->rect().contains(widget->geometry()))
            faults.push_back(Name(widget) + " lies outside " + Name(parent));
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            if (std::string fault = TextFault(label); !fault.empty()) faults.push_back(fault);
        } else if (const auto* option = qobject_cast<const QRadioButton*>(widget)) {
            if (std::string fault = CaptionFault(option); !fault.empty()) faults.push_back(fault);
        }
        if (TakesInput(widget)) inputs.push_back(widget);
    }
    // The j > i loop visits each pair once, so n inputs give n(n-1)/2 comparisons.
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        for (std::size_t j = i + 1; j < inputs.size(); ++j) {
            const QWidget* a = inputs[i];
            const QWidget* b = inputs[j];
            // A widget nested inside another always lies within it, so such pairs are skipped
            // rather than reported.
            if (a->isAncestorOf(b) || b->isAncestorOf(a) || OverlapMeant(a, b)) continue;
            // Both rectangles are mapped into the window, so widgets with different parents are
            // compared in one frame.
            const QRect ra(a->mapTo(&window, QPoint(0, 0)), a->size());
            const QRect rb(b->mapTo(&window, QPoint(0, 0)), b->size());
            if (ra.intersects(rb)) faults.push_back(Name(a) + " and " + Name(b) + " overlap");
        }
    }
    return faults;
}

} // namespace talvena::test
