// Where the running executable lies: the programs find their helper program and their plugin
// beside themselves.
#pragma once

#include <filesystem>

namespace talvena {

// The folder of the running executable; empty when the system does not say.
std::filesystem::path RunningProgramFolder();

} // namespace talvena
