// Runs a command line with the system's shell (on Linux), capturing its exit status and both
// output streams, for tests that run real programs.
#pragma once

#include "support/TestSupport.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace talvena::test {

struct Outcome {
    int status = -1;
    std::string out, err;
};

// The text as one word of the shell, whatever it holds.
inline std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs `command` with its output streams in files of `scratch`; the status is -1 when it did
// not end by itself.
inline Outcome RunShell(const std::string& command, const std::filesystem::path& scratch) {
    const std::filesystem::path out = scratch / "stdout.txt", err = scratch / "stderr.txt";
    const std::string full =
        "( " + command + " ) >" + Quote(out.string()) + " 2>" + Quote(err.string());
    const int raw = std::system(full.c_str());
    Outcome o;
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.out = ReadFileBytes(out);
    o.err = ReadFileBytes(err);
    return o;
}

} // namespace talvena::test
