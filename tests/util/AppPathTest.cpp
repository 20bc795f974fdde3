// The program folder found from the executable's folder, in the build tree's layout and in an
// installed one, and the projects folder that each gets.
#include "util/AppPath.h"
#include "support/ScopedEnvironment.h"
#include "support/TestSupport.h"
#include "util/HostFileSystem.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace talvena {
namespace {

class AppPathTest : public test::HostTest {
protected:
    // A catalogue makes a folder a program folder.
    void PutData(const std::string& folder) const {
        WriteHostFile(folder + "\\ModelStyle.ini", "[Root]\r\n");
    }
    void StartFrom(const std::string& executableFolder) {
        fs::create_directories(Host(executableFolder));
        SetAppPathForExecutable(PathToUtf8(Host(executableFolder)));
    }
    test::ScopedEnvironment dataHome{"XDG_DATA_HOME", (driveD.path() / "dati").string()};
};

struct Layout {
    const char* name;
    bool beside, installed; // where the data lies
    const char* appPath;
    const char* projects; // on Linux
};

// ctest lists the case by its name, not by the bytes of the struct.
void PrintTo(const Layout& c, std::ostream* os) {
    *os << c.name;
}

class AppPathLayoutTest : public AppPathTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(AppPathLayoutTest, ProgramAndProjectsFolders) {
    const Layout& c = GetParam();
    if (c.beside) PutData("C:\\usr\\bin");
    if (c.installed) PutData("C:\\usr\\share\\talvena");
    StartFrom("C:\\usr\\bin");
    EXPECT_EQ(AppPath(), c.appPath);
#if defined(_WIN32)
    EXPECT_EQ(ProjectsFolder(), std::string(c.appPath) + "\\Progetti");
#else
    // The folders are writable (for root every folder is): an installed copy still keeps its
    // projects out of its data.
    EXPECT_EQ(ProjectsFolder(), c.projects);
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppPathLayoutTest,
    ::testing::Values(Layout{"BuildTree", true, false, "C:\\usr\\bin", "C:\\usr\\bin\\Progetti"},
                      Layout{"Installed", false, true, "C:\\usr\\share\\talvena",
                             "D:\\dati\\talvena\\Progetti"},
                      Layout{"BesideWins", true, true, "C:\\usr\\bin", "C:\\usr\\bin\\Progetti"},
                      // The catalogue's message then names the executable's folder.
                      Layout{"NoData", false, false, "C:\\usr\\bin", "C:\\usr\\bin\\Progetti"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppPathTest, AFolderGivenByHandIsNoInstalledOne) {
    PutData("C:\\usr\\share\\talvena");
    StartFrom("C:\\usr\\bin");
    SetAppPath("C:\\usr\\share\\talvena");
    EXPECT_EQ(ProjectsFolder(), "C:\\usr\\share\\talvena\\Progetti");
}

#if !defined(_WIN32)
TEST_F(AppPathTest, AnInstalledCopyWithoutAUserFolderOnADriveHasNoProjectsFolder) {
    test::TempDir elsewhere;
    test::ScopedEnvironment outside("XDG_DATA_HOME", elsewhere.path().string());
    PutData("C:\\usr\\share\\talvena");
    StartFrom("C:\\usr\\bin");
    EXPECT_EQ(ProjectsFolder(), "");
}
#endif

} // namespace
} // namespace talvena
