/*
 * Tests the file helpers on the drives mapped by HostTest: existence and deletion, sending to the
 * trash folder under XDG_DATA_HOME, building folder trees together with the Italian messages shown
 * when that fails, and the fixed values of the system folders.
 */
#include "util/Files.h"
#include "support/ScopedEnvironment.h"
#include "support/TestSupport.h"
#include "util/HostFileSystem.h"

namespace fs = std::filesystem;

namespace talvena {
namespace {

class FilesTest : public test::HostTest {};

TEST_F(FilesTest, FileExistsAndDelete) {
    test::WriteFileBytes(driveC.path() / "a.txt", "x");
    fs::create_directories(driveC.path() / "dir");
    EXPECT_TRUE(FileExists("C:\\a.txt"));
    // A folder, a wildcard pattern, an empty path, an unmapped drive and a malformed path all
    // count as no file.
    EXPECT_FALSE(FileExists("C:\\dir"));
    EXPECT_FALSE(FileExists("C:\\*.txt"));
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(FileExists("Q:\\a.txt"));
    EXPECT_FALSE(FileExists("::\\//"));
    // Deleting a missing file still reports success, and the upper-case name reaches a.txt because
    // look-ups ignore letter case.
    EXPECT_TRUE(DeleteFile("C:\\missing.txt"));
    EXPECT_TRUE(DeleteFile("C:\\A.TXT"));
    EXPECT_FALSE(fs::exists(driveC.path() / "a.txt"));
}

TEST_F(FilesTest, RecycleSendsToTheTrashOtherwiseDeletes) {
    test::TempDir data;
    test::WriteFileBytes(driveC.path() / "keep.txt", "k");
    test::WriteFileBytes(driveC.path() / "gone.txt", "g");
    {
        // The environment scope closes before the checks, so the trash location only matters while
        // the three calls run.
        test::ScopedEnvironment trash("XDG_DATA_HOME", data.path().string());
        DeleteToRecycleBin("C:\\keep.txt", true);
        DeleteToRecycleBin("C:\\gone.txt", false);
        DeleteToRecycleBin("C:\\missing.txt", true);
    }
    EXPECT_FALSE(fs::exists(driveC.path() / "keep.txt"));
    EXPECT_FALSE(fs::exists(driveC.path() / "gone.txt"));
#if defined(_WIN32)
    GTEST_SKIP() << "the Recycle Bin is the shell's: what it holds is not a folder to look in";
#endif
    EXPECT_EQ(test::ReadFileBytes(data.path() / "Trash" / "files" / "keep.txt"), "k");
    const std::string info =
        test::ReadFileBytes(data.path() / "Trash" / "info" / "keep.txt.trashinfo");
    EXPECT_NE(info.find("[Trash Info]\nPath=" + (driveC.path() / "keep.txt").string()),
              std::string::npos);
    // With the flag false the file is deleted outright, and no copy of it is left in the trash.
    EXPECT_FALSE(fs::exists(data.path() / "Trash" / "files" / "gone.txt"));
}

TEST_F(FilesTest, MakeFolderTreeCreatesEveryMissingFolder) {
    fs::create_directories(driveC.path() / "Web");
    // The current folder is moved first so that the last checks can prove MakeFolderTree leaves it
    // where it was.
    HostFileSystem::Instance().ChangeFolder("C:\\Web");
    EXPECT_TRUE(MakeFolderTree("C:\\Mio Lavoro\\images"));
    EXPECT_TRUE(fs::is_directory(driveC.path() / "Mio Lavoro" / "images"));
    EXPECT_TRUE(MakeFolderTree("c:\\MIO LAVORO\\Images\\")); // all there: nothing new
    EXPECT_TRUE(MakeFolderTree("C:\\"));
    EXPECT_TRUE(MakeFolderTree("D:\\a\\b"));
    EXPECT_TRUE(fs::is_directory(driveD.path() / "a" / "b"));
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(HostFileSystem::Instance().CurrentFolder(), "C:\\Web");
    // Only one entry under Mio Lavoro: the second call, in other letter case and with a trailing
    // backslash, made no duplicate folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(driveC.path() / "Mio Lavoro"), {}), 1);
}

TEST_F(FilesTest, MakeFolderTreeReportsItsFailure) {
    test::WriteFileBytes(driveC.path() / "file", "x");
    struct Case {
        const char* path;
        std::string message;
    } cases[] = {
        {"Q:\\Web",
         "Q:\\Web\\\r\rErrore nel tentativo di creare la cartella. Specificare correttamente il "
         "nome. Errore 68 (Periferica non disponibile):"},
        {"", "\r\rErrore nel tentativo di creare la cartella. Specificare correttamente il nome. "
             "Errore 0 ():"},
        {"C:\\file\\sub",
         "C:\\file\\sub\\\r\rErrore nel tentativo di creare la cartella. Specificare "
         "correttamente il nome. Errore 76 (Impossibile trovare il percorso):"},
        {"relativo\\x", "relativo\\x\\\r\rErrore nel tentativo di creare la cartella. Specificare "
                        "correttamente il nome. Errore 68 (Periferica non disponibile):"},
    };
    for (const auto& c : cases) {
        ui.shown.clear();
        // Each failure shows exactly one critical box: the path with a trailing backslash, two
        // CRs, then the error number and its description; the current folder stays C:\.
        EXPECT_FALSE(MakeFolderTree(c.path)) << c.path;
        ASSERT_EQ(ui.shown.size(), 1u) << c.path;
        EXPECT_EQ(ui.shown[0].text, c.message);
        EXPECT_EQ(ui.shown[0].style, vbCritical);
        EXPECT_EQ(HostFileSystem::Instance().CurrentFolder(), "C:\\");
    }
}

TEST(SystemFolders, EndWithABackslash) {
    EXPECT_EQ(SystemFolder().back(), '\\');
    EXPECT_EQ(WindowsFolder().back(), '\\');
    // WindowsVersion is expected to report 2 on every platform the tests run on.
    EXPECT_EQ(WindowsVersion(), 2);
}

} // namespace
} // namespace talvena
