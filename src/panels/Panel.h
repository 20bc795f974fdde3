// One panel of the wizard (picPanel(n)): a borderless picture box that covers the window
// behind the logo strip and the button strip, with a background picture drawn at its top left
// corner. The panels that have no picture of their own take panel 1's when first shown.
//
// A panel owns its steps, as a page of a wizard does: it shows itself from the model, commits
// (validates its values, then stores them into the model), runs what leaving it forward starts,
// and takes its own keys. The navigation calls these steps; the panel's controls are its own
// business (tests and accessibility tools find them by their object names).
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <string_view>

class QColor;
class QKeyEvent;

namespace talvena {

class WizardState;

// The look of the window around a panel while it shows.
struct PanelFrame {
    bool logo = false;                            // the logo strip shows
    QString next = QStringLiteral("&Avanti >");   // the caption of Next
    QString back = QStringLiteral("< &Indietro"); // the caption of Back
    bool backEnabled = true;                      // Back may be pressed
    bool backRestarts = false;                    // Back starts a new pass at panel 1
};

class Panel : public QWidget {
    Q_OBJECT
public:
    Panel(int index, QWidget* parent, WizardState& state, PanelFrame frame = {});

    int Index() const { return m_index; }
    // The help topic of the panel: 40 for panel 1, 50 for panel 2 ... 120 for panel 9.
    int HelpTopic() const { return HelpTopicOf(m_index); }
    static int HelpTopicOf(int index) { return 30 + 10 * index; }
    const PanelFrame& WindowFrame() const { return m_frame; }

    const QPixmap& Picture() const { return m_picture; }
    bool HasPicture() const { return !m_picture.isNull(); }
    void SetPicture(const QPixmap& picture);

    // What leaving the panel forward did, once its commit accepted.
    enum class Onward {
        Next,   // the wizard goes on to the next panel
        Stay,   // the step ran and the wizard stays (an upload)
        Refused // the step failed: the wizard stays as after a refused commit
    };

    // The steps. Show fills the controls from the model and gives the focus where the panel
    // starts; Commit validates the values and, when they hold, stores them (false after the
    // refusal's message, with the focus on the field at fault); LeaveForward runs what leaving
    // the panel forward starts; KeyDown takes the panel's own keys before the focused control sees
    // them (true when taken); Leave stops what runs only while the panel shows.
    virtual void Show() {}
    virtual bool Commit() { return true; }
    virtual Onward LeaveForward() { return Onward::Next; }
    virtual bool KeyDown(QKeyEvent* key);
    virtual void Leave() {}
    // A long step of the panel still runs (an upload): Next waits for it.
    virtual bool Busy() const { return false; }

protected:
    WizardState& State() const { return m_state; }
    // Refuses a commit: the focus to `focus` (none: it stays where it is), then the message with
    // the exclamation icon; the field has the focus again once the message has closed. False.
    bool Refuse(QWidget* focus, std::string_view message);

    void paintEvent(QPaintEvent* event) override;

private:
    int m_index;
    WizardState& m_state;
    PanelFrame m_frame;
    QPixmap m_picture;
};

// Gives a control a solid background of its own (the white option buttons and frames, the
// light grey picture boxes).
void SetBackground(QWidget* control, const QColor& color);

// The light grey (&H00E0E0E0&) of picture boxes, read-only fields and graphical buttons.
QColor LightGrey();

} // namespace talvena
