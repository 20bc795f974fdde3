#include "cli/TerminalInteraction.h"

#include <cstdio>

#if !defined(_WIN32)
#include <termios.h>
#endif

namespace talvena::cli {
namespace {

// The controlling terminal, also when standard input and output are redirected.
std::FILE* OpenTerminal() {
#if defined(_WIN32)
    return std::fopen("CONIN$", "r+");
#else
    return std::fopen("/dev/tty", "r+");
#endif
}

std::string ReadLine(std::FILE* tty) {
    std::string line;
    for (int c = std::fgetc(tty); c != EOF && c != '\n'; c = std::fgetc(tty))
        line += char(c);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

} // namespace

int TerminalInteraction::MsgBox(std::string_view text, int style) {
    const int shown = ConsoleInteraction::MsgBox(text, style); // printed, safe answer
    if (MsgBoxButtons(style) != vbYesNo) return shown;
    std::FILE* tty = OpenTerminal();
    if (!tty) return vbNo;
    std::fputs("Rispondere s (sì) o n (no): ", tty);
    std::fflush(tty);
    const std::string answer = ReadLine(tty);
    std::fclose(tty);
    return (answer == "s" || answer == "S" || answer == "si" || answer == "sì" || answer == "y")
               ? vbYes
               : vbNo;
}

std::optional<std::string> ReadPasswordFromTerminal(const std::string& prompt) {
    std::FILE* tty = OpenTerminal();
    if (!tty) return std::nullopt;
    std::fputs(prompt.c_str(), tty);
    std::fflush(tty);
#if !defined(_WIN32)
    termios saved{};
    const bool canHide = tcgetattr(fileno(tty), &saved) == 0;
    if (canHide) {
        termios hidden = saved;
        hidden.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(fileno(tty), TCSAFLUSH, &hidden);
    }
#endif
    std::string password = ReadLine(tty);
#if !defined(_WIN32)
    if (canHide) tcsetattr(fileno(tty), TCSAFLUSH, &saved);
#endif
    std::fputs("\n", tty);
    std::fclose(tty);
    return password;
}

} // namespace talvena::cli
