#include "support/TestPictures.h"

#include <cstdint>

namespace talvena::test {
namespace {

void Big16(std::string& out, int value) {
    out += char((value >> 8) & 0xFF);
    out += char(value & 0xFF);
}

// A marker segment: FF, its code, its length (counting itself), its bytes.
void Segment(std::string& out, unsigned char code, const std::string& bytes) {
    out += '\xFF';
    out += char(code);
    Big16(out, int(bytes.size()) + 2);
    out += bytes;
}

} // namespace

std::string FlatJpeg(int width, int height) {
    std::string out = "\xFF\xD8";
    Segment(out, 0xDB, std::string(1, '\0') + std::string(64, '\x01')); // quantisation: all 1
    std::string frame = "\x08";                                         // 8-bit samples
    Big16(frame, height);
    Big16(frame, width);
    frame += std::string("\x01\x01\x11\x00", 4); // one component, no subsampling, table 0
    Segment(out, 0xC0, frame);
    // The DC table codes difference category 0 as "00", the AC table end-of-block as "0".
    std::string dc(1, '\x00');
    dc += std::string("\x00\x01", 2) + std::string(14, '\0') + std::string(1, '\0');
    Segment(out, 0xC4, dc);
    std::string ac(1, '\x10');
    ac += std::string(1, '\x01') + std::string(15, '\0') + std::string(1, '\0');
    Segment(out, 0xC4, ac);
    Segment(out, 0xDA, std::string("\x01\x01\x00\x00\x3F\x00", 6));
    const std::uint64_t blocks = std::uint64_t((width + 7) / 8) * std::uint64_t((height + 7) / 8);
    out += std::string(std::size_t((blocks * 3 + 7) / 8), '\0');
    out += "\xFF\xD9";
    return out;
}

std::string WithExifOrientation(const std::string& jpeg, int orientation) {
    // "Exif", then a little-endian TIFF header and one directory of one entry: Orientation
    // (0x0112), a SHORT, one value.
    std::string exif("Exif\0\0II\x2A\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0", 24);
    exif += char(orientation);
    exif += std::string(7, '\0'); // the value's padding, then no next directory
    std::string segment;
    Segment(segment, 0xE1, exif);
    return jpeg.substr(0, 2) + segment + jpeg.substr(2);
}

std::string TinyGif() {
    return std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF"
                       "\x21\xF9\x04\x01\x00\x00\x00\x00\x2C\x00\x00\x00\x00\x01\x00"
                       "\x01\x00\x00\x02\x02\x44\x01\x00\x3B",
                       43);
}

std::string AnimatedGif() {
    const std::string head("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF", 19);
    const std::string loop("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    // Half a second each; the image data codes colour 0, then colour 1.
    const std::string frame("\x21\xF9\x04\x04\x32\x00\x00\x00"
                            "\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02",
                            20);
    return head + loop + frame + std::string("\x44\x01\x00", 3) + frame +
           std::string("\x4C\x01\x00", 3) + ";";
}

std::string TiffHead() {
    return std::string("II\x2A\0\x08\0\0\0\0\0\0\0\0\0", 14);
}

} // namespace talvena::test
