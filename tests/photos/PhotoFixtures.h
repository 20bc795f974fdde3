// Photographs made by the tests with the imaging libraries themselves (libvips for the pixels,
// exiv2 for the metadata), and what the tests read back from a published copy.
#pragma once

#include <map>
#include <string>

namespace talvena::test {

// A JPEG (or PNG) of `width` x `height` that compresses like a photograph (gradients and grain),
// with a pure red square in its top left corner, as a camera stored it.
std::string PhotoJpeg(int width, int height, int quality = 92);
std::string PhotoPng(int width, int height);

// The picture with metadata added (exiv2 keys to values, "Exif.Image.Orientation" = "6").
std::string WithMetadata(const std::string& picture,
                         const std::map<std::string, std::string>& tags);
// What a phone writes: the position where the photo was taken, the maker's notes, the date.
std::map<std::string, std::string> PhoneTags(int orientation);

// The EXIF and XMP keys of a picture file (empty when exiv2 cannot read it).
std::map<std::string, std::string> MetadataOf(const std::string& picture);
bool HasLocation(const std::string& picture);

struct Decoded {
    int width = 0, height = 0;
    bool ok = false;
};
Decoded SizeOf(const std::string& picture);
// The colour at a point of the decoded picture, as stored (no orientation applied).
bool IsRedAt(const std::string& picture, int x, int y);
// Whether two picture files decode to the same pixels.
bool SamePixels(const std::string& a, const std::string& b);

} // namespace talvena::test
