/*
 * Checks a style path from project files and joins it to the program's "Modelli" folder.
 */
#include "generator/StyleFolder.h"

#include "util/AppPath.h"
#include "util/Strings.h"

namespace talvena {

bool IsSafeStylePath(std::string_view stylePath) {
    if (Trim(stylePath).empty()) return false;
    // Refusing ':' keeps out drive letters, and refusing '/' leaves the backslash as the only
    // separator.
    if (stylePath.find_first_of(":/") != std::string_view::npos) return false;
    if (stylePath.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    for (;;) {
        const auto end = stylePath.find('\\', start);
        const auto part = stylePath.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Windows drops trailing dots and blanks, so "..", ". ." and "... " all climb out.
        if (part.empty() || part.find_first_not_of(". ") == std::string_view::npos) return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

std::string StyleFolder(std::string_view stylePath) {
    if (!IsSafeStylePath(stylePath)) return {};
    return AppPath() + "\\Modelli\\" + std::string(stylePath);
}

} // namespace talvena
