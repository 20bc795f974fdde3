#include "gui/PictureOption.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPen>

namespace talvena {

PictureOption::PictureOption(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setAutoExclusive(true);
    // A click chooses without taking the focus from where the person types; Tab reaches the
    // chosen option only.
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::toggled, this,
            [this](bool on) { setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus); });
}

void PictureOption::SetPicture(const QPixmap& picture) {
    m_picture = picture;
    update();
}

void PictureOption::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!m_picture.isNull()) painter.drawPixmap(rect(), m_picture);
    if (hasFocus()) {
        // Inside whatever frame marks the choice around the picture, and plain to see over
        // it: the style's own focus mark is too faint on a picture.
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(6, 6, -7, -7));
    }
}

void PictureOption::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Not the option buttons' own move to the nearest neighbour on screen.
        event->ignore();
        return;
    default:
        QAbstractButton::keyPressEvent(event);
    }
}

} // namespace talvena
