// A strict script of the messages a GUI test expects: each message shown must be the next one
// the test announced, and gets the answer given with it. Any other message fails the test with
// its text and gets the safe answer (OK, No, Cancel), so nothing ever waits for a person.
#pragma once

#include "util/Interaction.h"

#include <deque>
#include <string>
#include <vector>

namespace talvena::test {

class ExpectedInteraction : public Interaction {
public:
    struct Shown {
        std::string text;
        int style;
        std::string title; // empty: the application title
        int cursor;        // the override pointer while it showed (Qt::CursorShape), -1: none
    };

    // The next message must read exactly `text`; it is answered with `answer`.
    void Expect(std::string text, int answer = vbOK);
    // The next message must begin with `text` (a failure message whose error number and
    // description come from the system).
    void ExpectStartingWith(std::string text, int answer = vbOK);
    // Fails the test for every announced message that was not shown, and forgets them.
    void VerifyAllShown();
    bool Pending() const { return !m_expected.empty(); }

    int MsgBox(std::string_view text, int style) override;
    int MsgBoxWithTitle(std::string_view text, int style, std::string_view title) override;
    void Beep() override { ++beeps; }
    // Lets pending events run for real, as the window's service does (repaints of a progress).
    void DoEvents() override;

    std::vector<Shown> shown;
    int beeps = 0;
    int events = 0;

private:
    struct Expected {
        std::string text;
        int answer;
        bool prefix;
    };
    std::deque<Expected> m_expected;
};

} // namespace talvena::test
