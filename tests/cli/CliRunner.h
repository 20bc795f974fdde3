// Runs the real talvena-cli with drive C: mapped to a temporary folder, capturing its exit
// status and both output streams.
#pragma once

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace talvena::test {

struct Outcome {
    int status = -1;
    std::string out, err;
};

inline std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class CliTest : public ::testing::Test {
protected:
    // Runs talvena-cli with the given drive map (by default C: is the test's folder);
    // `environment` goes before the command ("NAME=value ...").
    Outcome Run(const std::string& args, const std::string& drives = "",
                const std::string& environment = "") {
        const std::filesystem::path out = dir.path() / "stdout.txt",
                                    err = dir.path() / "stderr.txt";
        const std::string command =
            "TALVENA_DRIVES=" + Quote(drives.empty() ? "C=" + dir.path().string() : drives) + " " +
            environment + " " + Quote(TALVENA_CLI) + " " + args + " >" + Quote(out.string()) +
            " 2>" + Quote(err.string());
        const int raw = std::system(command.c_str());
        Outcome o;
        o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        o.out = ReadFileBytes(out);
        o.err = ReadFileBytes(err);
        return o;
    }
    std::string At(const std::string& name) const { return (dir.path() / name).string(); }
    void Write(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(At(name)).parent_path());
        WriteFileBytes(At(name), bytes);
    }

    TempDir dir;
};

} // namespace talvena::test
