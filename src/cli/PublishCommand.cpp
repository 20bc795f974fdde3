// talvena-cli publish: the upload runs in talvena-publish, a helper program beside talvena-cli
// (installed, in the system's folder of helper programs), so that talvena-cli itself loads no
// transfer library. The helper checks the options first; then the password goes to it through
// a pipe, never on its command line or in its environment: from TALVENA_FTP_PASSWORD, which
// the helper's environment does not hold, or asked here on the terminal without echo. This
// process holds the password only until it is in the pipe, and cannot be dumped meanwhile; it
// ends as the helper ends, with its status.
#include "cli/Commands.h"
#include "cli/PrivateMemory.h"
#include "cli/ProgramFolder.h"
#include "cli/PublishProtocol.h"
#include "cli/TerminalInteraction.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>

#if !defined(_WIN32)
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace fs = std::filesystem;

namespace talvena::cli {

#if defined(_WIN32)

int RunPublish(const std::vector<std::string>&) {
    std::cerr << "talvena-cli publish: la pubblicazione non è disponibile in questa versione.\n";
    return 1;
}

#else

namespace {

constexpr const char* kPasswordVariable = "TALVENA_FTP_PASSWORD";
// The numbers under which the helper finds its two pipes.
constexpr int kPasswordFd = 3, kReadyFd = 4;

std::optional<fs::path> HelperPath() {
    const fs::path here = ExecutableFolder();
    // Beside talvena-cli in the build tree; installed, where the install rules put it
    // (TALVENA_HELPER_FOLDER, relative to the executables' folder).
    for (const fs::path& candidate :
         {here / kHelperName, (here / TALVENA_HELPER_FOLDER / kHelperName).lexically_normal()}) {
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

// A pipe whose ends lie clear of the numbers the helper's ends take, closed at any exec.
bool Pipe(int ends[2]) {
    int made[2];
    if (::pipe2(made, O_CLOEXEC) != 0) return false;
    for (int i = 0; i < 2; ++i) {
        ends[i] = ::fcntl(made[i], F_DUPFD_CLOEXEC, 10);
        ::close(made[i]);
    }
    return ends[0] >= 0 && ends[1] >= 0;
}

volatile pid_t g_helper = -1;

void Forward(int signal) {
    if (g_helper > 0) ::kill(g_helper, signal);
}

// The exit status of the helper as this process's own: a signal that ended it ends this one.
int Mirror(pid_t helper) {
    int status = 0;
    while (::waitpid(helper, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
        std::signal(WTERMSIG(status), SIG_DFL);
        std::raise(WTERMSIG(status));
        return 128 + WTERMSIG(status);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

} // namespace

int RunPublish(const std::vector<std::string>& args) {
    const auto helper = HelperPath();
    if (!helper) {
        std::cerr << "talvena-cli publish: manca il programma " << kHelperName
                  << ", con cui si pubblica: l'installazione di Talvena è incompleta.\n";
        return 1;
    }
    KeepMemoryPrivate();
    int password[2], ready[2];
    if (!Pipe(password) || !Pipe(ready)) {
        std::cerr << "talvena-cli publish: impossibile avviare " << kHelperName << ": "
                  << std::strerror(errno) << "\n";
        return 1;
    }

    std::vector<std::string> words{helper->string(), kHelperFlag, std::to_string(kPasswordFd),
                                   std::to_string(kReadyFd)};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    // The environment without the password.
    const std::string hidden = std::string(kPasswordVariable) + "=";
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, hidden.c_str(), hidden.size()) != 0) env.push_back(*e);
    env.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, password[0], kPasswordFd);
    posix_spawn_file_actions_adddup2(&actions, ready[1], kReadyFd);
    pid_t pid = -1;
    const int failed =
        posix_spawn(&pid, helper->c_str(), &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(password[0]);
    ::close(ready[1]);
    if (failed) {
        ::close(password[1]);
        ::close(ready[0]);
        std::cerr << "talvena-cli publish: impossibile avviare " << helper->string() << ": "
                  << std::strerror(failed) << "\n";
        return 1;
    }

    // The options are the helper's to check; the password is asked only once they are right.
    char mark = 0;
    ssize_t n;
    while ((n = ::read(ready[0], &mark, 1)) < 0 && errno == EINTR) {
    }
    ::close(ready[0]);
    if (n == 1 && mark == kReadyMark) {
        std::string user;
        for (std::size_t i = 0; i + 1 < args.size(); ++i)
            if (args[i] == "--user") user = args[i + 1];
        std::optional<std::string> secret;
        if (const char* given = std::getenv(kPasswordVariable))
            secret = std::string(given);
        else
            secret = ReadPasswordFromTerminal("Password di " + user + ": ");
        if (secret && secret->size() > kMaxPassword) {
            std::fill(secret->begin(), secret->end(), '\0');
            ::kill(pid, SIGTERM);
            Mirror(pid);
            std::cerr << "talvena-cli publish: la password è troppo lunga.\n";
            return 2;
        }
        if (secret) {
            // The pipe holds it whole: the helper reads it when it is ready.
            std::string sent = kPasswordMark + *secret;
            std::fill(secret->begin(), secret->end(), '\0');
            for (std::size_t done = 0; done < sent.size();) {
                const ssize_t w = ::write(password[1], sent.data() + done, sent.size() - done);
                if (w < 0 && errno == EINTR) continue;
                if (w <= 0) break;
                done += std::size_t(w);
            }
            std::fill(sent.begin(), sent.end(), '\0');
        }
    }
    ::close(password[1]);

    // What would end this process while it waits ends the upload too.
    g_helper = pid;
    struct sigaction forward {};
    forward.sa_handler = Forward;
    sigemptyset(&forward.sa_mask);
    ::sigaction(SIGTERM, &forward, nullptr);
    ::sigaction(SIGHUP, &forward, nullptr);
    return Mirror(pid);
}

#endif

} // namespace talvena::cli
