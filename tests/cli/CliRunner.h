// Runs the real talvena-cli with drive C: mapped to a temporary folder, capturing its exit
// status and both output streams.
#pragma once

#include "support/Shell.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace talvena::test {

class CliTest : public ::testing::Test {
protected:
    // Runs talvena-cli with the given drive map (by default C: is the test's folder);
    // `environment` goes before the command ("NAME=value ...").
    Outcome Run(const std::string& args, const std::string& drives = "",
                const std::string& environment = "") {
        return RunShell(
            "TALVENA_DRIVES=" + Quote(drives.empty() ? "C=" + dir.path().string() : drives) + " " +
                environment + " " + Quote(TALVENA_CLI) + " " + args,
            dir.path());
    }
    std::string At(const std::string& name) const { return (dir.path() / name).string(); }
    void Write(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(At(name)).parent_path());
        WriteFileBytes(At(name), bytes);
    }

    TempDir dir;
};

} // namespace talvena::test
