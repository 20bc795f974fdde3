// The program folder (App.Path: where the catalogue, templates, structures and help lie) and
// the projects folder, as model paths.
#pragma once

#include <string>
#include <string_view>

namespace talvena {

// The program folder as a model path, without trailing backslash.
const std::string& AppPath();
void SetAppPath(std::string_view modelPath);
// Sets the program folder from a host folder (the executable's), through the drive map.
void SetAppPathFromHost(const std::string& hostFolder);
// Sets the program folder of a program whose executable lies in the host folder
// `executableFolder`: that folder itself when the data lies beside it (the build tree, a copy
// unpacked anywhere), otherwise the data folder of an installed copy (share/talvena beside the
// executables' bin folder) when the data lies there. An installed program folder is never
// written into, whoever runs the program.
void SetAppPathForExecutable(const std::string& executableFolder);

// The projects folder: "Progetti" in the program folder, or, when the program folder cannot be
// written or is an installed one, $XDG_DATA_HOME/talvena/Progetti
// (~/.local/share/talvena/Progetti). Empty for an installed copy whose user data folder lies on
// no drive: the program then has nowhere to keep projects.
std::string ProjectsFolder();

} // namespace talvena
