// One panel of the wizard (picPanel(n)): a borderless picture box that covers the window
// behind the logo strip and the button strip, with a background picture drawn at its top left
// corner. The panels that have no picture of their own take panel 1's when first shown.
#pragma once

#include <QPixmap>
#include <QWidget>

class QColor;

namespace talvena {

class Panel : public QWidget {
    Q_OBJECT
public:
    Panel(int index, QWidget* parent);

    int Index() const { return m_index; }
    // The help topic of the panel: 40 for panel 1, 50 for panel 2 ... 120 for panel 9.
    int HelpTopic() const { return 30 + 10 * m_index; }

    const QPixmap& Picture() const { return m_picture; }
    bool HasPicture() const { return !m_picture.isNull(); }
    void SetPicture(const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_index;
    QPixmap m_picture;
};

// Gives a control a solid background of its own (the white option buttons and frames, the
// light grey picture boxes).
void SetBackground(QWidget* control, const QColor& color);

// The light grey (&H00E0E0E0&) of picture boxes, read-only fields and graphical buttons.
QColor LightGrey();

} // namespace talvena
