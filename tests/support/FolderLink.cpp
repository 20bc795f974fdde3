/*
 * Creates file or folder symbolic links, returning false instead of throwing when that fails.
 */
#include "support/FolderLink.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace talvena::test {

namespace {

bool MakeLink(const std::filesystem::path& target, const std::filesystem::path& link, bool folder) {
#if defined(_WIN32)
    // Some implementations of the call report success and make nothing.
    const DWORD flags =
        SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE | (folder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0);
    // The flag allows creation without elevation where the system permits it; the attribute check
    // catches a call that reports success for a link that does not exist.
    return ::CreateSymbolicLinkW(link.c_str(), target.c_str(), flags) != 0 &&
           ::GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES;
#else
    // The error_code overloads report failure in ec instead of throwing.
    std::error_code ec;
    if (folder)
        std::filesystem::create_directory_symlink(target, link, ec);
    else
        std::filesystem::create_symlink(target, link, ec);
    return !ec;
#endif
}

} // namespace

bool MakeFolderLink(const std::filesystem::path& target, const std::filesystem::path& link) {
    return MakeLink(target, link, true);
}

bool MakeFileLink(const std::filesystem::path& target, const std::filesystem::path& link) {
    return MakeLink(target, link, false);
}

} // namespace talvena::test
