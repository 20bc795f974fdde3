#include "cli/ProgramFolder.h"

#include "util/AppPath.h"
#include "util/HostFileSystem.h"

#include <filesystem>
#include <iostream>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace talvena::cli {

fs::path ExecutableFolder() {
#if defined(_WIN32)
    wchar_t buffer[32768];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, DWORD(std::size(buffer)));
    return fs::path(std::wstring(buffer, length)).parent_path();
#else
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : self.parent_path();
#endif
}

bool UseProgramFolder(const std::string& hostFolder) {
    const fs::path programHost = hostFolder.empty() ? ExecutableFolder() : Utf8ToPath(hostFolder);
    std::error_code ec;
    if (hostFolder.empty())
        SetAppPathForExecutable(PathToUtf8(programHost));
    else
        SetAppPathFromHost(PathToUtf8(fs::absolute(programHost, ec)));
    if (!AppPath().empty()) return true;
    std::cerr << "talvena-cli: la cartella del programma " << PathToUtf8(programHost)
              << " non si trova su nessuna unità (vedere TALVENA_DRIVES)\n";
    return false;
}

} // namespace talvena::cli
