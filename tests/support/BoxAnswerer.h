// Answers the message boxes that really open, as a person would: a timer looks for the modal
// message box on screen, notes what it shows, and answers it with a key (Enter presses its
// default button, Escape gives its safe answer) or a click on one of its buttons. Once a first
// answer has been announced, a box that opens with none left fails the test and is closed with
// Escape.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <deque>
#include <string>
#include <vector>

class QTimer;

namespace talvena::test {

class BoxAnswerer : public QObject {
public:
    struct Seen {
        std::string text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString defaultButton; // object name of the button Enter presses
        QString escapeButton;  // of the button Escape presses
        QStringList buttons;   // their captions, sorted
    };

    BoxAnswerer();
    ~BoxAnswerer() override;

    // The next box must read `text` (empty: any text) and gets the key.
    void ExpectKey(std::string text, int key = Qt::Key_Return);
    // The next box must read `text` and gets a click on the button of that object name ("yes",
    // "no", "cancel", "ok").
    void ExpectClick(std::string text, QString button);
    // Fails the test for every announced box that did not open.
    void VerifyAllAnswered();
    bool Pending() const { return !m_expected.empty(); }

    std::vector<Seen> seen;

private:
    void Look();

    struct Expected {
        std::string text;
        int key = 0;
        QString button;
    };
    std::deque<Expected> m_expected;
    QTimer* m_timer;
    QPointer<QMessageBox> m_answered; // the box answered last, until it has gone
};

} // namespace talvena::test
