// A vertical scroll bar so short that only its two arrows show, used as an up/down counter: the
// up arrow raises the value by one, the down arrow lowers it. The value may stand anywhere in
// the range, so that whoever watches valueChanged can refuse a value and set another.
#pragma once

#include <QWidget>

namespace talvena {

class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget* parent = nullptr);

    int value() const { return m_value; }
    // Clamps to the range; emits valueChanged when the value changes.
    void setValue(int value);
    void setRange(int minimum, int maximum);
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }

    QSize sizeHint() const override;

signals:
    void valueChanged(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect Half(bool up) const;

    int m_value = 0;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_pressed = 0; // +1 up arrow held, -1 down arrow held
};

} // namespace talvena
