// Writing a whole file so that a failure, a crash or a power cut leaves either the old file or
// the new one, never a mix: the bytes go into a temporary file beside it, which is flushed and
// renamed over the old one only when complete. Host paths only; it keeps no state, so any
// thread may use it.
#pragma once

#include "util/DiskObserver.h"
#include "util/FileError.h"

#include <filesystem>
#include <functional>
#include <string_view>

namespace talvena {

// Whether a write waits for the disk to hold the new contents before they replace the old
// file. What the user made (a project) is worth the wait; a generated page, which the next
// generation writes again, is not, as a copy tool would not wait for it either. Such a file that
// already holds the very bytes is left as it is, its time kept: generating a site again then
// writes only what changed, and the file system is spared replacing a file by its double.
enum class FileSync { ToDisk, Cached };

// `ask`, when given, is asked before the second half of the bytes is written (Write) and before
// the rename (Rename); an error it returns fails the write there, as the disk would.
FileError WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes,
                          FileSync sync = FileSync::ToDisk,
                          const std::function<FileError(DiskOperation)>& ask = {});

// Copies a file the same way: into a temporary file beside the target, renamed over it when
// whole, so that a copy cut short never stands under the target's name. (The Windows build's
// library also refuses to copy over an existing file of the same drive, which it takes for the
// source itself.)
FileError CopyFileAtomic(const std::filesystem::path& from, const std::filesystem::path& to);

// Whether an ordinary file holds exactly these bytes / the same bytes as another ordinary file.
// Read in pieces and stopped at the first difference; false when either cannot be read.
bool FileHolds(const std::filesystem::path& file, std::string_view bytes);
bool FilesHoldSameBytes(const std::filesystem::path& a, const std::filesystem::path& b);

} // namespace talvena
