#include "wizard/CommandLine.h"

#include "util/Files.h"
#include "util/HostFileSystem.h"

#include <filesystem>

namespace talvena {

std::string CommandLineText(const QStringList& arguments) {
    return arguments.mid(1).join(QLatin1Char(' ')).toStdString();
}

bool CommandLineNamesFile(const std::string& text) {
    if (text.empty()) return false;
    if (FileExists(text)) return true;
    std::error_code ec;
    std::filesystem::path host = Utf8ToPath(text);
    if (host.is_relative()) host = std::filesystem::current_path(ec) / host;
    if (ec) return false;
    const std::string model = HostFileSystem::Instance().ToModel(host.lexically_normal());
    return !model.empty() && FileExists(model);
}

} // namespace talvena
