#include "support/FolderLink.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace talvena::test {

bool MakeFolderLink(const std::filesystem::path& target, const std::filesystem::path& link) {
#if defined(_WIN32)
    // Some implementations of the call report success and make nothing.
    return ::CreateSymbolicLinkW(link.c_str(), target.c_str(),
                                 SYMBOLIC_LINK_FLAG_DIRECTORY |
                                     SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) != 0 &&
           ::GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES;
#else
    std::error_code ec;
    std::filesystem::create_directory_symlink(target, link, ec);
    return !ec;
#endif
}

bool MakeFileLink(const std::filesystem::path& target, const std::filesystem::path& link) {
#if defined(_WIN32)
    return ::CreateSymbolicLinkW(link.c_str(), target.c_str(),
                                 SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) != 0 &&
           ::GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES;
#else
    std::error_code ec;
    std::filesystem::create_symlink(target, link, ec);
    return !ec;
#endif
}

} // namespace talvena::test
