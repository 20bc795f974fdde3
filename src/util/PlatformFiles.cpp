/*
 * Gives each operation two bodies chosen at compile time: wide-character and shell calls on
 * Windows, POSIX calls and the freedesktop trash layout elsewhere. Callers pass host paths and get
 * the same results and failure values on both.
 */
#include "util/PlatformFiles.h"

#include "util/HostFileSystem.h"
#include "util/Strings.h"

#include <cerrno>
#include <string>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#else
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace talvena {

#if defined(_WIN32)

// Wide names throughout: a narrow one would be read in the ANSI code page and lose every
// letter outside it.

std::FILE* OpenForWriting(const fs::path& path) {
    return ::_wfopen(path.c_str(), L"wb");
}

int SyncToDisk(std::FILE* file) {
    // Only data already handed to the system is synced; the FILE's own buffer is not flushed here.
    return ::_commit(::_fileno(file));
}

std::optional<fs::path> NameOnDisk(const fs::path& folder, const fs::path& name) {
    // Wildcards would make the search below match other names; Windows allows none in a name.
    if (name.native().find_first_of(L"*?") != std::wstring::npos) return std::nullopt;
    WIN32_FIND_DATAW found;
    // Without wildcards the search finds only that name, in any letter case, and cFileName reports
    // it as stored on disk.
    const HANDLE search = ::FindFirstFileW((folder / name).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return std::nullopt;
    ::FindClose(search);
    return fs::path(found.cFileName);
}

bool EntryNames(const fs::path& folder, std::vector<std::string>& names) {
    names.clear();
    std::error_code ec;
    // directory_iterator leaves out "." and ".."; an error stops the loop and gives false, with
    // the names read so far left in the vector.
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec))
        names.push_back(PathToUtf8(it->path().filename()));
    return !ec;
}

bool MoveToRecycleBin(const fs::path& file) {
    std::error_code ec;
    std::wstring from = fs::absolute(file, ec).native();
    if (ec) return false;
    from.push_back(L'\0'); // a list of names, ended by an empty one
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    // FOF_ALLOWUNDO sends the file to the Recycle Bin instead of deleting it; FOF_NOCONFIRMATION
    // shows no question.
    operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION;
    return ::SHFileOperationW(&operation) == 0 && !operation.fAnyOperationsAborted;
}

namespace {
fs::path FolderFrom(UINT (*get)(LPWSTR, UINT)) {
    wchar_t buffer[MAX_PATH];
    const UINT length = get(buffer, MAX_PATH);
    // A length of 0 is failure and one of MAX_PATH or more means the buffer was too small; both
    // give C:\.
    return length > 0 && length < MAX_PATH ? fs::path(std::wstring(buffer, length))
                                           : fs::path(L"C:\\");
}
} // namespace

fs::path SystemLibraryFolder() {
    return FolderFrom(::GetSystemDirectoryW);
}

fs::path SystemRootFolder() {
    return FolderFrom(::GetWindowsDirectoryW);
}

#else

std::FILE* OpenForWriting(const fs::path& path) {
    return std::fopen(path.c_str(), "wb");
}

int SyncToDisk(std::FILE* file) {
    return ::fsync(::fileno(file));
}

std::optional<fs::path> NameOnDisk(const fs::path& folder, const fs::path& name) {
    std::error_code ec;
    // Linux names are case-sensitive, so the name is returned as given when that exact path
    // exists; an error counts as absent.
    if (fs::exists(folder / name, ec)) return name;
    return std::nullopt;
}

bool EntryNames(const fs::path& folder, std::vector<std::string>& names) {
    names.clear();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return false;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        // Dot entries are skipped to match the Windows list.
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(dir);
    return true;
}

namespace {

fs::path TrashFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // XDG_DATA_HOME takes precedence over HOME; with neither, /tmp stands in for the home folder.
    if (data && *data) return fs::path(data) / "Trash";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/tmp") / ".local" / "share" / "Trash";
}

} // namespace

bool MoveToRecycleBin(const fs::path& file) {
    std::error_code ec;
    const fs::path trash = TrashFolder();
    // Errors here are not checked: a missing folder makes the info file fail below.
    fs::create_directories(trash / "files", ec);
    fs::create_directories(trash / "info", ec);
    const std::string base = PathToUtf8(file.filename());
    std::string name = base;
    // Picks a name free in both folders: when "a.txt" is taken, "a.txt.2", then "a.txt.3".
    for (int n = 2; fs::exists(trash / "files" / Utf8ToPath(name), ec) ||
                    fs::exists(trash / "info" / Utf8ToPath(name + ".trashinfo"), ec);
         ++n)
        name = base + "." + std::to_string(n);

    const std::time_t now = std::time(nullptr);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", std::localtime(&now));
    {
        // The info file is written and closed before the move; a failed write returns before the
        // file is touched.
        std::ofstream info(trash / "info" / Utf8ToPath(name + ".trashinfo"), std::ios::binary);
        // Path holds the absolute name percent-encoded, with its slashes kept.
        info << "[Trash Info]\nPath=" << PercentEncode(PathToUtf8(fs::absolute(file, ec)), "/")
             << "\nDeletionDate=" << date << "\n";
        if (!info) return false;
    }
    fs::rename(file, trash / "files" / Utf8ToPath(name), ec);
    if (ec) { // another file system: copy, then remove
        ec.clear();
        fs::copy_file(file, trash / "files" / Utf8ToPath(name), ec);
        if (!ec) fs::remove(file, ec);
    }
    // When the file could not be moved, its info record is removed again.
    if (ec) fs::remove(trash / "info" / Utf8ToPath(name + ".trashinfo"), ec);
    return !ec;
}

fs::path SystemLibraryFolder() {
    return "/usr/lib";
}

fs::path SystemRootFolder() {
    return "/usr";
}

#endif

} // namespace talvena
