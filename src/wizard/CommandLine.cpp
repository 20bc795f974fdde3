/*
 * Joins the program's arguments into one text, then finds the existing file it names as a model
 * path: first read as a model path, then as a host path mapped onto the drives.
 */
#include "wizard/CommandLine.h"

#include "util/Files.h"
#include "util/HostFileSystem.h"

#include <filesystem>

namespace talvena {

std::string CommandLineText(const QStringList& arguments) {
    return arguments.mid(1).join(QLatin1Char(' ')).toStdString();
}

std::string CommandLineFile(const std::string& text) {
    if (text.empty()) return {};
    if (FileExists(text)) return HostFileSystem::Instance().Absolute(text);
    std::error_code ec;
    std::filesystem::path host = Utf8ToPath(text);
    if (host.is_relative()) host = std::filesystem::current_path(ec) / host;
    // A failed lookup of the current folder gives no file rather than a guessed path.
    if (ec) return {};
    std::string model = HostFileSystem::Instance().ToModel(host.lexically_normal());
    return !model.empty() && FileExists(model) ? model : std::string();
}

} // namespace talvena
