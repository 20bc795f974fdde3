/*
 * Paints a shape's border as four filled strips inside the widget's rectangle. Mouse events and
 * focus pass through it to the controls below.
 */
#include "gui/ShapeFrame.h"

#include <QPainter>
#include <algorithm>

namespace talvena {

ShapeFrame::ShapeFrame(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void ShapeFrame::SetBorderColor(const QColor& color) {
    m_color = color;
    update();
}

void ShapeFrame::SetBorderWidth(int pixels) {
    // A width under one pixel is raised to one.
    m_width = std::max(1, pixels);
    update();
}

void ShapeFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The border lies inside the rectangle, as a shape's inside-solid border does.
    const int w = std::min({m_width, width() / 2, height() / 2});
    if (w <= 0) return;
    const QRect r = rect();
    painter.fillRect(QRect(r.left(), r.top(), r.width(), w), m_color);
    painter.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), m_color);
    painter.fillRect(QRect(r.left(), r.top(), w, r.height()), m_color);
    painter.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), m_color);
}

} // namespace talvena
