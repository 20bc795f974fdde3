// The interaction service of talvena-cli's publish command: messages on standard error, and the
// few questions (an unknown SSH host key) asked on the controlling terminal. Without a terminal
// every question gets the safe answer, No.
#pragma once

#include "util/Interaction.h"

#include <optional>
#include <string>

namespace talvena::cli {

class TerminalInteraction : public ConsoleInteraction {
public:
    int MsgBox(std::string_view text, int style) override;
};

// Asks for a password on the controlling terminal without echoing it; nothing when there is
// no terminal.
std::optional<std::string> ReadPasswordFromTerminal(const std::string& prompt);

} // namespace talvena::cli
