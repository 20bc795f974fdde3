/*
 * A scope guard around a modal dialog: it swaps any override cursor for the arrow, then on
 * destruction pops it and reactivates the owner's still-visible window.
 */
#include "gui/DialogScope.h"

#include <QApplication>

namespace talvena {

DialogScope::DialogScope(QWidget* owner) : m_owner(owner ? owner->window() : nullptr) {
    if (QApplication::overrideCursor()) {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        m_arrow = true;
    }
}

DialogScope::~DialogScope() {
    if (m_arrow) QApplication::restoreOverrideCursor();
    if (m_owner && m_owner->isVisible()) m_owner->activateWindow();
}

} // namespace talvena
