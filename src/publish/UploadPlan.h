// What an upload sends, listed once before anything is sent: the export folder read into a
// tree (util's FolderTree: every entry with its kind, size and identity), with what the
// pre-check, the counts and the transfers need of it. Only regular files and folders are sent;
// every link, FIFO, device or socket is left out, and each file is opened, when its turn comes,
// checked against its entry here.
#pragma once

#include "util/FolderTree.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvena {

class UploadPlan {
public:
    // Lists the export folder (a model path). A folder that does not exist gives an empty plan.
    static UploadPlan Read(std::string_view exportDir);

    const FolderTree& Tree() const { return m_tree; }
    const std::string& Root() const { return m_root; }
    // The model path of an entry.
    std::string ModelPath(int index) const;
    // The entries of a folder (-1 for the export folder itself), in the order it lists them.
    const std::vector<int>& Children(int folder) const;
    const TreeEntry& Entry(int index) const { return m_tree.entries[std::size_t(index)]; }

    int FileCount() const { return m_files; }
    // Entries that are sent (regular files and folders) whose names the client cannot send.
    std::vector<int> Unsendable() const;
    // Entries that are not sent: links, FIFOs, devices, sockets.
    std::vector<int> LeftOut() const;
    // The folder (a model path) that could not be read, when one could not.
    std::optional<std::string> Unreadable() const;

    // Opens a file of the plan from the export folder down, following no link, and only when
    // it is still the file listed; nothing otherwise, with `why` saying so in Italian.
    std::optional<TreeFile> Open(int index, std::string& why) const;

private:
    std::string m_root;
    std::optional<std::filesystem::path> m_host;
    FolderTree m_tree;
    std::vector<std::vector<int>> m_children; // [0] for the root, [i + 1] for entry i
    int m_files = 0;
};

// The kind of an entry that is left out, as the user reads it ("collegamento").
std::string LeftOutKind(EntryKind kind);

} // namespace talvena
