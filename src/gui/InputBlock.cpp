/*
 * Each block raises a counter property on its window and filters every event of the application,
 * swallowing user input and close requests aimed at any widget of that window. Blocks reads the
 * counter, so nested blocks stack.
 */
#include "gui/InputBlock.h"

#include <QApplication>
#include <QEvent>

namespace talvena {
namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Drop:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

InputBlock::InputBlock(QWidget* window) : m_window(window) {
    // The property counts holders, so the window stays blocked until the last block is destroyed.
    window->setProperty("talvenaInputBlocked", window->property("talvenaInputBlocked").toInt() + 1);
    qApp->installEventFilter(this);
}

InputBlock::~InputBlock() {
    qApp->removeEventFilter(this);
    // If the window was destroyed meanwhile, the QPointer is null and nothing is decremented.
    if (m_window)
        m_window->setProperty("talvenaInputBlocked",
                              m_window->property("talvenaInputBlocked").toInt() - 1);
}

bool InputBlock::Blocks(const QWidget* window) {
    return window && window->property("talvenaInputBlocked").toInt() > 0;
}

bool InputBlock::eventFilter(QObject* watched, QEvent* event) {
    // Only widgets whose top-level window is the blocked one match; other top-level windows, such
    // as a dialog shown over it, still get their input.
    if (m_window && watched->isWidgetType() && IsUserInput(event->type()) &&
        static_cast<QWidget*>(watched)->window() == m_window) {
        event->ignore();
        return true;
    }
    return false;
}

} // namespace talvena
