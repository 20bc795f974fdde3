// Makes a symbolic link with each system's own call: the standard library offers none on
// Windows (with mingw-w64), where making one may also need a privilege.
#pragma once

#include <filesystem>

namespace talvena::test {

// False when the link could not be made.
bool MakeFolderLink(const std::filesystem::path& target, const std::filesystem::path& link);
bool MakeFileLink(const std::filesystem::path& target, const std::filesystem::path& link);

} // namespace talvena::test
