/*
 * Wraps the host file system singleton with file checks, deletion and folder creation on
 * Windows-style paths. MakeFolderTree changes the current drive and folder as it walks, then puts
 * both back on every exit.
 */
#include "util/Files.h"

#include "util/FailureMessage.h"
#include "util/HostFileSystem.h"
#include "util/Interaction.h"
#include "util/PlatformFiles.h"
#include "util/Strings.h"

namespace fs = std::filesystem;

namespace talvena {

bool FileExists(std::string_view sPath) {
    // A wildcard never names one file, so it is answered false before the file system is asked.
    if (sPath.find_first_of("*?") != std::string_view::npos) return false;
    return HostFileSystem::Instance().CanRead(sPath);
}

bool DeleteFile(std::string_view sPath) {
    // Nothing to remove counts as success; otherwise the result is the inverse of RemoveFile's
    // error.
    if (!FileExists(sPath)) return true;
    return !HostFileSystem::Instance().RemoveFile(sPath);
}

void DeleteToRecycleBin(std::string_view sPath, bool bRecycle) {
    auto& hfs = HostFileSystem::Instance();
    if (!hfs.IsFile(sPath)) return;
    if (!bRecycle) {
        hfs.RemoveFile(sPath);
        return;
    }
    MoveToRecycleBin(*hfs.ToHost(sPath));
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

    // Components lie between consecutive backslashes from index 2: "C:\A\B\" makes and enters A,
    // then B. A last name with no backslash after it is not made.
    std::size_t previous = 2; // the backslash behind the drive letter and the colon
    for (std::size_t at = path.find('\\', 3); at != std::string::npos;
         at = path.find('\\', at + 1)) {
        const std::string component = path.substr(previous + 1, at - previous - 1);
        previous = at;
        // ErrPathFileAccess, which FromErrno gives for EEXIST, is passed over so existing folders
        // are entered; ChangeFolder then fails if the name is no folder.
        if (auto e = hfs.MakeFolder(component); e && e.Number != ErrPathFileAccess) return fail(e);
        if (auto e = hfs.ChangeFolder(component)) return fail(e);
    }
    restore();
    return true;
}

namespace {
std::string HostFolderAsModel(const fs::path& host) {
    std::string model = HostFileSystem::Instance().ToModel(host);
    return model.empty() ? "C:\\" : FixTrailingSlash(model, false);
}
} // namespace

std::string SystemFolder() {
    return HostFolderAsModel(SystemLibraryFolder());
}
std::string WindowsFolder() {
    return HostFolderAsModel(SystemRootFolder());
}
int WindowsVersion() {
    return 2;
}

} // namespace talvena
