#include "util/Interaction.h"

#include "util/ProductNames.h"
#include "util/Strings.h"

#include <iostream>

namespace talvena {
namespace {

Interaction* g_ui = nullptr;

// Message texts break lines with a bare CR, as message boxes take them; a terminal wants LF.
// What else a message holds (a server's answer, a file's name) is shown, never acted on.
std::string ForTerminal(std::string_view message) {
    const std::string text = VisibleText(message);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

int SafeAnswer(int style) {
    switch (MsgBoxButtons(style)) {
    case vbYesNo:
        return vbNo;
    case vbOKCancel:
    case vbYesNoCancel:
        return vbCancel;
    default:
        return vbOK;
    }
}

int DefaultAnswer(int style) {
    const int button = MsgBoxDefaultButton(style);
    switch (MsgBoxButtons(style)) {
    case vbYesNo:
        return button == 2 ? vbNo : vbYes;
    case vbYesNoCancel:
        return button == 2 ? vbNo : button == 3 ? vbCancel : vbYes;
    case vbOKCancel:
        return button == 2 ? vbCancel : vbOK;
    default:
        return vbOK;
    }
}

Interaction& UI() {
    static ConsoleInteraction fallback;
    return g_ui ? *g_ui : fallback;
}

void SetUI(Interaction* ui) {
    g_ui = ui;
}

int ConsoleInteraction::MsgBox(std::string_view text, int style) {
    std::cerr << AppTitle << ": " << ForTerminal(text) << std::endl;
    if (!m_answerYes) return SafeAnswer(style);
    switch (MsgBoxButtons(style)) {
    case vbYesNo:
    case vbYesNoCancel:
        return vbYes;
    default:
        return vbOK;
    }
}

ScopedUI::ScopedUI(Interaction& ui) : m_previous(g_ui) {
    g_ui = &ui;
}
ScopedUI::~ScopedUI() {
    g_ui = m_previous;
}

} // namespace talvena
