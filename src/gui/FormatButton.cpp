#include "gui/FormatButton.h"

#include <QEvent>
#include <QPainter>

namespace talvena {
namespace {

const QColor kLight(255, 255, 255);
const QColor kShadow(128, 128, 128);
const QColor kTint(196, 216, 242);
const QColor kMixedDots(120, 150, 196);

// A one-pixel bevel: raised shows light above and left, sunken the other way round.
void Bevel(QPainter& painter, const QRect& r, bool sunken) {
    const QColor& topLeft = sunken ? kShadow : kLight;
    const QColor& bottomRight = sunken ? kLight : kShadow;
    painter.setPen(topLeft);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

} // namespace

FormatButton::FormatButton(QWidget* parent) : QToolButton(parent) {
    setFocusPolicy(Qt::NoFocus);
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
            // Half the tint of a pressed button, in dots.
            painter.fillRect(face, kLight);
            painter.fillRect(face, QBrush(kMixedDots, Qt::Dense5Pattern));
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
}

} // namespace talvena
