// What every modal dialog of the program needs around it: the normal pointer over the dialog
// while a step shows the hourglass, and the keyboard back to the owner window when the dialog
// closes (a desktop without a window manager would leave it nowhere).
#pragma once

#include <QPointer>
#include <QWidget>

namespace talvena {

class DialogScope {
public:
    explicit DialogScope(QWidget* owner);
    ~DialogScope();
    DialogScope(const DialogScope&) = delete;
    DialogScope& operator=(const DialogScope&) = delete;

private:
    QPointer<QWidget> m_owner;
    bool m_arrow = false;
};

} // namespace talvena
