// Timing a program as a whole process, from its start to its end, as a person waits for it.
#pragma once

#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace talvena::bench {

struct ProcessTime {
    double cpuMs = 0; // user and system time of the process
    double wallMs = 0;
    bool ok = false; // started, and ended with status 0
};

// Runs a program (a path, or a name looked for on PATH) with what it prints thrown away.
inline ProcessTime TimeProcess(const std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (const auto& word : words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    ProcessTime time;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return time;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return time;
    time.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const auto ms = [](const timeval& t) {
        return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
    };
    time.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    time.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return time;
}

} // namespace talvena::bench
