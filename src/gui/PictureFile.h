// Pictures of the program folder and of the user (structure thumbnails, style previews, the
// pictures of image objects) read from model paths: the bytes through the host file system, the
// picture through Qt's readers (BMP, JPEG, GIF and whatever else Qt reads).
#pragma once

#include "util/FileError.h"

#include <QImage>
#include <string_view>

namespace talvena {

// Reads the picture of a file. A file that cannot be read gives its file error, one that holds
// no picture Qt can read ErrInvalidPicture; `picture` is null after any failure. The file's
// length in bytes goes to `fileLength` when it is given.
FileError LoadPicture(std::string_view modelPath, QImage& picture, long long* fileLength = nullptr);

} // namespace talvena
