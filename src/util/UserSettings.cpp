#include "util/UserSettings.h"

#include "util/CodePage.h"
#include "util/HostFileSystem.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace talvena {
namespace {

#if defined(_WIN32)
// In UTF-16, as Windows keeps it: the narrow value would be in the ANSI code page.
std::filesystem::path FromEnvironment(const wchar_t* name) {
    const wchar_t* value = _wgetenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}
#else
std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? Utf8ToPath(value) : std::filesystem::path();
}
#endif

} // namespace

std::filesystem::path UserSettingsFile() {
#if defined(_WIN32)
    std::filesystem::path folder = FromEnvironment(L"APPDATA");
#else
    std::filesystem::path folder = FromEnvironment("XDG_CONFIG_HOME");
    // A relative XDG folder is to be ignored, as the base directory rules say.
    if (folder.empty() || folder.is_relative()) {
        const std::filesystem::path home = FromEnvironment("HOME");
        folder = home.empty() ? std::filesystem::path() : home / ".config";
    }
#endif
    if (folder.empty()) return {};
    return folder / "Talvena" / UserSettingsFileName;
}

std::filesystem::path UserDataFolder() {
#if defined(_WIN32)
    const std::filesystem::path folder = FromEnvironment(L"LOCALAPPDATA");
    return folder.empty() ? folder : folder / "Talvena";
#else
    std::filesystem::path folder = FromEnvironment("XDG_DATA_HOME");
    if (folder.empty() || folder.is_relative()) {
        const std::filesystem::path home = FromEnvironment("HOME");
        folder = home.empty() ? std::filesystem::path() : home / ".local" / "share";
    }
    return folder.empty() ? folder : folder / "talvena";
#endif
}

IniFile LoadUserSettings() {
    // By its host path, not through the drive map: the file belongs to the user's account,
    // not to the drives the program shows.
    const std::filesystem::path file = UserSettingsFile();
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return {};
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return in ? IniFile::Parse(DecodeAnsi(bytes.str())) : IniFile();
}

} // namespace talvena
