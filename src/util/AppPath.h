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

// The projects folder: "Progetti" in the program folder, or, when the program folder cannot be
// written (an installed copy), $XDG_DATA_HOME/talvena/Progetti (~/.local/share/talvena/Progetti).
std::string ProjectsFolder();

} // namespace talvena
