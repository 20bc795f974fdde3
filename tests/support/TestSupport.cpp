/*
 * Implements the shared fixtures and file helpers. TempDir claims a new, uniquely named folder
 * under the system temporary directory and removes it with its contents. HostTest maps its two
 * TempDirs as drives C: and D: of the HostFileSystem singleton and makes C:\Programma the program
 * folder. Host and the two file helpers translate model paths through that map, so SetUp must have
 * run first.
 */
#include "support/TestSupport.h"

#include "util/AppPath.h"
#include "util/HostFileSystem.h"

#include <atomic>
#include <fstream>
#include <random>

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace talvena::test {

TempDir::TempDir() {
    // The counter is shared by every TempDir of the process and keeps names apart even if the
    // random device repeats; the loop ends only once create_directory reports a folder it made
    // itself.
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    const fs::path base = fs::temp_directory_path();
    for (;;) {
        m_path = base / ("talvena-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
        std::error_code ec;
        if (fs::create_directory(m_path, ec)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

void HostTest::SetUp() {
    auto& hfs = HostFileSystem::Instance();
    hfs.SetDriveMap({{'C', driveC.path()}, {'D', driveD.path()}});
    hfs.SetObserver(nullptr);
    hfs.ChangeDrive('C');
    hfs.ChangeFolder("C:\\");
    fs::create_directories(driveC.path() / "Programma");
    SetAppPath("C:\\Programma");
    m_scopedUi = std::make_unique<ScopedUI>(ui);
}

void HostTest::TearDown() {
    // Undoes SetUp in reverse order: the UI scope ends first, then the drive map returns to what
    // the environment gives.
    m_scopedUi.reset();
    HostFileSystem::Instance().SetObserver(nullptr);
    HostFileSystem::Instance().LoadDriveMapFromEnvironment();
}

void HostTest::InstallProgramData() {
    fs::copy(fs::path(TALVENA_SOURCE_DIR) / "data", driveC.path() / "Programma",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

fs::path HostTest::Host(const std::string& modelPath) const {
    auto host = HostFileSystem::Instance().ToHost(modelPath);
    // An unmapped path fails the test but still returns an empty path, so the calling helper
    // carries on.
    EXPECT_TRUE(host.has_value()) << modelPath;
    return host.value_or(fs::path());
}

void HostTest::WriteHostFile(const std::string& modelPath, const std::string& bytes) const {
    const fs::path path = Host(modelPath);
    fs::create_directories(path.parent_path());
    WriteFileBytes(path, bytes);
}

std::string HostTest::ReadHostFile(const std::string& modelPath) const {
    return ReadFileBytes(Host(modelPath));
}

std::string ReadFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFileBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> SplitCrLf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // For "a\r\nb\r\n" this gives "a" and "b": after the last CR LF, start equals the size, so no
    // empty line is added.
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::map<std::string, std::string> FolderContents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).generic_string()] =
                ReadFileBytes(entry.path());
    return files;
}

} // namespace talvena::test
