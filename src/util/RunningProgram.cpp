/*
 * Asks the system for the executable's own path, through GetModuleFileNameW on Windows or the
 * /proc/self/exe link elsewhere, and returns its parent; any failure gives an empty path.
 */
#include "util/RunningProgram.h"

#include <iterator>
#include <string>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace talvena {

std::filesystem::path RunningProgramFolder() {
#if defined(_WIN32)
    wchar_t buffer[32768];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, DWORD(std::size(buffer)));
    if (length == 0) return {};
    return std::filesystem::path(std::wstring(buffer, length)).parent_path();
#else
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
#endif
}

} // namespace talvena
