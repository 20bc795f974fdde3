/*
 * A small Qt widget drawn as two stacked bevel buttons with arrows, holding an integer kept within
 * a range. A mouse press on either half, or the Up and Down keys, steps the value by one through
 * setValue. setValue repaints, tells accessibility clients and emits valueChanged only when the
 * clamped value really moves. m_pressed remembers which half is held, so paintEvent draws that
 * half sunken until the release. An accessibility factory, installed on first construction, shows
 * the widget to screen readers as a spin box whose value is read and written through the same
 * setValue.
 */
#include "gui/UpDownArrows.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOption>
#include <QStylePainter>
#include <algorithm>

namespace talvena {
namespace {

// What a screen reader finds: a counter (a spin button) with its value, which the arrow keys
// change as the arrows do.
class UpDownArrowsAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit UpDownArrowsAccessible(UpDownArrows* arrows)
        : QAccessibleWidget(arrows, QAccessible::SpinBox) {}

    // Hands out the value interface this class also implements, so assistive tools can read and
    // set the number; every other interface comes from the widget base.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QVariant currentValue() const override { return Arrows()->value(); }
    // Goes through setValue, so a value set by a screen reader is clamped and emits valueChanged
    // like a click.
    void setCurrentValue(const QVariant& value) override { Arrows()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return Arrows()->maximum(); }
    QVariant minimumValue() const override { return Arrows()->minimum(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    UpDownArrows* Arrows() const { return static_cast<UpDownArrows*>(widget()); }
};

// Qt asks each installed factory for an interface; nullptr for any other class lets Qt fall back
// to its own.
QAccessibleInterface* UpDownArrowsFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(UpDownArrows::staticMetaObject.className()) &&
        object->isWidgetType())
        return new UpDownArrowsAccessible(static_cast<UpDownArrows*>(object));
    return nullptr;
}

} // namespace

UpDownArrows::UpDownArrows(QWidget* parent) : QWidget(parent) {
    // The comma expression makes the static's initializer install the factory exactly once, on the
    // first construction.
    static const bool accessible = (QAccessible::installFactory(UpDownArrowsFactory), true);
    Q_UNUSED(accessible);
    // Tab focus only, so clicking the arrows does not take focus from the control being edited.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
}

void UpDownArrows::setRange(int minimum, int maximum) {
    // Swapped bounds are accepted: setRange(10, 2) gives 2..10.
    m_minimum = std::min(minimum, maximum);
    m_maximum = std::max(minimum, maximum);
    // Re-clamps the current value into the new range, emitting valueChanged if it had to move.
    setValue(m_value);
}

void UpDownArrows::setValue(int value) {
    value = std::clamp(value, m_minimum, m_maximum);
    // At the maximum, pressing up clamps back to the same value and nothing is repainted or
    // emitted.
    if (value == m_value) return;
    m_value = value;
    update();
    QAccessibleValueChangeEvent changed(this, m_value);
    QAccessible::updateAccessibility(&changed);
    emit valueChanged(m_value);
}

QSize UpDownArrows::sizeHint() const {
    return {15, 16};
}

QRect UpDownArrows::Half(bool up) const {
    // An odd height gives the extra row to the lower half: height 17 yields 8 rows up, 9 down.
    const int h = height() / 2;
    return up ? QRect(0, 0, width(), h) : QRect(0, h, width(), height() - h);
}

void UpDownArrows::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    for (bool up : {true, false}) {
        QStyleOptionButton bevel;
        bevel.initFrom(this);
        bevel.rect = Half(up);
        // m_pressed is 1 while the upper half is held and -1 for the lower.
        if (m_pressed == (up ? 1 : -1))
            bevel.state |= QStyle::State_Sunken;
        else
            bevel.state |= QStyle::State_Raised;
        painter.drawPrimitive(QStyle::PE_PanelButtonBevel, bevel);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = Half(up).adjusted(3, 2, -3, -2);
        painter.drawPrimitive(up ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
                              arrow);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void UpDownArrows::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // Points outside the upper half count as the down arrow; the sign stored here is also the step
    // added next.
    m_pressed = Half(true).contains(event->position().toPoint()) ? 1 : -1;
    update();
    // The value changes on the press itself, once per press.
    setValue(m_value + m_pressed);
}

void UpDownArrows::mouseReleaseEvent(QMouseEvent* event) {
    // Cleared for any button's release, so the sunken half always comes back up.
    m_pressed = 0;
    update();
    QWidget::mouseReleaseEvent(event);
}

void UpDownArrows::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
        setValue(m_value + 1);
        break;
    case Qt::Key_Down:
        setValue(m_value - 1);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace talvena
