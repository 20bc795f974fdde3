// The picture formats that every browser and mail program shows, JPEG, PNG and GIF, told from
// the first bytes of a file: a picture in another format (TIFF, HEIC, BMP...) or a file that is
// no picture would be a broken picture on the page. Nothing is decoded, so a photograph of any
// size is told at once.
#pragma once

#include <cstddef>
#include <string_view>

namespace talvena {

// How many first bytes of a file tell its format.
inline constexpr std::size_t PictureHeadLength = 8;

// True when the bytes begin a JPEG, a PNG or a GIF file.
bool IsWebPictureHead(std::string_view head);

} // namespace talvena
