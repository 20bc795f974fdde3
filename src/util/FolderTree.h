// A folder tree read once, as an upload works from it, and the opening of one of its files that
// no link and no swap made after the reading can redirect.
//
// The tree is read from each folder's own handle down and follows no link: a link (on Windows
// any reparse point, junctions included), a FIFO, a device or a socket is listed with its kind
// and never entered or opened. A file is opened again from the root's handle down, each folder
// without following a link and checked to be the folder that the reading saw, and the file is
// checked on its open handle to be that very regular file (same device, same index), so that
// nothing put in its place or in its folders' place afterwards is read. Hidden entries (a name
// starting with ".") are left out, as in every listing of the program.
#pragma once

#include "util/FileError.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace talvena {

enum class EntryKind { File, Folder, Link, Fifo, Device, Socket, Other };

// What names one file or folder on one file system, whatever its path.
struct FileIdentity {
    std::uint64_t device = 0, index = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

struct TreeEntry {
    std::string name;
    int parent = -1; // the index of its folder in the tree; -1 for the root
    EntryKind kind = EntryKind::Other;
    std::uint64_t size = 0; // of a file
    FileIdentity id;
};

struct FolderTree {
    bool found = false; // the root is a folder
    FileIdentity root;
    // Each folder's entries in the order the folder lists them, read before any of its
    // sub-folders is.
    std::vector<TreeEntry> entries;
    // A folder that could not be read (its path from the root, "" for the root itself), and
    // why; the tree is then incomplete.
    std::optional<std::string> unreadable;
    FileError error;

    // The path of an entry below the root, its names joined by `separator`.
    std::string PathOf(int index, char separator) const;
};

// Reads the tree below `root` (a host path; links in the root's own path are followed, as the
// user named it). A missing root gives an empty tree that is not `found`.
FolderTree ReadFolderTree(const std::filesystem::path& root);

// A file of a tree, open for reading; closed when the object goes.
class TreeFile {
public:
    enum class Refusal {
        None,
        Changed, // not the file that the tree lists any more, or a folder above it changed
        Failed,  // it could not be opened (the error says why)
    };

    // Opens the file entry `index` of `tree`, read from `root`.
    static std::optional<TreeFile> Open(const std::filesystem::path& root, const FolderTree& tree,
                                        int index, Refusal& refusal, FileError& error);

    TreeFile(TreeFile&& other) noexcept;
    TreeFile& operator=(TreeFile&& other) noexcept;
    TreeFile(const TreeFile&) = delete;
    TreeFile& operator=(const TreeFile&) = delete;
    ~TreeFile();

    // The size of the open file.
    std::uint64_t Size() const { return m_size; }
    // Reads up to `size` bytes: the count read, 0 at the end, -1 when reading failed.
    std::ptrdiff_t Read(char* buffer, std::size_t size);
    // Back to the first byte, to read the file again; false when that failed.
    bool Rewind();

private:
    TreeFile() = default;
    void Close();

    // A descriptor, or on Windows a handle; -1 (INVALID_HANDLE_VALUE there) when none.
    std::intptr_t m_handle = -1;
    std::uint64_t m_size = 0;
};

} // namespace talvena
