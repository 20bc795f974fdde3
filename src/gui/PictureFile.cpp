#include "gui/PictureFile.h"

#include "util/HostFileSystem.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace talvena {

FileError LoadPicture(std::string_view modelPath, QImage& picture, long long* fileLength) {
    picture = QImage();
    std::string bytes;
    if (const FileError error = HostFileSystem::Instance().ReadBytes(modelPath, bytes))
        return error;
    if (fileLength) *fileLength = static_cast<long long>(bytes.size());
    if (!picture.loadFromData(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())))) {
        picture = QImage();
        return FileError::FromCode(ErrInvalidPicture);
    }
    return {};
}

FileError CheckPicture(std::string_view modelPath) {
    // Every format's header, with the sizes it gives, lies within its first few kilobytes.
    std::string bytes;
    if (const FileError error = HostFileSystem::Instance().ReadHead(modelPath, 4096, bytes))
        return error;
    QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead() || !reader.size().isValid())
        return FileError::FromCode(ErrInvalidPicture);
    return {};
}

} // namespace talvena
