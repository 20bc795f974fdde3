/*
 * Finds the folder the command-line tool reads its catalogue and templates from, either the
 * executable's own folder or one given by the user, and turns it into the program path. Success is
 * judged afterwards by whether AppPath came out non-empty.
 */
#include "cli/ProgramFolder.h"

#include "util/AppPath.h"
#include "util/HostFileSystem.h"
#include "util/RunningProgram.h"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace fs = std::filesystem;

namespace talvena::cli {

fs::path ExecutableFolder() {
    fs::path folder = RunningProgramFolder();
    std::error_code ec;
    // If the running program's folder is unknown, the current directory is used; if that fails
    // too, ec is set and the path is empty.
    return folder.empty() ? fs::current_path(ec) : folder;
}

bool UseProgramFolder(const std::string& hostFolder) {
    const fs::path programHost = hostFolder.empty() ? ExecutableFolder() : Utf8ToPath(hostFolder);
    std::error_code ec;
    // With no folder given, the executable's rule applies, which may pick an installed copy's data
    // folder; a given folder is made absolute first.
    if (hostFolder.empty())
        SetAppPathForExecutable(PathToUtf8(programHost));
    else
        SetAppPathFromHost(PathToUtf8(fs::absolute(programHost, ec)));
    // Either setter leaves AppPath empty when no drive holds the folder.
    if (!AppPath().empty()) return true;
    std::cerr << "talvena-cli: la cartella del programma " << PathToUtf8(programHost)
              << " non si trova su nessuna unità (vedere TALVENA_DRIVES)\n";
    return false;
}

} // namespace talvena::cli
