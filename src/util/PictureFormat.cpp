/*
 * Compares the head's first bytes with each format's signature; a head shorter than a signature
 * matches none.
 */
#include "util/PictureFormat.h"

namespace talvena {

bool IsWebPictureHead(std::string_view head) {
    static constexpr std::string_view kJpeg("\xFF\xD8\xFF", 3);
    static constexpr std::string_view kPng("\x89PNG\r\n\x1A\n", 8);
    return head.starts_with(kJpeg) || head.starts_with(kPng) || head.starts_with("GIF87a") ||
           head.starts_with("GIF89a");
}

} // namespace talvena
