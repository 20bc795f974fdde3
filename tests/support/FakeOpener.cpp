/*
 * Builds a fake xdg-open in a temporary folder and puts that folder first on PATH; the script
 * appends its first argument as a line to targets.log, which Targets splits back into a list.
 */
#include "support/FakeOpener.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace talvena::test {

FakeOpener::FakeOpener(int exitStatus, int seconds) : m_folder(std::make_unique<TempDir>()) {
    const fs::path script = m_folder->path() / "xdg-open";
    const fs::path log = m_folder->path() / "targets.log";
    WriteFileBytes(script, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + log.string() + "'\nsleep " +
                               std::to_string(seconds) + "\nexit " + std::to_string(exitStatus) +
                               "\n");
    // Replaces the file's permissions with owner read, write and execute, so the shell can run it.
    fs::permissions(script, fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    // m_path is declared after m_folder, so it is destroyed first and PATH is restored before the
    // folder goes; with no PATH set, the folder alone becomes PATH.
    m_path = std::make_unique<ScopedEnvironment>(
        "PATH", m_folder->path().string() + (path ? std::string(":") + path : std::string()));
}

FakeOpener FakeOpener::None() {
    FakeOpener none;
    none.m_folder = std::make_unique<TempDir>();
    none.m_path = std::make_unique<ScopedEnvironment>("PATH", none.m_folder->path().string());
    return none;
}

std::vector<std::string> FakeOpener::Targets() const {
    std::vector<std::string> targets;
    const std::string log = ReadFileBytes(m_folder->path() / "targets.log");
    // Only lines ended by a newline are taken; a trailing piece without one is dropped.
    for (std::size_t start = 0, end; (end = log.find('\n', start)) != std::string::npos;
         start = end + 1)
        targets.push_back(log.substr(start, end - start));
    return targets;
}

} // namespace talvena::test
