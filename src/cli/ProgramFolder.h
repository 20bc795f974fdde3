// The program folder of talvena-cli: where the catalogue and the templates are read from.
#pragma once

#include <filesystem>
#include <string>

namespace talvena::cli {

// The folder of the running executable.
std::filesystem::path ExecutableFolder();

// Makes the host folder (by default, when empty, the folder of talvena-cli itself) the program
// folder. False, said on standard error, when no drive holds it.
bool UseProgramFolder(const std::string& hostFolder);

} // namespace talvena::cli
