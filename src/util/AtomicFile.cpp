#include "util/AtomicFile.h"

#include "util/HostFileSystem.h"
#include "util/PlatformFiles.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace talvena {

FileError WriteFileAtomic(const fs::path& file, std::string_view bytes, FileSync sync,
                          const std::function<FileError(DiskOperation)>& ask) {
    if (file.filename().empty()) return FileError::FromCode(ErrBadFileName);
    std::error_code ec;
    if (!fs::is_directory(file.parent_path(), ec)) return FileError::FromCode(ErrPathNotFound);
    if (fs::is_directory(file, ec)) return FileError::FromCode(ErrPathFileAccess);

    // A name of its own for each write, so that two writes of one file never share it.
    static std::atomic<unsigned> counter{0};
    const fs::path temp = file.parent_path() / Utf8ToPath("." + PathToUtf8(file.filename()) +
                                                          ".tmp" + std::to_string(counter++));
    std::FILE* out = OpenForWriting(temp);
    if (!out) return FileError::FromErrno(errno);

    auto fail = [&](FileError e) {
        if (out) std::fclose(out);
        fs::remove(temp, ec);
        return e;
    };
    // Written in two halves with the observer asked in between: a refusal there meets a
    // half-written temporary file, as a disk that fills up does, and still leaves the old file.
    const std::size_t half = bytes.size() / 2;
    if (std::fwrite(bytes.data(), 1, half, out) != half) return fail(FileError::FromErrno(errno));
    if (ask)
        if (auto e = ask(DiskOperation::Write)) return fail(e);
    const std::size_t rest = bytes.size() - half;
    if (std::fwrite(bytes.data() + half, 1, rest, out) != rest)
        return fail(FileError::FromErrno(errno));
    if (std::fflush(out) != 0) return fail(FileError::FromErrno(errno));
    if (sync == FileSync::ToDisk && SyncToDisk(out) != 0) return fail(FileError::FromErrno(errno));
    const int closed = std::fclose(out);
    out = nullptr;
    if (closed != 0) return fail(FileError::FromErrno(errno));
    if (ask)
        if (auto e = ask(DiskOperation::Rename)) return fail(e);
    fs::rename(temp, file, ec);
    if (ec) return fail(FileError::FromStd(ec));
    // The rename itself is an entry of the folder: without this a power cut may lose it.
    if (sync == FileSync::ToDisk) SyncFolder(file.parent_path());
    return {};
}

} // namespace talvena
