#include "wizard/CommandLineProject.h"

#include "model/ProjectFile.h"
#include "util/AppPath.h"
#include "util/CodePage.h"
#include "util/FailureMessage.h"
#include "util/Files.h"
#include "util/HostFileSystem.h"
#include "util/Interaction.h"
#include "util/Strings.h"

#include <filesystem>

namespace talvena {
namespace {

constexpr std::string_view kExtension = ".tvp";

// Whether the file is one of the projects the project panel lists: a ".tvp" file right in the
// projects folder, however the path names that folder.
bool IsListedProject(const std::string& modelPath, const std::string& folder) {
    const std::string name = FileNameOf(modelPath);
    if (name.size() <= kExtension.size() ||
        UCase(name.substr(name.size() - kExtension.size())) != ".TVP")
        return false;
    const HostFileSystem& fs = HostFileSystem::Instance();
    const auto file = fs.ToHost(fs.Absolute(modelPath));
    const auto projects = fs.ToHost(folder);
    std::error_code ec;
    return file && projects && std::filesystem::equivalent(file->parent_path(), *projects, ec);
}

} // namespace

std::optional<CommandLineProject> OpenCommandLineProject(const std::string& modelPath) {
    HostFileSystem& fs = HostFileSystem::Instance();
    const std::string path = fs.Absolute(modelPath);
    std::string bytes;
    if (auto e = fs.ReadBytes(path, bytes)) {
        UI().MsgBox(FailureMessage(path, "Errore durante la lettura del file.", e), vbExclamation);
        return std::nullopt;
    }
    auto site = std::make_unique<classSite>();
    // A title that is no plain file name could never be saved, and as the name of the copy it
    // could lead outside the projects folder.
    if (site->LoadBytes(bytes) || !IsProjectFileName(site->Title())) {
        UI().MsgBox(path + "\r\rQuesto file non è un progetto di Talvena, oppure è danneggiato: "
                           "non può essere aperto.",
                    vbExclamation);
        return std::nullopt;
    }

    const std::string folder = ProjectsFolder();
    if (IsListedProject(path, folder)) {
        const std::string name = FileNameOf(path);
        return CommandLineProject{std::move(site), name.substr(0, name.size() - kExtension.size())};
    }
    if (!MakeFolderTree(folder)) return std::nullopt;
    const std::string copy = site->ProjectFilePath();
    std::string there;
    // The same project opened again from where it came: nothing to ask.
    if (FileExists(copy) && !(!fs.ReadBytes(copy, there) && there == bytes) &&
        UI().MsgBox("Tra i progetti salvati ce n'è già uno di nome \"" + site->Title() +
                        "\". Vuoi sostituirlo con quello che stai aprendo?",
                    vbYesNo + vbQuestion + vbDefaultButton2) != vbYes)
        return std::nullopt;
    // Through a temporary file: a failed copy leaves the project that was there as it was.
    if (auto e = fs.WriteBytesAtomic(copy, bytes)) {
        UI().MsgBox(FailureMessage(copy, "Errore durante la scrittura del file.", e),
                    vbExclamation);
        return std::nullopt;
    }
    std::string name = site->Title();
    return CommandLineProject{std::move(site), std::move(name)};
}

} // namespace talvena
