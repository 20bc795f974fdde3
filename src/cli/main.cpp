// talvena-cli: the wizard's work without the window, for scripts and for people who prefer a
// terminal.
#include "cli/Commands.h"
#include "util/AppPath.h"
#include "util/HostFileSystem.h"
#include "util/Interaction.h"
#include "util/ProductNames.h"

#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "Uso: talvena-cli COMANDO [OPZIONI]\n"
    "\n"
    "Comandi:\n"
    "  build PROGETTO.tvp [--out CARTELLA] [--program-folder CARTELLA]\n"
    "        [--original-photos] [--keep-photo-data]\n"
    "                                crea il sito del progetto (nella sua cartella di\n"
    "                                destinazione, o in CARTELLA); le foto grandi sono\n"
    "                                pubblicate in copie per il web e senza la posizione:\n"
    "                                --original-photos copia le foto come sono (la\n"
    "                                posizione è tolta lo stesso), --keep-photo-data\n"
    "                                lascia posizione e note della fotocamera\n"
    "  dump PROGETTO.tvp             scrive il progetto come JSON\n"
    "  pack SITO.json USCITA.tvp     scrive un file di progetto dal suo JSON\n"
    "  styles [--program-folder CARTELLA]\n"
    "                                elenca i modelli del catalogo degli stili, uno per\n"
    "                                riga\n"
    "  publish CARTELLA --host SERVER --user LOGIN [--port N] [--ca-file FILE]\n"
    "          [--allow-clear-text] [--skip-special]\n"
    "                                pubblica la cartella sul server (FTP con TLS,\n"
    "                                ftps://, sftp://); password da TALVENA_FTP_PASSWORD\n"
    "                                o dal terminale\n"
    "  --version                     mostra la versione\n"
    "  --help                        mostra questo aiuto\n";

} // namespace

// Dispatches on the first argument alone: each command's Run function gets the arguments after the
// command name, and what it returns becomes the exit status.
int main(int argc, char** argv) {
    using namespace talvena;
    // With no command at all, the usage goes to standard error with status 2, the same status an
    // unknown command gets.
    if (argc < 2) {
        std::cerr << kUsage;
        return 2;
    }
    const std::string command = argv[1];
    // Only an exact "--version" as the first argument prints the version; any arguments after it
    // are ignored.
    if (command == "--version") {
        std::cout << "talvena-cli " << AppTitle << "\n";
        return 0;
    }
    // Drops the program name and the command, so "talvena-cli build a.tvp --out x" hands RunBuild
    // {"a.tvp", "--out", "x"}.
    const std::vector<std::string> rest(argv + 2, argv + argc);
    if (command == "dump") return cli::RunDump(rest);
    if (command == "pack") return cli::RunPack(rest);
    if (command == "build") return cli::RunBuild(rest);
    if (command == "styles") return cli::RunStyles(rest);
    if (command == "publish") return cli::RunPublish(rest);
    // Help is the only path that prints the usage to standard output and returns 0; the error
    // paths print it to standard error.
    if (command == "--help" || command == "-h") {
        std::cout << kUsage;
        return 0;
    }
    // Names the unknown command, then a blank line, then the full usage.
    std::cerr << "talvena-cli: comando sconosciuto: " << command << "\n\n" << kUsage;
    return 2;
}
