// The tree an upload works from: every kind of entry listed for what it is, only regular files
// opened, and nothing that replaces a file or a folder after the listing ever read.
#include "util/FolderTree.h"
#include "support/FolderLink.h"
#include "support/TestSupport.h"

#include <gmock/gmock.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>

#if !defined(_WIN32)
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace talvena {
namespace {

// Maps each entry's slash-separated path to its kind, so that a whole listing compares in one
// equality check; a duplicated path would keep only its last kind.
std::map<std::string, EntryKind> Kinds(const FolderTree& tree) {
    std::map<std::string, EntryKind> kinds;
    for (int i = 0; i < int(tree.entries.size()); ++i)
        kinds[tree.PathOf(i, '/')] = tree.entries[std::size_t(i)].kind;
    return kinds;
}

// Linear search by slash path; it returns -1 when no entry matches, and OpenAndRead passes that
// index on to TreeFile::Open unchanged.
int IndexOf(const FolderTree& tree, const std::string& path) {
    for (int i = 0; i < int(tree.entries.size()); ++i)
        if (tree.PathOf(i, '/') == path) return i;
    return -1;
}

std::string ReadAll(TreeFile& file) {
    std::string bytes;
    char buffer[7]; // small, so that a read in several steps is proved
    // A Read result of zero or less ends the loop, so end of file and an error both stop reading.
    for (std::ptrdiff_t n; (n = file.Read(buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, std::size_t(n));
    return bytes;
}

class FolderTreeTest : public ::testing::Test {
protected:
    // The site lies one level inside the temporary folder, so that link targets outside it, such
    // as privato.txt and altrove, sit beside it.
    fs::path Site() const { return dir.path() / "sito"; }
    void Write(const std::string& relative, const std::string& bytes) const {
        // The parent folders are created first, since WriteFileBytes makes no folders.
        fs::create_directories((Site() / relative).parent_path());
        test::WriteFileBytes(Site() / relative, bytes);
    }
    // Opens an entry of the tree and reads it whole; nothing when the opening was refused.
    std::optional<std::string> OpenAndRead(const FolderTree& tree, const std::string& path,
                                           TreeFile::Refusal& refusal) {
        // The file error is discarded: only the refusal reason reaches the tests.
        FileError error;
        auto file = TreeFile::Open(Site(), tree, IndexOf(tree, path), refusal, error);
        if (!file) return std::nullopt;
        return ReadAll(*file);
    }

    test::TempDir dir;
};

TEST_F(FolderTreeTest, EveryEntryIsListedForWhatItIsAndOnlyRegularFilesOpen) {
    Write("index.html", "<HTML>indice</HTML>");
    Write("images/mare.jpg", std::string("\xff\xd8\0\r\n", 5));
    Write(".nascosto", "segreto");
    // The private file and the altrove folder lie outside the site and serve as targets for links
    // that point out of it.
    test::WriteFileBytes(dir.path() / "privato.txt", "dati privati");
    fs::create_directories(dir.path() / "altrove");

    struct Case {
        std::string path;
        EntryKind kind;
        std::optional<std::string> bytes; // what opening and reading it gives
    };
    std::vector<Case> cases = {
        {"index.html", EntryKind::File, "<HTML>indice</HTML>"},
        {"images", EntryKind::Folder, std::nullopt},
        {"images/mare.jpg", EntryKind::File, std::string("\xff\xd8\0\r\n", 5)},
    };
    struct Link {
        std::string path;
        fs::path target;
        bool folder;
    };
    // Links both out of the site and back into it must be listed as links and never opened,
    // whichever way they point.
    const Link links[] = {
        {"fuori.txt", dir.path() / "privato.txt", false},
        {"copia.html", Site() / "index.html", false},
        {"cartella", dir.path() / "altrove", true},
        {"images/dentro", Site() / "images", true},
    };
    // A system that lets the test make no link (wine) still has the rest proved.
    for (const Link& l : links)
        if (l.folder ? test::MakeFolderLink(l.target, Site() / l.path)
                     : test::MakeFileLink(l.target, Site() / l.path))
            cases.push_back({l.path, EntryKind::Link, std::nullopt});
#if !defined(_WIN32)
    // A FIFO, a link to a device and a bound Unix socket are each listed by kind and none of them
    // opens, so reading never waits for a FIFO writer or streams endless zeros.
    ASSERT_EQ(::mkfifo((Site() / "coda").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", Site() / "zeri");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (Site() / "presa").string();
    // sun_path must keep room for the terminating zero, which the zero-initialised address
    // supplies after the copy.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    // Binding creates the socket file inside the site; the descriptor stays open until the end of
    // the test.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    cases.push_back({"coda", EntryKind::Fifo, std::nullopt});
    cases.push_back({"zeri", EntryKind::Link, std::nullopt});
    cases.push_back({"presa", EntryKind::Socket, std::nullopt});
#endif

    const FolderTree tree = ReadFolderTree(Site());
    ASSERT_TRUE(tree.found);
    EXPECT_FALSE(tree.unreadable);
    std::map<std::string, EntryKind> expected;
    for (const Case& c : cases)
        expected[c.path] = c.kind;
    // Nothing below a link is listed: it is never entered.
    EXPECT_EQ(Kinds(tree), expected);
    // The open-and-read result of each case must match its expectation: the bytes for regular
    // files, nothing for every other kind.
    for (const Case& c : cases) {
        TreeFile::Refusal refusal;
        EXPECT_EQ(OpenAndRead(tree, c.path, refusal), c.bytes) << c.path;
    }
    // The size recorded in the listing is the file's 5 bytes, counting its NUL and its CR LF.
    EXPECT_EQ(tree.entries[std::size_t(IndexOf(tree, "images/mare.jpg"))].size, 5u);
#if !defined(_WIN32)
    ::close(sock);
#endif
}

// Whatever is put in a listed file's place, or in the place of a folder above it, after the
// listing is refused on the open handle; the bytes outside the site are never read.
TEST_F(FolderTreeTest, NothingSwappedInAfterTheListingIsRead) {
    // The private file and the twin folder's mare.jpg both hold "dati privati", so reading those
    // bytes would show that a swap went unnoticed.
    test::WriteFileBytes(dir.path() / "privato.txt", "dati privati");
    fs::create_directories(dir.path() / "gemella");
    test::WriteFileBytes(dir.path() / "gemella" / "mare.jpg", "dati privati");

    struct Case {
        const char* what;
        std::function<bool()> swap;
    };
    const Case cases[] = {
        {"the file swapped for a link out",
         [&] {
             fs::remove(Site() / "images/mare.jpg");
             return test::MakeFileLink(dir.path() / "privato.txt", Site() / "images/mare.jpg");
         }},
        {"the file swapped for another file",
         [&] {
             test::WriteFileBytes(Site() / "images/altro.jpg", "dati privati");
             fs::rename(Site() / "images/altro.jpg", Site() / "images/mare.jpg");
             return true;
         }},
        {"its folder swapped for a link to a twin",
         [&] {
             fs::rename(Site() / "images", Site() / "vecchie");
             return test::MakeFolderLink(dir.path() / "gemella", Site() / "images");
         }},
        {"its folder swapped for a twin folder",
         [&] {
             fs::rename(Site() / "images", Site() / "vecchie");
             fs::create_directories(Site() / "images");
             test::WriteFileBytes(Site() / "images/mare.jpg", "dati privati");
             return true;
         }},
        {"the file removed",
         [&] {
             fs::remove(Site() / "images/mare.jpg");
             return true;
         }},
#if !defined(_WIN32)
        {"the file swapped for a FIFO",
         [&] {
             fs::remove(Site() / "images/mare.jpg");
             return ::mkfifo((Site() / "images/mare.jpg").c_str(), 0600) == 0;
         }},
#endif
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh site, lists it, and first proves that the untouched file
        // reads normally.
        fs::remove_all(Site());
        Write("images/mare.jpg", "il mare");
        const FolderTree tree = ReadFolderTree(Site());
        TreeFile::Refusal refusal;
        ASSERT_EQ(OpenAndRead(tree, "images/mare.jpg", refusal), "il mare") << c.what;
        // A swap that returns false could make no link here, so the case is skipped rather than
        // failed.
        if (!c.swap()) continue; // no link can be made here

        // The time limit catches an open that blocks, such as one waiting for a FIFO writer,
        // instead of refusing at once.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(OpenAndRead(tree, "images/mare.jpg", refusal), std::nullopt) << c.what;
        // Every swap, the plain removal included, must be reported as Changed rather than as a
        // missing file.
        EXPECT_EQ(refusal, TreeFile::Refusal::Changed) << c.what;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.what;
    }
}

TEST_F(FolderTreeTest, AMissingRootIsAnEmptyTreeNotFound) {
    // A root that does not exist yields found false and no entries; a root that is a regular file
    // is not found either.
    const FolderTree missing = ReadFolderTree(Site());
    EXPECT_FALSE(missing.found);
    EXPECT_TRUE(missing.entries.empty());
    Write("x.htm", "x");
    const FolderTree notAFolder = ReadFolderTree(Site() / "x.htm");
    EXPECT_FALSE(notAFolder.found);
}

} // namespace
} // namespace talvena
