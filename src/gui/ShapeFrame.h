// A rectangle drawn over other controls (a shape): only its border shows, and the mouse passes
// through it to what lies below.
#pragma once

#include <QColor>
#include <QWidget>

namespace talvena {

class ShapeFrame : public QWidget {
    Q_OBJECT
public:
    explicit ShapeFrame(QWidget* parent = nullptr);

    QColor BorderColor() const { return m_color; }
    void SetBorderColor(const QColor& color);
    int BorderWidth() const { return m_width; }
    void SetBorderWidth(int pixels);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color = Qt::red;
    int m_width = 1;
};

} // namespace talvena
