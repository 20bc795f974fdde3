#include "gui/FormatButton.h"

#include <QEvent>
#include <QPainter>

namespace talvena {
namespace {

// The toolbar's face is white: both edges of a bevel are drawn darker than it.
const QColor kDarkEdge(112, 112, 112);
const QColor kLightEdge(176, 176, 176);
const QColor kTint(190, 212, 242);
const QColor kPaleTint(228, 237, 250);
const QColor kDots(96, 128, 184);

// A one-pixel bevel: sunken is dark above and left, raised the other way round.
void Bevel(QPainter& painter, const QRect& r, bool sunken) {
    painter.setPen(sunken ? kDarkEdge : kLightEdge);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(sunken ? kLightEdge : kDarkEdge);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

} // namespace

FormatButton::FormatButton(QWidget* parent) : QToolButton(parent) {
    // Reached with Tab (Space presses it), never taken by a click: the editor keeps the focus
    // and its selection while the mouse formats it.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
}

void FormatButton::SetMixed(bool mixed) {
    if (m_mixed == mixed) return;
    m_mixed = mixed;
    update();
}

bool FormatButton::event(QEvent* event) {
    // The raised look under the mouse of a flat button.
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) update();
    return QToolButton::event(event);
}

void FormatButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect face = rect().adjusted(0, 0, -1, -1);
    const bool sunken = isDown() || isChecked() || m_mixed;
    if (sunken) {
        if (isDown() || isChecked()) {
            painter.fillRect(face, kTint);
        } else {
            // Between up and pressed: a pale tint strewn with dots.
            painter.fillRect(face, kPaleTint);
            painter.fillRect(face, QBrush(kDots, Qt::Dense6Pattern));
        }
        Bevel(painter, face, true);
    } else if (!autoRaise() || (isEnabled() && underMouse())) {
        Bevel(painter, face, false);
    }

    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const QPixmap picture = icon().pixmap(iconSize(), devicePixelRatioF(), mode);
    const QSize size = picture.deviceIndependentSize().toSize();
    QPoint at((width() - size.width()) / 2, (height() - size.height()) / 2);
    if (sunken) at += QPoint(1, 1);
    painter.drawPixmap(at, picture);

    if (hasFocus()) {
        painter.setPen(QPen(kDarkEdge, 1, Qt::DotLine));
        painter.drawRect(face.adjusted(2, 2, -2, -2));
    }
}

} // namespace talvena
