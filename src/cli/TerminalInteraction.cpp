#include "cli/TerminalInteraction.h"

#include <cstdio>

#if !defined(_WIN32)
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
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

#if defined(_WIN32)

std::optional<std::string> ReadPasswordFromTerminal(const std::string& prompt) {
    std::FILE* tty = OpenTerminal();
    if (!tty) return std::nullopt;
    std::fputs(prompt.c_str(), tty);
    std::fflush(tty);
    std::string password = ReadLine(tty);
    std::fputs("\n", tty);
    std::fclose(tty);
    return password;
}

#else

namespace {

volatile std::sig_atomic_t g_signal = 0;

void NoteSignal(int signal) {
    g_signal = signal;
}

// What may end or stop the process while the terminal does not echo: each is caught, the
// terminal set back, and the signal then takes its usual course.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU};
constexpr std::size_t kSignalCount = sizeof kSignals / sizeof kSignals[0];

void Write(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n <= 0 && errno != EINTR) return;
        if (n > 0) text.remove_prefix(std::size_t(n));
    }
}

} // namespace

std::optional<std::string> ReadPasswordFromTerminal(const std::string& prompt) {
    const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0) return std::nullopt;
    std::string password;
    for (;;) {
        g_signal = 0;
        struct sigaction catching {
        }, previous[kSignalCount];
        catching.sa_handler = NoteSignal;
        sigemptyset(&catching.sa_mask);
        catching.sa_flags = 0; // no restart: a signal ends the read below
        for (std::size_t i = 0; i < kSignalCount; ++i)
            ::sigaction(kSignals[i], &catching, &previous[i]);

        termios saved{};
        const bool canHide = ::tcgetattr(tty, &saved) == 0;
        if (canHide) {
            termios hidden = saved;
            hidden.c_lflag &= ~tcflag_t(ECHO);
            ::tcsetattr(tty, TCSAFLUSH, &hidden);
        }
        Write(tty, prompt);
        password.clear();
        while (g_signal == 0) {
            char c;
            const ssize_t n = ::read(tty, &c, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0 || c == '\n' || c == '\r') break;
            password += c;
        }
        if (canHide) ::tcsetattr(tty, TCSAFLUSH, &saved);
        Write(tty, "\n");
        for (std::size_t i = 0; i < kSignalCount; ++i)
            ::sigaction(kSignals[i], &previous[i], nullptr);
        const int caught = g_signal;
        if (caught == 0) break;
        std::fill(password.begin(), password.end(), '\0');
        // With the terminal as it was, the signal does what it would have done; after a stop
        // the question is asked again.
        ::kill(::getpid(), caught);
        if (caught != SIGTSTP && caught != SIGTTIN && caught != SIGTTOU) {
            ::close(tty);
            return std::nullopt;
        }
    }
    ::close(tty);
    return password;
}

#endif

} // namespace talvena::cli
