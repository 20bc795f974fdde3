// A project named on the command line, as a double click on its file in the file manager names
// it: read whole before anything else happens, and kept in the projects folder, where the
// project panel lists it and where saving writes it again.
#pragma once

#include "model/Site.h"

#include <memory>
#include <optional>
#include <string>

namespace talvena {

struct CommandLineProject {
    std::unique_ptr<classSite> site; // read whole
    std::string name;                // its entry in the project panel's list
};

// Reads the project file at `modelPath` into a site of its own. One that lies outside the
// projects folder is then copied there under the title it holds, after a question when a
// different project of that name is there already. Nothing when the file is no project, cannot
// be read or copied, or the user keeps the project already there: the reason has been shown,
// and nothing has been written.
std::optional<CommandLineProject> OpenCommandLineProject(const std::string& modelPath);

} // namespace talvena
