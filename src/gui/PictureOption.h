// An option shown as a picture: one of a group of which one is chosen, as option buttons are
// (screen readers hear it as one, by the name it is given), with its picture stretched over it.
// Only the chosen one is reached with Tab, so the group is one stop on the way; the arrow keys
// are left to whoever owns the group, which knows the order of its options.
#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace talvena {

class PictureOption : public QAbstractButton {
    Q_OBJECT
public:
    explicit PictureOption(QWidget* parent = nullptr);

    const QPixmap& Picture() const { return m_picture; }
    void SetPicture(const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPixmap m_picture;
};

} // namespace talvena
