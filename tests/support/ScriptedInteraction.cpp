/*
 * Records each message box, then answers from the scripted queue, oldest first; when the queue is
 * empty, Yes for Yes/No and OK otherwise.
 */
#include "support/ScriptedInteraction.h"

namespace talvena::test {

int ScriptedInteraction::MsgBox(std::string_view text, int style) {
    shown.push_back({std::string(text), style});
    if (!answers.empty()) {
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    return MsgBoxButtons(style) == vbYesNo ? vbYes : vbOK;
}

} // namespace talvena::test
