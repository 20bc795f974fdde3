#include "util/HostFileSystem.h"
#include "support/FaultInjector.h"
#include "support/ScopedEnvironment.h"
#include "support/TestSupport.h"
#include "util/AtomicFile.h"
#include "util/Files.h"

#include <gmock/gmock.h>
#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace talvena {
namespace {

class HostFileSystemTest : public test::HostTest {
protected:
    HostFileSystem& hfs = HostFileSystem::Instance();
};

TEST_F(HostFileSystemTest, MapsDrivesBothWays) {
    fs::create_directories(driveC.path() / "Foto");
    EXPECT_EQ(*hfs.ToHost("C:\\Foto\\mare.jpg"), driveC.path() / "Foto" / "mare.jpg");
    EXPECT_EQ(*hfs.ToHost("d:\\x"), driveD.path() / "x");
    EXPECT_FALSE(hfs.ToHost("Q:\\x").has_value());
    EXPECT_FALSE(hfs.ToHost("").has_value());
    EXPECT_FALSE(hfs.ToHost("\\\\server\\share").has_value());
    EXPECT_EQ(hfs.ToModel(driveC.path() / "Foto" / "mare.jpg"), "C:\\Foto\\mare.jpg");
    EXPECT_EQ(hfs.ToModel(driveC.path()), "C:\\");
    EXPECT_EQ(hfs.ToModel("/nowhere-mapped"), "");
}

TEST_F(HostFileSystemTest, TheMapComesFromTheEnvironment) {
    {
        test::ScopedEnvironment drives("TALVENA_DRIVES", "c=" + driveD.path().string() +
                                                             ";Q;E=" + driveC.path().string());
        hfs.LoadDriveMapFromEnvironment();
    }
    EXPECT_EQ(*hfs.ToHost("C:\\x"), driveD.path() / "x");
    EXPECT_EQ(*hfs.ToHost("E:\\x"), driveC.path() / "x");
    EXPECT_FALSE(hfs.DriveExists('Q'));
}

TEST_F(HostFileSystemTest, WithoutAMapTheDrivesAreTheSystems) {
#if defined(_WIN32)
    {
        test::ScopedEnvironment none("TALVENA_DRIVES", "");
        hfs.LoadDriveMapFromEnvironment();
    }
    // The map is the identity: every path is its own model path.
    EXPECT_EQ(*hfs.ToHost("D:\\Foto\\mare.jpg"), fs::path("D:\\Foto\\mare.jpg"));
    EXPECT_EQ(hfs.ToModel(driveC.path() / "a.txt"), PathToUtf8(driveC.path() / "a.txt"));
    EXPECT_EQ(hfs.ToModel("c:\\Foto"), "C:\\Foto");
#else
    // C: is the home folder, Z: the root, so that every host path lies on a drive; without a
    // home folder (a bare container sets none), C: is the root too.
    auto load = [&](const fs::path& home) {
        test::ScopedEnvironment none("TALVENA_DRIVES", "");
        test::ScopedEnvironment homeFolder("HOME", home.string());
        hfs.LoadDriveMapFromEnvironment();
    };
    load(fs::path());
    EXPECT_EQ(hfs.DriveMap().at('C'), fs::path("/"));
    load(driveC.path());
    EXPECT_EQ(hfs.DriveMap().at('C'), driveC.path());
    EXPECT_EQ(hfs.ToModel("/etc/hosts"), "Z:\\etc\\hosts");
    EXPECT_EQ(hfs.DriveMap().size(), 2u);
#endif
}

#if !defined(_WIN32)
// A map from the environment that leaves Z: out keeps Z: as the root, so that the program
// folder and any file picked in a dialog lie on a drive; a map that names Z: is taken as it is.
TEST_F(HostFileSystemTest, EnvironmentMapKeepsZAsTheRootUnlessItNamesZ) {
    struct Case {
        std::string env;
        fs::path expectedZ;
        std::string usrShare; // what a file of the system's own folders becomes
    } cases[] = {
        {"C=" + driveC.path().string(), "/", "Z:\\usr\\share\\x.mid"},
        {"C=" + driveC.path().string() + ";Z=" + driveD.path().string(), driveD.path(), ""},
    };
    for (const auto& c : cases) {
        {
            test::ScopedEnvironment drives("TALVENA_DRIVES", c.env);
            hfs.LoadDriveMapFromEnvironment();
        }
        EXPECT_EQ(hfs.DriveMap().at('C'), driveC.path()) << c.env;
        EXPECT_EQ(hfs.DriveMap().at('Z'), c.expectedZ) << c.env;
        EXPECT_EQ(hfs.ToModel("/usr/share/x.mid"), c.usrShare) << c.env;
        EXPECT_EQ(hfs.ToModel(driveC.path() / "Foto"), "C:\\Foto") << c.env;
    }
}
#endif

TEST_F(HostFileSystemTest, LongestMappedFolderWins) {
    hfs.SetDriveMap({{'C', driveC.path()}, {'E', driveC.path() / "usb"}});
    EXPECT_EQ(hfs.ToModel(driveC.path() / "usb" / "a.txt"), "E:\\a.txt");
    EXPECT_EQ(hfs.ToModel(driveC.path() / "usbx" / "a.txt"), "C:\\usbx\\a.txt");
}

TEST_F(HostFileSystemTest, NamesIgnoreLetterCase) {
    const fs::path foto = driveC.path() / "Foto";
    fs::create_directories(foto);
    test::WriteFileBytes(foto / Utf8ToPath("città.jpg"), "x");
    EXPECT_EQ(*hfs.ToHost("C:\\FOTO\\CITTÀ.JPG"), foto / Utf8ToPath("città.jpg"));
    EXPECT_TRUE(FileExists("c:\\foto\\Città.Jpg"));
    // A new name keeps its letters, the folders on the way take theirs from the disk.
    EXPECT_EQ(*hfs.ToHost("C:\\foto\\Nuovo\\Mare.JPG"), foto / "Nuovo" / "Mare.JPG");
    // Folders written exactly, the name in another case or new; a file taken for a folder.
    test::WriteFileBytes(foto / "mare.JPG", "z");
    EXPECT_EQ(*hfs.ToHost("C:\\Foto\\MARE.jpg"), foto / "mare.JPG");
    EXPECT_EQ(*hfs.ToHost("C:\\Foto\\Città.Jpg"), foto / Utf8ToPath("città.jpg"));
    EXPECT_EQ(*hfs.ToHost("C:\\Foto\\mare"), foto / "mare");
    EXPECT_EQ(*hfs.ToHost("C:\\Foto\\mare.jpg\\x"), foto / "mare.JPG" / "x");
}

TEST_F(HostFileSystemTest, AnExactNameComesFirst) {
#if defined(_WIN32)
    GTEST_SKIP() << "Windows keeps one entry for names that differ in letter case only";
#endif
    const fs::path foto = driveC.path() / "Foto";
    fs::create_directories(foto);
    test::WriteFileBytes(foto / Utf8ToPath("città.jpg"), "x");
    test::WriteFileBytes(foto / Utf8ToPath("CITTÀ.JPG"), "y");
    EXPECT_EQ(*hfs.ToHost("C:\\Foto\\CITTÀ.JPG"), foto / Utf8ToPath("CITTÀ.JPG"));
    EXPECT_EQ(*hfs.ToHost("C:\\Foto\\città.jpg"), foto / Utf8ToPath("città.jpg"));
}

TEST_F(HostFileSystemTest, NoNameLeavesItsDrive) {
    EXPECT_EQ(*hfs.ToHost("C:\\..\\..\\etc"), driveC.path() / "etc");
    EXPECT_FALSE(hfs.ToHost("C:\\a/../../etc").has_value());
#if defined(_WIN32)
    // A colon names a drive or a stream there.
    EXPECT_FALSE(hfs.ToHost("C:\\a\\D:x").has_value());
#endif
    EXPECT_EQ(hfs.Absolute("C:\\Web\\.\\x\\..\\y"), "C:\\Web\\y");
}

TEST_F(HostFileSystemTest, CurrentDriveAndFolder) {
    fs::create_directories(driveC.path() / "Web" / "Sub");
    EXPECT_EQ(hfs.CurrentFolder(), "C:\\");
    EXPECT_FALSE(hfs.ChangeFolder("web"));
    EXPECT_EQ(hfs.CurrentFolder(), "C:\\Web");
    EXPECT_FALSE(hfs.ChangeFolder("sub"));
    EXPECT_EQ(hfs.CurrentFolder(), "C:\\Web\\Sub");
    EXPECT_EQ(*hfs.ToHost("file.txt"), driveC.path() / "Web" / "Sub" / "file.txt");
    EXPECT_EQ(hfs.ChangeFolder("missing").Number, ErrPathNotFound);
    EXPECT_EQ(hfs.ChangeDrive('Q').Number, ErrDeviceUnavailable);
    EXPECT_FALSE(hfs.ChangeDrive('d'));
    EXPECT_EQ(hfs.CurrentFolder(), "D:\\");
}

TEST_F(HostFileSystemTest, ReadsWritesCopiesAndLists) {
    ASSERT_FALSE(hfs.WriteBytesAtomic("C:\\b.txt", "\x80uro"));
    EXPECT_EQ(test::ReadFileBytes(driveC.path() / "b.txt"), "\x80uro");
    std::string text;
    ASSERT_FALSE(hfs.ReadAnsiText("C:\\B.TXT", text));
    EXPECT_EQ(text, "€uro");
    EXPECT_EQ(hfs.ReadBytes("C:\\none.txt", text).Number, ErrFileNotFound);
    EXPECT_EQ(hfs.ReadBytes("C:\\", text).Number, ErrPathFileAccess);
    EXPECT_EQ(hfs.WriteBytesAtomic("C:\\no\\such\\a.txt", "x").Number, ErrPathNotFound);

    ASSERT_FALSE(hfs.CopyFile("C:\\b.txt", "D:\\copy.txt"));
    EXPECT_EQ(test::ReadFileBytes(driveD.path() / "copy.txt"), "\x80uro");
    EXPECT_EQ(hfs.CopyFile("C:\\none.txt", "D:\\x.txt").Number, ErrFileNotFound);
    test::WriteFileBytes(driveC.path() / "a.gif", "g");
    test::WriteFileBytes(driveC.path() / ".hidden", "h");
    fs::create_directories(driveC.path() / "folder.gif");
    EXPECT_THAT(hfs.ListFiles("C:\\", "*.*"), UnorderedElementsAre("a.gif", "b.txt"));
    EXPECT_THAT(hfs.ListFiles("C:\\", "*.GIF"), ElementsAre("a.gif"));
    EXPECT_TRUE(hfs.ListFiles("C:\\missing", "*.*").empty());
}

// The head of a file is what tells its kind: at most the bytes asked, and only of an ordinary
// file; a pipe is refused at once rather than waited on.
TEST_F(HostFileSystemTest, ReadsTheHeadOfAnOrdinaryFileOnly) {
    test::WriteFileBytes(driveC.path() / "Foto.jpg", "\xFF\xD8\xFF\xE0 and the rest");
    std::string head = "old";
    ASSERT_FALSE(hfs.ReadHead("C:\\foto.JPG", 4, head));
    EXPECT_EQ(head, "\xFF\xD8\xFF\xE0");
    ASSERT_FALSE(hfs.ReadHead("C:\\foto.jpg", 1000, head));
    EXPECT_EQ(head, "\xFF\xD8\xFF\xE0 and the rest");
    EXPECT_EQ(hfs.ReadHead("C:\\none.jpg", 4, head).Number, ErrFileNotFound);
    EXPECT_EQ(head, "");
    EXPECT_EQ(hfs.ReadHead("C:\\no\\such.jpg", 4, head).Number, ErrPathNotFound);
    EXPECT_EQ(hfs.ReadHead("C:\\Programma", 4, head).Number, ErrPathFileAccess);
#if !defined(_WIN32)
    ASSERT_EQ(mkfifo((driveC.path() / "pipe.jpg").c_str(), 0600), 0);
    EXPECT_EQ(hfs.ReadHead("C:\\pipe.jpg", 4, head).Number, ErrPathFileAccess);
#endif
}

TEST_F(HostFileSystemTest, AFailedWriteLeavesTheOldFileWhole) {
    ASSERT_FALSE(hfs.WriteBytesAtomic("C:\\p.tvp", "old contents"));
    test::FaultInjector fault([](DiskOperation op, std::string_view) {
        return op == DiskOperation::Write ? FileError::FromCode(ErrDiskFull) : FileError{};
    });
    EXPECT_EQ(hfs.WriteBytesAtomic("C:\\p.tvp", "new and longer contents").Number, ErrDiskFull);
    EXPECT_EQ(test::ReadFileBytes(driveC.path() / "p.tvp"), "old contents");
    EXPECT_THAT(hfs.ListFiles("C:\\", "*.*"), ElementsAre("p.tvp")); // no temporary left
}

// Whether a file already holds given bytes, read in pieces: files longer than one piece, a
// difference in any piece or at the very end, and what is no ordinary file.
TEST_F(HostFileSystemTest, TellsWhetherAFileHoldsTheSameBytes) {
    std::string big(200000, 'x');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = char(i * 7 % 251);
    const fs::path file = driveC.path() / "grande.bin", other = driveC.path() / "altro.bin";
    test::WriteFileBytes(file, big);
    const auto changedAt = [&](std::size_t at) {
        std::string bytes = big;
        bytes[at] = char(bytes[at] + 1);
        return bytes;
    };
    const struct {
        const char* what;
        std::string bytes;
        bool same;
    } cases[] = {
        {"the same", big, true},
        {"a difference in the second piece", changedAt(100000), false},
        {"the last byte different", changedAt(big.size() - 1), false},
        {"one byte longer", big + "x", false},
        {"one byte shorter", big.substr(1), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileHolds(file, c.bytes), c.same) << c.what;
        test::WriteFileBytes(other, c.bytes);
        EXPECT_EQ(FilesHoldSameBytes(file, other), c.same) << c.what;
        EXPECT_EQ(FilesHoldSameBytes(other, file), c.same) << c.what;
    }
    EXPECT_FALSE(FileHolds(driveC.path() / "manca.bin", ""));
    EXPECT_FALSE(FilesHoldSameBytes(file, driveC.path() / "manca.bin"));
    EXPECT_FALSE(FileHolds(driveC.path(), ""));
#if !defined(_WIN32)
    ASSERT_EQ(mkfifo((driveC.path() / "pipe.bin").c_str(), 0600), 0);
    EXPECT_FALSE(FileHolds(driveC.path() / "pipe.bin", ""));
    EXPECT_FALSE(FilesHoldSameBytes(driveC.path() / "pipe.bin", driveC.path() / "pipe.bin"));
#endif
}

TEST_F(HostFileSystemTest, KeptListingsFollowWhatTheFileSystemItselfChanges) {
    const fs::path dir = driveC.path() / "Sito";
    fs::create_directories(dir);
    test::WriteFileBytes(dir / "Foto.JPG", "f");
    {
        const HostFileSystem::KeepListings keep;
        EXPECT_EQ(*hfs.ToHost("C:\\Sito\\FOTO.jpg"), dir / "Foto.JPG"); // the folder is read
        // Created, copied into, written and removed by the file system itself: seen under any
        // case without the folder being read again.
        ASSERT_FALSE(hfs.CopyFile("C:\\Sito\\foto.jpg", "C:\\Sito\\Copia.gif"));
        EXPECT_EQ(*hfs.ToHost("C:\\Sito\\COPIA.GIF"), dir / "Copia.gif");
        ASSERT_FALSE(hfs.WriteBytesAtomic("C:\\Sito\\Pagina.htm", "p"));
        EXPECT_EQ(*hfs.ToHost("C:\\Sito\\pagina.HTM"), dir / "Pagina.htm");
        ASSERT_FALSE(hfs.WriteBytesAtomic("C:\\Sito\\PAGINA.htm", "q")); // the same file
        EXPECT_EQ(test::ReadFileBytes(dir / "Pagina.htm"), "q");
        // No second file beside it under another case (which on Windows no look-up could tell).
        EXPECT_THAT(hfs.ListFiles("C:\\Sito", "*.*"),
                    UnorderedElementsAre("Foto.JPG", "Copia.gif", "Pagina.htm"));
        ASSERT_FALSE(hfs.MakeFolder("C:\\Sito\\Immagini"));
        EXPECT_EQ(*hfs.ToHost("C:\\Sito\\IMMAGINI\\x.gif"), dir / "Immagini" / "x.gif");
        ASSERT_FALSE(hfs.RemoveFile("C:\\Sito\\copia.gif"));
        EXPECT_EQ(*hfs.ToHost("C:\\Sito\\COPIA.GIF"), dir / "COPIA.GIF");
    }
    // Once none is kept, a name another program made is found again.
    test::WriteFileBytes(dir / "Nuova.JPG", "n");
    EXPECT_EQ(*hfs.ToHost("C:\\Sito\\nuova.jpg"), dir / "Nuova.JPG");
}

TEST(Wildcard, MatchesLikeAFileDialog) {
    EXPECT_TRUE(WildcardMatch("*.*", "noext"));
    EXPECT_TRUE(WildcardMatch("*.tvp", "Sito.TVP"));
    EXPECT_FALSE(WildcardMatch("*.tvp", "Sito.tvp.bak"));
    EXPECT_TRUE(WildcardMatch("p?ge*.htm", "PAGE001.htm"));
    EXPECT_FALSE(WildcardMatch("a?", "a"));
}

} // namespace
} // namespace talvena
