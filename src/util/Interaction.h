// Everything the core must ask of the user: message boxes, the beep, letting pending window
// events run. The wizard implements it with Qt, the tests with a script, the command-line tool
// on standard error. Message boxes carry no title of their own: the application title shows.
#pragma once

#include <string>
#include <string_view>

namespace talvena {

// Buttons, icons and the default button, combined by addition as the message box takes them.
// The first button is the default (Enter presses it) unless the style names another one: a
// question that guards a risk names the button that keeps the user safe (vbDefaultButton2 for
// the No of a Yes/No question).
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };

inline int MsgBoxButtons(int style) {
    return style & 0x0F;
}
inline int MsgBoxIcon(int style) {
    return style & 0xF0;
}
// The default button of a style, counted from 1.
inline int MsgBoxDefaultButton(int style) {
    return ((style >> 8) & 0x0F) + 1;
}
// The answer that changes nothing, which Escape gives too: No, Cancel, or OK for a box that only
// informs.
int SafeAnswer(int style);
// The answer of the default button.
int DefaultAnswer(int style);

class Interaction {
public:
    virtual ~Interaction() = default;
    // Shows a message and returns the button pressed.
    virtual int MsgBox(std::string_view text, int style) = 0;
    // The same with a title of its own in place of the application title (only the start-up
    // refusal of the screen has one); services that show no title ignore it.
    virtual int MsgBoxWithTitle(std::string_view text, int style, std::string_view title) {
        (void)title;
        return MsgBox(text, style);
    }
    virtual void Beep() = 0;
    // Lets pending window events run (repaints, a close request).
    virtual void DoEvents() = 0;
};

// The service in force. Without one set, messages go to standard error and questions are
// answered with the safe choice (No, Cancel).
Interaction& UI();
// Installs a service (not owned); nullptr brings back the default.
void SetUI(Interaction* ui);

// Writes messages to standard error and answers questions from a fixed policy.
class ConsoleInteraction : public Interaction {
public:
    explicit ConsoleInteraction(bool answerYes = false) : m_answerYes(answerYes) {}
    int MsgBox(std::string_view text, int style) override;
    void Beep() override {}
    void DoEvents() override {}

private:
    bool m_answerYes;
};

// Installs a service for the lifetime of a scope.
class ScopedUI {
public:
    explicit ScopedUI(Interaction& ui);
    ~ScopedUI();
    ScopedUI(const ScopedUI&) = delete;
    ScopedUI& operator=(const ScopedUI&) = delete;

private:
    Interaction* m_previous;
};

} // namespace talvena
