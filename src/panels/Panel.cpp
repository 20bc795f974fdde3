#include "panels/Panel.h"

#include "gui/Twips.h"

#include <QPainter>

namespace talvena {

Panel::Panel(int index, QWidget* parent) : QWidget(parent), m_index(index) {
    setObjectName(QStringLiteral("picPanel(%1)").arg(index));
    PlaceTwips(this, 0, 0, 9515, 6075);
    setAutoFillBackground(true);
    hide();
}

void Panel::SetPicture(const QPixmap& picture) {
    m_picture = picture;
    update();
}

void Panel::paintEvent(QPaintEvent*) {
    if (m_picture.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

void SetBackground(QWidget* control, const QColor& color) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Base, color);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

QColor LightGrey() {
    return QColor(0xE0, 0xE0, 0xE0);
}

} // namespace talvena
