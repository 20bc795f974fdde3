#include "panels/Panel.h"

#include "gui/Twips.h"
#include "util/Interaction.h"

#include <QPainter>
#include <QPointer>

namespace talvena {

Panel::Panel(int index, QWidget* parent, WizardState& state, PanelFrame frame)
    : QWidget(parent), m_index(index), m_state(state), m_frame(std::move(frame)) {
    setObjectName(QStringLiteral("picPanel(%1)").arg(index));
    PlaceTwips(this, 0, 0, 9515, 6075);
    setAutoFillBackground(true);
    hide();
}

void Panel::SetPicture(const QPixmap& picture) {
    m_picture = picture;
    update();
}

bool Panel::KeyDown(QKeyEvent*) {
    return false;
}

bool Panel::Refuse(QWidget* focus, std::string_view message) {
    const QPointer<QWidget> field = focus;
    if (field) field->setFocus();
    UI().MsgBox(message, vbExclamation);
    // The message box held the focus while it was open: the field takes it back, so that what
    // is typed next goes where the message pointed.
    if (field) field->setFocus();
    return false;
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
