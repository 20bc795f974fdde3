// talvena-cli build: generates a project's site with the same code as the wizard, printing each
// progress step and every message the wizard would show.
#include "cli/Commands.h"
#include "cli/ProgramFolder.h"
#include "generator/SiteExport.h"
#include "model/ProjectFile.h"
#include "model/Site.h"
#include "richtext/RichTextBox.h"
#include "util/FailureMessage.h"
#include "util/Files.h"
#include "util/HostFileSystem.h"
#include "util/Interaction.h"
#include "util/Strings.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace fs = std::filesystem;

namespace talvena::cli {
namespace {

// This text is printed, with exit status 2, for any unknown or misplaced argument.
constexpr const char* kBuildUsage =
    "Uso: talvena-cli build PROGETTO.tvp [--out CARTELLA] [--program-folder CARTELLA]\n"
    "                       [--original-photos] [--keep-photo-data]\n";

// Prints what the wizard would show in a message box and counts it: the build failed if any.
class CountingInteraction : public ConsoleInteraction {
public:
    // Every message is printed as the console would print it and also counted; RunBuild treats
    // even one message as a failed build.
    int MsgBox(std::string_view text, int style) override {
        ++shown;
        return ConsoleInteraction::MsgBox(text, style);
    }
    int shown = 0;
};

// Puts the message on standard error with the tool's prefix and returns exit status 1.
int Fail(const std::string& message) {
    std::cerr << "talvena-cli: " << message << "\n";
    return 1;
}

} // namespace

int RunBuild(const std::vector<std::string>& args) {
    std::string project, out, programFolder;
    PhotoOptions photos;
    // Options may come in any order. The first argument not starting with '-' is the project; a
    // second one, or an --out or --program-folder with no value after it, is wrong usage. For
    // example, "build a.tvp b.tvp" returns 2.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--original-photos") {
            photos.webCopies = false;
        } else if (a == "--keep-photo-data") {
            photos.removePrivateData = false;
        } else if ((a == "--out" || a == "--program-folder") && i + 1 < args.size()) {
            (a == "--out" ? out : programFolder) = args[++i];
        } else if (!a.empty() && a[0] != '-' && project.empty()) {
            project = a;
        } else {
            std::cerr << kBuildUsage;
            return 2;
        }
    }
    if (project.empty()) {
        std::cerr << kBuildUsage;
        return 2;
    }

    auto& hfs = HostFileSystem::Instance();
    // The program folder is set before anything is read; UseProgramFolder has already said why
    // when it fails.
    if (!UseProgramFolder(programFolder)) return 1;

    std::ifstream in(Utf8ToPath(project), std::ios::binary);
    if (!in) return Fail("impossibile aprire il progetto " + project);
    // The whole project file is read into memory for the reader.
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    classSite site;
    ProjectReader reader(bytes);
    // FailureSentence adds the reader's own error to the sentence about the damaged file.
    if (!ReadProject(site, reader))
        return Fail(
            FailureSentence(project + ": il file di progetto è danneggiato.", reader.Error()));

    if (!out.empty()) {
        std::error_code ec;
        // --out is made absolute from the current directory, then turned into a drive-letter path
        // through the drive map; it is empty when no drive holds it.
        const std::string model = hfs.ToModel(fs::absolute(Utf8ToPath(out), ec));
        if (model.empty())
            return Fail("la cartella " + out +
                        " non si trova su nessuna unità (vedere TALVENA_DRIVES)");
        site.SetExportDir(FixTrailingSlash(model, true));
    }
    const std::string exportDir = site.ExportDir();
    // This also checks the folder stored in the project when --out is missing: "C:\Sito" passes,
    // while "Sito" or "\\server\x" fails.
    if (exportDir.size() < 3 || exportDir[1] != ':' || exportDir[2] != '\\')
        return Fail("la cartella di destinazione \"" + exportDir +
                    "\" deve iniziare con una lettera di unità");

    // The counting interface is installed before MakeFolderTree, so any message that call shows is
    // printed and counted too.
    CountingInteraction ui;
    ScopedUI scoped(ui);
    if (!MakeFolderTree(exportDir)) return 1;

    // The converter must outlive Export, since the site keeps only a pointer to it.
    RichTextBox converter;
    site.SetRTFControl(&converter);
    // Each step prints as a line like " 40% text" and is flushed, so it shows at once even when
    // the output is piped.
    site.ExportStatus = [](const std::string& sStatus, std::int16_t iPercent) {
        std::printf("%3d%% %s\n", int(iPercent), sStatus.c_str());
        std::fflush(stdout);
    };
    const bool built = Export(site, photos);
    // Export returning true is not enough: any message shown during the build also makes it fail.
    if (!built || ui.shown > 0) return 1;
    std::printf("Sito creato in %s\n", exportDir.c_str());
    return 0;
}

} // namespace talvena::cli
