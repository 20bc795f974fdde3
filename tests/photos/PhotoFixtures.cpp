/*
 * Makes test pictures with libvips, adds or reads their metadata with exiv2, and decodes published
 * copies to check their size, colours and pixels. Every entry point first calls Start, so both
 * libraries are set up once before any use. Photo builds the pixels, PhotoJpeg or PhotoPng encode
 * them without metadata, and WithMetadata then adds tags. On the reading side, Decode feeds
 * SizeOf, IsRedAt and SamePixels, and MetadataOf feeds HasLocation. Image owns each libvips object
 * and releases it when it goes out of scope.
 */
#include "PhotoFixtures.h"

#include <exiv2/exiv2.hpp>
#include <vips/vips.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace talvena::test {
namespace {

// The function-local static runs its initialiser once per process; if VIPS_INIT throws, the next
// call tries again. A cache size of 0 keeps libvips from reusing earlier operations, and muting
// exiv2's log keeps damaged files from printing warnings.
void Start() {
    static const bool started = [] {
        if (VIPS_INIT("talvena-tests") != 0) throw std::runtime_error("libvips");
        vips_cache_set_max(0);
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        return true;
    }();
    (void)started;
}

// This deleter lets unique_ptr drop a GObject reference; a null pointer is skipped.
struct Unref {
    void operator()(void* o) const {
        if (o) g_object_unref(o);
    }
};
using Image = std::unique_ptr<VipsImage, Unref>;

// Turns a libvips status and output into an owning Image. A nonzero status or a null image throws
// with libvips's error text.
Image Check(VipsImage* image, int result) {
    if (result != 0 || !image) throw std::runtime_error(vips_error_buffer());
    return Image(image);
}

// Gradients in red and green, grain in blue, a red square of a tenth of the width at 0, 0.
Image Photo(int width, int height) {
    Start();
    VipsImage *xy = nullptr, *x = nullptr, *y = nullptr, *noise = nullptr, *bands = nullptr,
              *pixels = nullptr, *black = nullptr, *red = nullptr, *redBytes = nullptr,
              *out = nullptr;
    // vips_xyz makes a two-band image whose band 0 holds each pixel's x coordinate and band 1 its
    // y coordinate.
    const Image coords = Check(xy, vips_xyz(&xy, width, height, nullptr));
    const Image xs = Check(x, vips_extract_band(coords.get(), &x, 0, nullptr));
    const Image ys = Check(y, vips_extract_band(coords.get(), &y, 1, nullptr));
    // The blue channel is grain centred on 110, with a spread of 8.
    const Image grain =
        Check(noise, vips_gaussnoise(&noise, width, height, "sigma", 8.0, "mean", 110.0, nullptr));
    VipsImage* scaledX = nullptr;
    VipsImage* scaledY = nullptr;
    // Red rises from 20 at the left by 200 / width per column: at width 4000, x = 2000 gives 120.
    // Green does the same down the height, starting from 30.
    const Image sx = Check(scaledX, vips_linear1(xs.get(), &scaledX, 200.0 / width, 20.0, nullptr));
    const Image sy =
        Check(scaledY, vips_linear1(ys.get(), &scaledY, 200.0 / height, 30.0, nullptr));
    VipsImage* in[] = {sx.get(), sy.get(), grain.get()};
    const Image joined = Check(bands, vips_bandjoin(in, &bands, 3, nullptr));
    // Detail at the scale a web copy keeps (leaves, sand, skin), which pixel grain alone is not:
    // shrunk, grain averages out into a flat colour that any encoder packs into nothing.
    VipsImage *coarse = nullptr, *enlarged = nullptr, *textured = nullptr;
    // The noise is drawn at a quarter of the size and enlarged four times, so each grain covers
    // about 4 by 4 pixels: 4000 x 3000 starts from 1000 x 750.
    const Image small = Check(coarse, vips_gaussnoise(&coarse, width / 4, height / 4, "sigma", 10.0,
                                                      "mean", 0.0, nullptr));
    const Image detail = Check(enlarged, vips_resize(small.get(), &enlarged, 4.0, nullptr));
    const Image sum = Check(textured, vips_add(joined.get(), detail.get(), &textured, nullptr));
    const Image bytes = Check(pixels, vips_cast_uchar(sum.get(), &pixels, nullptr));
    // The square's side is a tenth of the width: 400 pixels for a width of 4000.
    const int side = width / 10;
    const Image zero = Check(black, vips_black(&black, side, side, "bands", 3, nullptr));
    // vips_linear on a black image gives 0 * 1 + 255, 0 * 1 + 0 and 0 * 1 + 0 per band, so the
    // square is pure red (255, 0, 0).
    double a[] = {1, 1, 1}, b[] = {255, 0, 0};
    const Image redSquare = Check(red, vips_linear(zero.get(), &red, a, b, 3, nullptr));
    const Image redU = Check(redBytes, vips_cast_uchar(redSquare.get(), &redBytes, nullptr));
    return Check(out, vips_insert(bytes.get(), redU.get(), &out, 0, 0, nullptr));
}

// Copies the buffer libvips allocated into a string, then frees it with g_free. On a failed save
// it throws before touching the buffer.
std::string Saved(void* buffer, std::size_t length, int result) {
    if (result != 0) throw std::runtime_error(vips_error_buffer());
    std::string bytes(static_cast<const char*>(buffer), length);
    g_free(buffer);
    return bytes;
}

Image Decode(const std::string& picture) {
    Start();
    VipsImage* image = nullptr;
    const int r = [&] {
        // An empty option string lets libvips detect the format from the bytes.
        image = vips_image_new_from_buffer(picture.data(), picture.size(), "", nullptr);
        return image ? 0 : -1;
    }();
    // Bytes that cannot be decoded give a null Image, which SizeOf, IsRedAt and SamePixels each
    // treat as a failed check.
    if (r != 0) return nullptr;
    // Copying the picture into memory makes its pixels directly addressable for VIPS_IMAGE_ADDR
    // and vips_getpoint. The reference to the loaded image is then dropped.
    VipsImage* memory = vips_image_copy_memory(image);
    g_object_unref(image);
    return Image(memory);
}

} // namespace

// "strip" writes no metadata, so WithMetadata adds the only tags a test photo carries.
std::string PhotoJpeg(int width, int height, int quality) {
    const Image photo = Photo(width, height);
    void* buffer = nullptr;
    std::size_t length = 0;
    return Saved(
        buffer, length,
        vips_jpegsave_buffer(photo.get(), &buffer, &length, "Q", quality, "strip", TRUE, nullptr));
}

std::string PhotoPng(int width, int height) {
    const Image photo = Photo(width, height);
    void* buffer = nullptr;
    std::size_t length = 0;
    return Saved(buffer, length,
                 vips_pngsave_buffer(photo.get(), &buffer, &length, "strip", TRUE, nullptr));
}

// Keys starting with "Xmp." go into the XMP data, and all other keys into EXIF. writeMetadata
// rewrites the picture in exiv2's in-memory io, and the whole io is then read back as the result.
std::string WithMetadata(const std::string& picture,
                         const std::map<std::string, std::string>& tags) {
    Start();
    auto image = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(picture.data()),
                                           long(picture.size()));
    image->readMetadata();
    for (const auto& [key, value] : tags) {
        if (key.rfind("Xmp.", 0) == 0)
            image->xmpData()[key] = value;
        else
            image->exifData()[key] = value;
    }
    image->writeMetadata();
    Exiv2::BasicIo& io = image->io();
    io.open();
    std::string bytes(std::size_t(io.size()), '\0');
    io.seek(0, Exiv2::BasicIo::beg);
    io.read(reinterpret_cast<Exiv2::byte*>(bytes.data()), long(bytes.size()));
    io.close();
    return bytes;
}

std::map<std::string, std::string> PhoneTags(int orientation) {
    return {
        {"Exif.Image.Orientation", std::to_string(orientation)},
        {"Exif.Photo.DateTimeOriginal", "2026:07:14 18:30:00"},
        {"Exif.Photo.MakerNote", "83 101 114 105 97 108 101 49 50 51"},
        {"Exif.GPSInfo.GPSLatitudeRef", "N"},
        {"Exif.GPSInfo.GPSLatitude", "43/1 46/1 1234/100"},
        {"Exif.GPSInfo.GPSLongitudeRef", "E"},
        {"Exif.GPSInfo.GPSLongitude", "11/1 15/1 2345/100"},
        {"Xmp.exif.GPSLatitude", "43,46.2057N"},
    };
}

// Any exiv2 exception from a file it cannot read is caught, and whatever keys were gathered before
// it are returned (none if opening failed). A later key with the same name overwrites an earlier
// one.
std::map<std::string, std::string> MetadataOf(const std::string& picture) {
    Start();
    std::map<std::string, std::string> keys;
    try {
        auto image = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(picture.data()),
                                               long(picture.size()));
        image->readMetadata();
        for (const auto& d : image->exifData())
            keys[d.key()] = d.toString();
        for (const auto& d : image->xmpData())
            keys[d.key()] = d.toString();
    } catch (...) {
    }
    return keys;
}

// A picture counts as carrying a location when any EXIF or XMP key contains "GPS".
bool HasLocation(const std::string& picture) {
    for (const auto& [key, value] : MetadataOf(picture))
        if (key.find("GPS") != std::string::npos) return true;
    return false;
}

Decoded SizeOf(const std::string& picture) {
    const Image image = Decode(picture);
    if (!image) return {};
    return {vips_image_get_width(image.get()), vips_image_get_height(image.get()), true};
}

bool IsRedAt(const std::string& picture, int x, int y) {
    const Image image = Decode(picture);
    if (!image) return false;
    double* values = nullptr;
    int n = 0;
    if (vips_getpoint(image.get(), &values, &n, x, y, nullptr) != 0 || n < 3) return false;
    // Generous thresholds (red above 200, green and blue below 60) let a pixel still count as red
    // after lossy encoding.
    const bool red = values[0] > 200 && values[1] < 60 && values[2] < 60;
    g_free(values);
    return red;
}

bool SamePixels(const std::string& a, const std::string& b) {
    const Image first = Decode(a);
    const Image second = Decode(b);
    if (!first || !second) return false;
    // Compares the total pixel byte size, then the width, then every pixel byte.
    const std::size_t size = VIPS_IMAGE_SIZEOF_IMAGE(first.get());
    return VIPS_IMAGE_SIZEOF_IMAGE(second.get()) == size &&
           vips_image_get_width(first.get()) == vips_image_get_width(second.get()) &&
           std::memcmp(VIPS_IMAGE_ADDR(first.get(), 0, 0), VIPS_IMAGE_ADDR(second.get(), 0, 0),
                       size) == 0;
}

} // namespace talvena::test
