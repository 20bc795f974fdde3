#include "util/Files.h"

#include "util/FailureMessage.h"
#include "util/HostFileSystem.h"
#include "util/Interaction.h"
#include "util/Strings.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace talvena {

bool FileExists(std::string_view sPath) {
    if (sPath.find_first_of("*?") != std::string_view::npos) return false;
    return HostFileSystem::Instance().CanRead(sPath);
}

bool DeleteFile(std::string_view sPath) {
    if (!FileExists(sPath)) return true;
    return !HostFileSystem::Instance().RemoveFile(sPath);
}

namespace {

// Percent-encodes a host path for the Path= line of a .trashinfo file.
std::string TrashUrlPath(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

fs::path TrashFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data) return fs::path(data) / "Trash";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/tmp") / ".local" / "share" / "Trash";
}

// Moves a file to the freedesktop trash of the user; false when it could not.
bool MoveToTrash(const fs::path& file) {
    std::error_code ec;
    const fs::path trash = TrashFolder();
    fs::create_directories(trash / "files", ec);
    fs::create_directories(trash / "info", ec);
    const std::string base = PathToUtf8(file.filename());
    std::string name = base;
    for (int n = 2; fs::exists(trash / "files" / Utf8ToPath(name), ec) ||
                    fs::exists(trash / "info" / Utf8ToPath(name + ".trashinfo"), ec);
         ++n)
        name = base + "." + std::to_string(n);

    const std::time_t now = std::time(nullptr);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", std::localtime(&now));
    {
        std::ofstream info(trash / "info" / Utf8ToPath(name + ".trashinfo"), std::ios::binary);
        info << "[Trash Info]\nPath=" << TrashUrlPath(PathToUtf8(fs::absolute(file, ec)))
             << "\nDeletionDate=" << date << "\n";
        if (!info) return false;
    }
    fs::rename(file, trash / "files" / Utf8ToPath(name), ec);
    if (ec) { // another file system: copy, then remove
        ec.clear();
        fs::copy_file(file, trash / "files" / Utf8ToPath(name), ec);
        if (!ec) fs::remove(file, ec);
    }
    if (ec) fs::remove(trash / "info" / Utf8ToPath(name + ".trashinfo"), ec);
    return !ec;
}

} // namespace

void DeleteToRecycleBin(std::string_view sPath, bool bRecycle) {
    auto& hfs = HostFileSystem::Instance();
    if (!hfs.IsFile(sPath)) return;
    if (!bRecycle) {
        hfs.RemoveFile(sPath);
        return;
    }
    MoveToTrash(*hfs.ToHost(sPath));
}

bool MakeFolderTree(std::string_view sPath) {
    auto& hfs = HostFileSystem::Instance();
    const char savedDrive = hfs.CurrentDrive();
    const std::string savedFolder = hfs.CurrentFolder();
    const std::string path = FixTrailingSlash(sPath, false);

    auto restore = [&] {
        hfs.ChangeDrive(savedDrive);
        hfs.ChangeFolder(savedFolder);
    };
    auto fail = [&](const FileError& error) {
        UI().MsgBox(FailureMessage(path,
                                   "Errore nel tentativo di creare la cartella. Specificare "
                                   "correttamente il nome.",
                                   error, ':'),
                    vbCritical);
        restore();
        return false;
    };

    if (Trim(path).empty()) return fail({});
    if (auto e = hfs.ChangeDrive(path[0])) return fail(e);
    if (auto e = hfs.ChangeFolder("\\")) return fail(e);

    std::size_t previous = 2; // the backslash behind the drive letter and the colon
    for (std::size_t at = path.find('\\', 3); at != std::string::npos;
         at = path.find('\\', at + 1)) {
        const std::string component = path.substr(previous + 1, at - previous - 1);
        previous = at;
        if (auto e = hfs.MakeFolder(component); e && e.Number != ErrPathFileAccess) return fail(e);
        if (auto e = hfs.ChangeFolder(component)) return fail(e);
    }
    restore();
    return true;
}

namespace {
std::string HostFolderAsModel(const char* host) {
    std::string model = HostFileSystem::Instance().ToModel(host);
    return model.empty() ? "C:\\" : FixTrailingSlash(model, false);
}
} // namespace

std::string SystemFolder() {
    return HostFolderAsModel("/usr/lib");
}
std::string WindowsFolder() {
    return HostFolderAsModel("/usr");
}
int WindowsVersion() {
    return 2;
}

} // namespace talvena
