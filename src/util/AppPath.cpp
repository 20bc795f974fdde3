#include "util/AppPath.h"

#include "util/HostFileSystem.h"
#include "util/Strings.h"
#include "util/UserSettings.h"

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace talvena {
namespace {
std::string g_appPath;
} // namespace

const std::string& AppPath() {
    return g_appPath;
}

void SetAppPath(std::string_view modelPath) {
    g_appPath = FixTrailingSlash(modelPath, true);
}

void SetAppPathFromHost(const std::string& hostFolder) {
    SetAppPath(HostFileSystem::Instance().ToModel(Utf8ToPath(hostFolder)));
}

std::string ProjectsFolder() {
    const std::string beside = g_appPath + "\\Progetti";
#if !defined(_WIN32)
    auto& hfs = HostFileSystem::Instance();
    const auto host = hfs.ToHost(g_appPath);
    if (host && ::access(host->c_str(), W_OK) != 0) {
        const std::filesystem::path data = UserDataFolder();
        const std::string model = data.empty() ? std::string() : hfs.ToModel(data / "Progetti");
        if (!model.empty()) return model;
    }
#endif
    return beside;
}

} // namespace talvena
