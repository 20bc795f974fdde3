// A button of a formatting toolbar with three looks: unpressed, pressed (the selection has the
// format) and mixed (the selection has it only in part). Pressed shows sunken with a tinted
// face; mixed shows sunken with a half-tinted, dotted face, between the two; unpressed is flat
// (raised under the mouse) or raised, as the toolbar's look says.
#pragma once

#include <QToolButton>

namespace talvena {

class FormatButton : public QToolButton {
    Q_OBJECT
public:
    explicit FormatButton(QWidget* parent = nullptr);

    bool Mixed() const { return m_mixed; }
    void SetMixed(bool mixed);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool m_mixed = false;
};

} // namespace talvena
