// The commands of talvena-cli. Each takes the arguments behind its name and returns the exit
// status: 0 done, 1 failed (said on standard error), 2 wrong usage.
#pragma once

#include <string>
#include <vector>

namespace talvena::cli {

// dump PROJECT.tvp: the project as JSON on standard output.
int RunDump(const std::vector<std::string>& args);
// pack SITE.json OUT.tvp: a project file from its JSON.
int RunPack(const std::vector<std::string>& args);
// build PROJECT.tvp [--out FOLDER] [--program-folder FOLDER]: the site of a project.
int RunBuild(const std::vector<std::string>& args);
// styles [--program-folder FOLDER]: the paths of the catalogue's models, one a line.
int RunStyles(const std::vector<std::string>& args);
// publish FOLDER --host HOST --user USER [--port N] [--ca-file FILE]: uploads a folder.
int RunPublish(const std::vector<std::string>& args);

} // namespace talvena::cli
