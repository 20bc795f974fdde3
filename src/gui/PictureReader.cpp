/*
 * Open checks and opens the file and reads only the header, giving the size as seen. CanRead tells
 * beforehand whether a size fits Qt's allocation limit, and Read then decodes once at that size.
 */
#include "gui/PictureReader.h"

#include "util/HostFileSystem.h"

#include <filesystem>

namespace talvena {

FileError PictureReader::Open(std::string_view modelPath) {
    auto& hfs = HostFileSystem::Instance();
    // Only an ordinary file is opened: a pipe or a device would be waited on for ever.
    if (!hfs.IsFile(modelPath)) {
        std::string none;
        // Reading zero bytes surfaces the specific file error; a path that reads but is no
        // ordinary file gets ErrPathFileAccess.
        const FileError error = hfs.ReadHead(modelPath, 0, none);
        return error ? error : FileError::FromCode(ErrPathFileAccess);
    }
    m_file.setFileName(QString::fromStdString(PathToUtf8(*hfs.ToHost(modelPath))));
    if (!m_file.open(QIODevice::ReadOnly)) return FileError::FromCode(ErrPermissionDenied);
    m_length = m_file.size();
    m_reader.setDevice(&m_file);
    m_reader.setAutoTransform(true);
    m_stored = m_reader.size();
    if (!m_reader.canRead() || m_stored.isEmpty()) return FileError::FromCode(ErrInvalidPicture);
    m_turned = m_reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    // A quarter turn swaps the sides: a picture stored as 4000×3000 and turned by 90 degrees is
    // seen as 3000×4000.
    m_size = m_turned ? m_stored.transposed() : m_stored;
    return {};
}

bool PictureReader::CanRead(const QSize& size) const {
    if (size == m_size || m_reader.supportsOption(QImageIOHandler::ScaledSize)) return true;
    // Four bytes per pixel are compared with the limit in megabytes; a limit of 0 means there is
    // none.
    const qint64 whole = qint64(m_stored.width()) * m_stored.height() * 4;
    return whole <= qint64(QImageReader::allocationLimit()) * 1024 * 1024 ||
           QImageReader::allocationLimit() == 0;
}

FileError PictureReader::Read(const QSize& size, QImage& picture) {
    // The size asked for is the size as seen, but the reader scales the stored picture, so a
    // turned picture gets the sides swapped back.
    if (size != m_size) m_reader.setScaledSize(m_turned ? size.transposed() : size);
    picture = m_reader.read();
    return picture.isNull() ? FileError::FromCode(ErrInvalidPicture) : FileError{};
}

} // namespace talvena
