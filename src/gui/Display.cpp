/*
 * Free helpers that read the logical DPI (an environment value wins), centre a window on its
 * screen, and toggle the flat look of a toolbar's buttons.
 */
#include "gui/Display.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <cmath>

namespace talvena {

int LogicalDpi() {
    bool ok = false;
    const int forced = qEnvironmentVariableIntValue("TALVENA_LOGICAL_DPI", &ok);
    // A value that is not a number, or is zero or negative, falls through to the screen.
    if (ok && forced > 0) return forced;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Rounded to a whole number; with no primary screen 96 is assumed, which IsSmallFonts counts
    // as small fonts.
    return screen ? int(std::lround(screen->logicalDotsPerInchX())) : 96;
}

bool IsSmallFonts() {
    return LogicalDpi() == 96;
}

void CenterForm(QWidget* form) {
    const QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    const QSize size = form->frameGeometry().size();
    // The frame size counts the title bar: a 400-pixel-wide frame on a 1920-wide screen at x 0
    // lands at x 760.
    form->move(area.x() + (area.width() - size.width()) / 2,
               area.y() + (area.height() - size.height()) / 2);
}

void FlattenToolbar(QToolBar* toolbar) {
    QList<QToolButton*> buttons;
    for (QAction* action : toolbar->actions())
        if (auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action)))
            buttons << button;
    if (buttons.isEmpty()) return;
    // The first button decides for all of them, so mixed states end up uniform.
    const bool flat = !buttons.first()->autoRaise();
    for (QToolButton* button : buttons)
        button->setAutoRaise(flat);
    toolbar->update();
}

} // namespace talvena
