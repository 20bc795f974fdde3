// Makes a window take no input from the user for the life of a scope (a long step that lets
// window events run so that its progress repaints): clicks, keys, accelerators and the close
// request do nothing, while the window keeps its look. Qt's own disabled state would grey
// every picture and label, the progress included.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace talvena {

class InputBlock : public QObject {
    Q_OBJECT
public:
    explicit InputBlock(QWidget* window);
    ~InputBlock() override;

    // True while some block holds the window.
    static bool Blocks(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
};

} // namespace talvena
