// The program folder of talvena-cli: where the catalogue and the templates are read from.
#pragma once

#include <filesystem>
#include <string>

namespace talvena::cli {

// The folder of the running executable.
std::filesystem::path ExecutableFolder();

// Makes the host folder the program folder; when it is empty, the folder of talvena-cli itself,
// or the data folder of an installed copy. False, said on standard error, when no drive holds
// it.
bool UseProgramFolder(const std::string& hostFolder);

} // namespace talvena::cli
