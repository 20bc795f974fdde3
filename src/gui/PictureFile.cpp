/*
 * Reads a whole file through the host file system into memory, then has Qt decode the picture from
 * those bytes.
 */
#include "gui/PictureFile.h"

#include "util/HostFileSystem.h"

#include <QByteArray>

namespace talvena {

FileError LoadPicture(std::string_view modelPath, QImage& picture, long long* fileLength) {
    picture = QImage();
    std::string bytes;
    if (const FileError error = HostFileSystem::Instance().ReadBytes(modelPath, bytes))
        return error;
    if (fileLength) *fileLength = static_cast<long long>(bytes.size());
    // fromRawData wraps the string without copying, so `bytes` must outlive the decode, as it does
    // here.
    if (!picture.loadFromData(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())))) {
        picture = QImage();
        return FileError::FromCode(ErrInvalidPicture);
    }
    return {};
}

} // namespace talvena
