/*
 * Builds the bytes of a Windows .ico file from square pictures. IcoFileBytes first encodes every
 * picture as an entry. It then writes the 6-byte header and one 16-byte directory record per
 * picture with running offsets, and appends the entries in the same order. Pictures 256 wide or
 * more become PNG data; smaller ones become a 32-bit DIB with a 1-bit mask. Numbers are written
 * little-endian through PutU16 and PutU32.
 */
#include "IcoFile.h"

#include <QBuffer>

namespace talvena::art {

namespace {

// Low byte first: 0x1234 goes out as 0x34, 0x12.
void PutU16(QByteArray& out, quint16 v) {
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

void PutU32(QByteArray& out, quint32 v) {
    PutU16(out, quint16(v & 0xFFFF));
    PutU16(out, quint16(v >> 16));
}

// A DIB as icons store it: the header gives twice the height (colour rows, then the mask),
// rows run bottom-up, colours are straight (not premultiplied) BGRA, and the 1-bit mask marks
// the fully transparent pixels.
QByteArray BitmapEntry(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();
    // Each mask row is padded to a multiple of 4 bytes: 16 pixels need 2 bytes but take 4, and 48
    // pixels take 8.
    const int maskStride = ((w + 31) / 32) * 4;
    QByteArray out;
    PutU32(out, 40);
    PutU32(out, quint32(w));
    PutU32(out, quint32(2 * h));
    PutU16(out, 1);
    PutU16(out, 32);
    PutU32(out, 0);
    // A 32 by 32 picture gives 4096 colour bytes plus 4 × 32 = 128 mask bytes, 4224 in all.
    PutU32(out, quint32(w * h * 4 + maskStride * h));
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 0);
    for (int y = h - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            out.append(char(qBlue(row[x])));
            out.append(char(qGreen(row[x])));
            out.append(char(qRed(row[x])));
            out.append(char(qAlpha(row[x])));
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray bits(maskStride, '\0');
        for (int x = 0; x < w; ++x)
            if (qAlpha(row[x]) == 0) bits[x / 8] = char(bits[x / 8] | (0x80 >> (x % 8)));
        out.append(bits);
    }
    return out;
}

QByteArray PngEntry(const QImage& picture) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
    return png;
}

} // namespace

QByteArray IcoFileBytes(const QList<QImage>& pictures) {
    QList<QByteArray> entries;
    for (const QImage& picture : pictures)
        entries.append(picture.width() >= 256 ? PngEntry(picture) : BitmapEntry(picture));

    QByteArray out;
    PutU16(out, 0);
    PutU16(out, 1); // an icon, not a cursor
    PutU16(out, quint16(pictures.size()));
    // The first entry follows header and directory: with 3 pictures it starts at 6 + 48 = 54.
    quint32 offset = quint32(6 + 16 * pictures.size());
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        // Only the width is read; the height is taken to be equal.
        const int size = pictures[i].width();
        out.append(char(size >= 256 ? 0 : size)); // 0 stands for 256
        out.append(char(size >= 256 ? 0 : size));
        out.append(char(0)); // no palette
        out.append(char(0));
        PutU16(out, 1);
        PutU16(out, 32);
        PutU32(out, quint32(entries[i].size()));
        PutU32(out, offset);
        offset += quint32(entries[i].size());
    }
    for (const QByteArray& entry : entries)
        out.append(entry);
    return out;
}

} // namespace talvena::art
