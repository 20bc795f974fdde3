// The interaction service of the tests: records what was shown and answers from a queue, then
// Yes to a Yes/No question and OK to any other box.
#pragma once

#include "util/Interaction.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace talvena::test {

class ScriptedInteraction : public Interaction {
public:
    struct Shown {
        std::string text;
        int style;
    };
    int MsgBox(std::string_view text, int style) override;
    void Beep() override { ++beeps; }
    void DoEvents() override { ++events; }

    void Answer(int result) { answers.push_back(result); }

    std::vector<Shown> shown;
    std::deque<int> answers;
    int beeps = 0;
    int events = 0;
};

} // namespace talvena::test
