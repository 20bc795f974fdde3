// The few file operations that Windows and Linux do each their own way, so that the host file
// system and the file procedures above it read the same on both. Host paths only.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace talvena {

// Opens a file for writing in binary, created or emptied; nullptr (and errno) on failure.
std::FILE* OpenForWriting(const std::filesystem::path& path);

// Waits until what was written to the file is on the disk, not only in the system's cache;
// 0 when it is, otherwise -1 and errno.
int SyncToDisk(std::FILE* file);

// The name of an existing entry of a folder, with the letters it has on disk; none when the
// folder has no entry of that very name (Linux) or of that name in any letter case (Windows,
// whose file names ignore it).
std::optional<std::filesystem::path> NameOnDisk(const std::filesystem::path& folder,
                                                const std::filesystem::path& name);

// The names of a folder's entries, in the order the folder lists them, read with the system's
// own directory calls; false when the folder cannot be read.
bool EntryNames(const std::filesystem::path& folder, std::vector<std::string>& names);

// Sends a file to the user's trash: the freedesktop trash of the home folder on Linux, the
// Recycle Bin on Windows. False when it could not.
bool MoveToRecycleBin(const std::filesystem::path& file);

// The folders of the system's shared libraries and of the system itself: /usr/lib and /usr on
// Linux, the system32 folder and the Windows folder on Windows.
std::filesystem::path SystemLibraryFolder();
std::filesystem::path SystemRootFolder();

} // namespace talvena
