// Picture files made by the tests themselves, byte by byte: what a camera or a phone writes,
// without shipping large fixtures.
#pragma once

#include <string>

namespace talvena::test {

// A baseline JPEG of a flat grey picture of any size (up to 65535 a side): every 8 x 8 block
// the same, three bits each, so that even 200 megapixels take about a megabyte.
std::string FlatJpeg(int width, int height);

// The JPEG with an EXIF block saying how the camera was held (1 upright, 6 turned a quarter
// clockwise, 8 a quarter the other way), as a phone writes it right after the start marker.
std::string WithExifOrientation(const std::string& jpeg, int orientation);

// A GIF of one pixel (Qt reads GIF but does not write it).
std::string TinyGif();

// A GIF animation of two frames of one pixel, black then white, looping.
std::string AnimatedGif();

// The start of a TIFF file (Intel byte order), as cameras and scanners write it.
std::string TiffHead();

} // namespace talvena::test
