// A picture file read for showing, as a person sees it: its size and orientation from the
// header (a photograph's EXIF orientation applied, as today's browsers apply it), then the
// picture decoded straight at the size it is shown at. A JPEG is decoded at a fraction of its
// size from the start, so a photograph of tens or hundreds of megapixels previews as fast as a
// small one and with little memory. The file is read from its host path through the host file
// system's map, without a copy in memory.
#pragma once

#include "util/FileError.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <string_view>

namespace talvena {

class PictureReader {
public:
    // Opens the file and reads its header: its file error, ErrInvalidPicture when it holds no
    // picture Qt can read.
    FileError Open(std::string_view modelPath);

    // The picture's size as it is seen (width and height swapped for a photograph turned by a
    // quarter), in pixels.
    QSize Size() const { return m_size; }
    // The file's length in bytes.
    long long Length() const { return m_length; }
    // Whether the picture can be decoded at `size`: a format that cannot decode at a smaller
    // size decodes whole first, which a picture larger than the program's memory limit for one
    // picture may not.
    bool CanRead(const QSize& size) const;
    // The picture at `size` (as seen), its orientation applied; ErrInvalidPicture when the data
    // behind the header is damaged.
    FileError Read(const QSize& size, QImage& picture);

private:
    QFile m_file;
    QImageReader m_reader;
    QSize m_stored; // as it lies in the file
    QSize m_size;
    bool m_turned = false; // a quarter turn: the file's width is the height seen
    long long m_length = 0;
};

} // namespace talvena
