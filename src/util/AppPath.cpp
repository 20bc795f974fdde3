#include "util/AppPath.h"

#include "util/HostFileSystem.h"
#include "util/Strings.h"
#include "util/UserSettings.h"

#include <filesystem>

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace talvena {
namespace {

std::string g_appPath;
bool g_installed = false;

// The catalogue is what every start reads first; a folder without it is no program folder.
bool HoldsProgramData(const std::filesystem::path& hostFolder) {
    auto& hfs = HostFileSystem::Instance();
    const std::string catalogue = hfs.ToModel(hostFolder / "ModelStyle.ini");
    return !catalogue.empty() && hfs.IsFile(catalogue);
}

} // namespace

const std::string& AppPath() {
    return g_appPath;
}

void SetAppPath(std::string_view modelPath) {
    g_appPath = FixTrailingSlash(modelPath, true);
    g_installed = false;
}

void SetAppPathFromHost(const std::string& hostFolder) {
    SetAppPath(HostFileSystem::Instance().ToModel(Utf8ToPath(hostFolder)));
}

void SetAppPathForExecutable(const std::string& executableFolder) {
    const std::filesystem::path beside = Utf8ToPath(executableFolder);
    // TALVENA_INSTALLED_DATA: where the install puts the data, relative to the executables.
    const std::filesystem::path installed = (beside / TALVENA_INSTALLED_DATA).lexically_normal();
    const bool isInstalled = !HoldsProgramData(beside) && HoldsProgramData(installed);
    SetAppPathFromHost(PathToUtf8(isInstalled ? installed : beside));
    g_installed = isInstalled;
}

std::string ProjectsFolder() {
    const std::string beside = g_appPath + "\\Progetti";
#if !defined(_WIN32)
    auto& hfs = HostFileSystem::Instance();
    const auto host = hfs.ToHost(g_appPath);
    // The write test alone would let root write into an installed copy.
    if (g_installed || (host && ::access(host->c_str(), W_OK) != 0)) {
        const std::filesystem::path data = UserDataFolder();
        const std::string model = data.empty() ? std::string() : hfs.ToModel(data / "Progetti");
        if (!model.empty() || g_installed) return model;
    }
#endif
    return beside;
}

} // namespace talvena
