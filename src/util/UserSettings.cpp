#include "util/UserSettings.h"

#include "util/HostFileSystem.h"

#include <cstdlib>

namespace talvena {
namespace {

std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? Utf8ToPath(value) : std::filesystem::path();
}

} // namespace

std::filesystem::path UserSettingsFile() {
#if defined(_WIN32)
    std::filesystem::path folder = FromEnvironment("APPDATA");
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

IniFile LoadUserSettings() {
    const std::filesystem::path file = UserSettingsFile();
    if (file.empty()) return {};
    const std::string model = HostFileSystem::Instance().ToModel(file);
    return model.empty() ? IniFile() : IniFile::Load(model);
}

} // namespace talvena
