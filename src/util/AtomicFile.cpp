#include "util/AtomicFile.h"

#include "util/HostFileSystem.h"
#include "util/PlatformFiles.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace talvena {
namespace {

// A hidden name beside the file, of its own for each write, so that two writes of one file
// never share it.
fs::path TemporaryBeside(const fs::path& file) {
    static std::atomic<unsigned> counter{0};
    return file.parent_path() /
           Utf8ToPath("." + PathToUtf8(file.filename()) + ".tmp" + std::to_string(counter++));
}

} // namespace

FileError WriteFileAtomic(const fs::path& file, std::string_view bytes, FileSync sync,
                          const std::function<FileError(DiskOperation)>& ask) {
    if (file.filename().empty()) return FileError::FromCode(ErrBadFileName);
    std::error_code ec;
    if (!fs::is_directory(file.parent_path(), ec)) return FileError::FromCode(ErrPathNotFound);
    if (fs::is_directory(file, ec)) return FileError::FromCode(ErrPathFileAccess);
    if (sync == FileSync::Cached && FileHolds(file, bytes)) return {};

    const fs::path temp = TemporaryBeside(file);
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

FileError CopyFileAtomic(const fs::path& from, const fs::path& to) {
    const fs::path temp = TemporaryBeside(to);
    std::error_code ec;
    // What a copy cut short by a crash left under the same name is no copy to keep.
    fs::remove(temp, ec);
    fs::copy_file(from, temp, ec);
    // A read-only original (a photo of a camera's card) gives a copy that the next generation
    // can still replace.
    if (!ec) fs::permissions(temp, fs::perms::owner_write, fs::perm_options::add, ec);
    if (!ec) fs::rename(temp, to, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
    }
    return ec ? FileError::FromStd(ec) : FileError{};
}

namespace {

constexpr std::size_t PieceSize = 64 * 1024;

// The size of an ordinary file, none for anything else: a pipe or a device is never read.
std::optional<std::uintmax_t> OrdinarySize(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    const auto size = fs::file_size(file, ec);
    if (ec) return std::nullopt;
    return size;
}

} // namespace

bool FileHolds(const fs::path& file, std::string_view bytes) {
    const auto size = OrdinarySize(file);
    if (!size || *size != bytes.size()) return false;
    std::ifstream in(file, std::ios::binary);
    std::array<char, PieceSize> piece;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t n = std::min(PieceSize, bytes.size() - at);
        if (!in.read(piece.data(), std::streamsize(n)) ||
            std::memcmp(piece.data(), bytes.data() + at, n) != 0)
            return false;
        at += n;
    }
    // Grown since it was measured: not the same.
    return in.peek() == std::char_traits<char>::eof();
}

bool FilesHoldSameBytes(const fs::path& a, const fs::path& b) {
    const auto sizeA = OrdinarySize(a), sizeB = OrdinarySize(b);
    if (!sizeA || !sizeB || *sizeA != *sizeB) return false;
    std::ifstream inA(a, std::ios::binary), inB(b, std::ios::binary);
    std::string pieceA(PieceSize, '\0'), pieceB(PieceSize, '\0');
    for (std::uintmax_t left = *sizeA; left > 0;) {
        const auto n = std::streamsize(std::min<std::uintmax_t>(PieceSize, left));
        if (!inA.read(pieceA.data(), n) || !inB.read(pieceB.data(), n) ||
            std::memcmp(pieceA.data(), pieceB.data(), std::size_t(n)) != 0)
            return false;
        left -= std::uintmax_t(n);
    }
    return inA.peek() == std::char_traits<char>::eof() &&
           inB.peek() == std::char_traits<char>::eof();
}

} // namespace talvena
