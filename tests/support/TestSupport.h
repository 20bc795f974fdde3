// Shared test fixtures: a temporary folder mapped as drive C:, the program folder inside it,
// and a scripted user-interaction service that records every message.
#pragma once

#include "support/ScriptedInteraction.h"
#include "util/Interaction.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace talvena::test {

// A fresh temporary folder, removed at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Drive C: is a temporary folder (drive D: a second one), the program folder is
// C:\Programma with the shipped data copied into it when asked, the current folder is C:\ and
// messages go to `ui`.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies the data folder of the source tree (catalogue, templates, structures) into the
    // program folder.
    void InstallProgramData();

    // Host path of a model path on the mapped drives (the file need not exist).
    std::filesystem::path Host(const std::string& modelPath) const;
    void WriteHostFile(const std::string& modelPath, const std::string& bytes) const;
    std::string ReadHostFile(const std::string& modelPath) const;

    TempDir driveC;
    TempDir driveD;
    ScriptedInteraction ui;

private:
    std::unique_ptr<ScopedUI> m_scopedUi;
};

// The bytes of a file, or "" when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);
// Every regular file below a folder, by its path from there ("images/mare.jpg"), with its
// bytes.
std::map<std::string, std::string> FolderContents(const std::filesystem::path& folder);
// The lines of a text split at CR LF (a last line without one counts too).
std::vector<std::string> SplitCrLf(const std::string& text);

} // namespace talvena::test
