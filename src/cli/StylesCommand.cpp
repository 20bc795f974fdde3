// talvena-cli styles: the models of the style catalogue, read as the wizard reads it, for the
// scripts that work on every model.
#include "cli/Commands.h"
#include "cli/ProgramFolder.h"
#include "model/StyleCatalogue.h"
#include "util/Interaction.h"

#include <iostream>

namespace talvena::cli {

int RunStyles(const std::vector<std::string>& args) {
    std::string programFolder;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--program-folder" && i + 1 < args.size() && programFolder.empty()) {
            programFolder = args[++i];
        } else {
            std::cerr << "Uso: talvena-cli styles [--program-folder CARTELLA]\n";
            return 2;
        }
    }
    if (!UseProgramFolder(programFolder)) return 1;

    const StyleCatalogue catalogue = StyleCatalogue::Load();
    if (!catalogue.Ok()) {
        UI().MsgBox(catalogue.Message(), vbCritical);
        return 1;
    }
    for (const int model : catalogue.Models())
        std::cout << catalogue.FullPath(model) << '\n';
    std::cout.flush();
    return std::cout ? 0 : 1;
}

} // namespace talvena::cli
