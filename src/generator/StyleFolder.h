// Where a style template lies: the folder "Modelli" of the program folder followed by the
// site's style path. The style path comes from project files, which are outside input, so a
// path that would leave "Modelli" is refused.
#pragma once

#include <string>
#include <string_view>

namespace talvena {

// True when the style path names a folder inside "Modelli": relative, without "." or ".."
// components, drive letters or empty components.
bool IsSafeStylePath(std::string_view stylePath);

// The template folder of a style path, or "" when the path is not safe.
std::string StyleFolder(std::string_view stylePath);

} // namespace talvena
