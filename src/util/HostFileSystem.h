// The one unit that touches the real file system. The model and every text the user sees hold
// Windows paths; this unit maps each drive letter to a host folder (TALVENA_DRIVES, for example
// "C=/home/anna;D=/media/usb"; by default C: is the home folder and Z: the root), resolves
// names without regard to letter case as Windows does, keeps the process's current drive and
// folder, and reads and writes the windows-1252 files of the program.
#pragma once

#include "util/AtomicFile.h"
#include "util/DiskObserver.h"
#include "util/FileError.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvena {

class HostFileSystem {
public:
    static HostFileSystem& Instance();

    // The drive map. Letters are kept in upper case.
    void SetDriveMap(std::map<char, std::filesystem::path> map);
    // Reads TALVENA_DRIVES (or the default map when it is unset or empty). Off Windows a map
    // that does not name Z: gets Z: as the root of the file system.
    void LoadDriveMapFromEnvironment();
    const std::map<char, std::filesystem::path>& DriveMap() const { return m_drives; }
    bool DriveExists(char drive) const;

    // A model path ("C:\Foto\mare.jpg", or relative to the current drive and folder) as a host
    // path. Existing entries are found without regard to letter case (exact match first); the
    // missing tail keeps its letters. Empty when the drive is not mapped or the path is empty.
    std::optional<std::filesystem::path> ToHost(std::string_view modelPath) const;
    // A host path as a model path, through the longest mapped folder holding it; empty when no
    // drive holds it.
    std::string ToModel(const std::filesystem::path& hostPath) const;
    // A model path made absolute against the current drive and folder, with "." and ".."
    // resolved ("C:\Web\..\x" is "C:\x").
    std::string Absolute(std::string_view modelPath) const;

    // The current drive and folder.
    char CurrentDrive() const { return m_currentDrive; }
    std::string CurrentFolder() const; // "C:\" or "C:\Web"
    FileError ChangeDrive(char drive);
    FileError ChangeFolder(std::string_view modelPath);

    // Queries; none of them fails loudly.
    bool IsFile(std::string_view modelPath) const;
    bool IsFolder(std::string_view modelPath) const;
    bool CanRead(std::string_view modelPath) const;
    // The size in bytes of an ordinary file; none for anything else.
    std::optional<std::uintmax_t> FileSize(std::string_view modelPath) const;

    FileError MakeFolder(std::string_view modelPath); // 75 when it exists
    FileError ReadBytes(std::string_view modelPath, std::string& bytes) const;
    // The first `count` bytes of a file (fewer when it is shorter): what a file's header says
    // of its kind. Only an ordinary file is opened; anything else (a folder, a pipe, a device)
    // fails with 75 rather than being waited on.
    FileError ReadHead(std::string_view modelPath, std::size_t count, std::string& bytes) const;
    using Sync = FileSync;
    // Writes the whole file as WriteFileAtomic does, the observer asked on the way.
    FileError WriteBytesAtomic(std::string_view modelPath, std::string_view bytes,
                               Sync sync = Sync::ToDisk);
    // Reads a windows-1252 text file as UTF-8.
    FileError ReadAnsiText(std::string_view modelPath, std::string& utf8) const;
    // A target that already holds the same bytes is left as it is, its time kept.
    FileError CopyFile(std::string_view fromModelPath, std::string_view toModelPath);
    FileError RemoveFile(std::string_view modelPath);

    // The ordinary files (no folders, no hidden files) of a folder whose names match a
    // wildcard pattern ("*.*", "*.tvp"; letter case ignored), in the order the host lists them.
    std::vector<std::string> ListFiles(std::string_view folderModelPath,
                                       std::string_view pattern) const;

    // While one is alive (an export), the names of every folder that is looked through for a
    // name under another case are kept, and kept up to date with what this file system itself
    // creates and removes there: a folder is read once, not once for every file written into
    // it. What another program changes in such a folder meanwhile may go unseen.
    class KeepListings {
    public:
        KeepListings();
        ~KeepListings();
        KeepListings(const KeepListings&) = delete;
        KeepListings& operator=(const KeepListings&) = delete;
    };

    // The observer asked before each disk operation (not owned; nullptr for none).
    void SetObserver(DiskObserver* observer) { m_observer = observer; }
    DiskObserver* Observer() const { return m_observer; }

private:
    FileError Ask(DiskOperation operation, std::string_view modelPath) const;
    HostFileSystem();
    // The host path of a model path; `status` receives what the look found out about it: its
    // status where it exists as written, not_found where its folder exists and the name is in
    // it under no case, none where that is not known.
    std::optional<std::filesystem::path>
    ResolveExisting(const std::filesystem::path& root, const std::vector<std::string>& parts,
                    std::filesystem::file_status* status) const;
    std::optional<std::filesystem::path> Resolve(std::string_view modelPath,
                                                 std::filesystem::file_status* status) const;
    // The status of a model path's host entry (not_found where there is none), and the path.
    std::filesystem::file_status StatusOf(std::string_view modelPath,
                                          std::optional<std::filesystem::path>& host) const;

    // The entry of a folder named `name` but for letter case; none when there is none.
    std::optional<std::filesystem::path> FindIgnoringCase(const std::filesystem::path& folder,
                                                          std::string_view name) const;
    // What this file system did to a folder whose names are kept: a name it created, or
    // anything else (a removal, a failure) after which the folder is read again.
    void NoteCreated(const std::filesystem::path& path);
    void Forget(const std::filesystem::path& folder);

    std::map<char, std::filesystem::path> m_drives;
    char m_currentDrive = 'C';
    std::map<char, std::string> m_currentFolders; // per drive, without drive letter: "\Web"
    DiskObserver* m_observer = nullptr;
    int m_keepListings = 0;                                             // KeepListings alive
    mutable std::map<std::string, std::vector<std::string>> m_listings; // by host folder
};

// Host paths to and from UTF-8 text.
std::string PathToUtf8(const std::filesystem::path& path);
std::filesystem::path Utf8ToPath(std::string_view utf8);

// Matches a file name against a wildcard pattern with '*' and '?', ignoring letter case;
// "*.*" matches every name, also one without a dot.
bool WildcardMatch(std::string_view pattern, std::string_view name);

} // namespace talvena
