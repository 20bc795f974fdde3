// Writes a Windows icon file holding several sizes of one picture.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace talvena::art {

// The bytes of an .ico file with one entry per picture (each square, 256 pixels at most).
// Pictures below 256 pixels are stored as 32-bit bitmaps, which every version of Windows
// reads; the 256-pixel one as PNG, as Windows expects for that size.
QByteArray IcoFileBytes(const QList<QImage>& pictures);

} // namespace talvena::art
