// The photo plugin: turns a user's JPEG or PNG into what a site should publish. A picture above
// the limits becomes a web copy made by libvips (shrunk while it is decoded, turned upright,
// JPEG at the given quality, PNG lossless); exiv2 removes the location and the maker's notes
// from every copy, editing the metadata alone so that the pixels of a small picture stay as
// they were. Anything either library refuses comes back as a failure, and the generator then
// copies the file as it is. Loaded by the generator with dlopen when the first picture needs
// it, so that a program that never publishes a photo never loads these libraries.
#include "generator/PhotoPluginAbi.h"

#include <exiv2/exiv2.hpp>
#include <vips/vips.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#define TALVENA_PHOTO_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using Bytes = std::vector<unsigned char>;

enum class Kind { Jpeg, Png, Other };

Kind KindOf(const unsigned char* data, std::size_t size) {
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return Kind::Jpeg;
    static const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= sizeof png && std::memcmp(data, png, sizeof png) == 0) return Kind::Png;
    return Kind::Other;
}

void Quiet(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

// Both libraries once per process. Their warnings (a damaged picture's) would end up on the
// terminal of the command-line tool: what counts is the outcome, which the caller handles.
bool Start() {
    static const bool started = [] {
        if (VIPS_INIT("talvena") != 0) return false;
        // An operation cache would answer a picture changed on disk, or new bytes at an old
        // address, with the pixels of the one before: every picture is read afresh.
        vips_cache_set_max(0);
        // Only JPEG and PNG reach the plugin; the loaders that libvips itself does not vouch
        // for with untrusted files (documents, microscope slides...) stay shut all the same.
        vips_block_untrusted_set(TRUE);
        g_log_set_handler("VIPS",
                          GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE |
                                         G_LOG_LEVEL_INFO | G_LOG_LEVEL_DEBUG),
                          Quiet, nullptr);
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();
        // libvips' worker threads are ended before the process ends, not left running through
        // the exit handlers of the program (a leak checker's among them).
        std::atexit([] { vips_shutdown(); });
        return true;
    }();
    return started;
}

// A tag that tells where the picture was taken, or the maker's own notes (serial numbers,
// owner names, sometimes the position again).
bool IsPrivate(const Exiv2::Exifdatum& datum) {
    const std::string key = datum.key();
    return datum.groupName() == "GPSInfo" || key == "Exif.Image.GPSTag" ||
           key == "Exif.Photo.MakerNote" || key.rfind("Exif.MakerNote.", 0) == 0 ||
           Exiv2::ExifTags::isMakerGroup(datum.groupName());
}

bool IsPrivate(const Exiv2::Xmpdatum& datum) {
    return datum.key().rfind("Xmp.exif.GPS", 0) == 0;
}

bool IsOrientation(std::string_view key) {
    return key == "Exif.Image.Orientation" || key == "Xmp.tiff.Orientation";
}

template <typename Data, typename Drop> bool EraseIf(Data& data, Drop drop) {
    bool erased = false;
    for (auto it = data.begin(); it != data.end();) {
        if (drop(*it)) {
            it = data.erase(it);
            erased = true;
        } else {
            ++it;
        }
    }
    return erased;
}

enum class Edit { None, Done, Failed };

// Edits the metadata of the picture in `bytes`: the private tags go when `removePrivate`; for a
// web copy (`upright`, its pixels already turned) the orientation tag and the camera's small
// preview go too, since both describe the pixels as the camera took them.
Edit EditMetadata(Bytes& bytes, bool removePrivate, bool upright) {
    try {
        auto image = Exiv2::ImageFactory::open(bytes.data(), long(bytes.size()));
        if (!image.get()) return Edit::Failed;
        image->readMetadata();
        Exiv2::ExifData& exif = image->exifData();
        Exiv2::XmpData& xmp = image->xmpData();
        bool changed = false;
        if (removePrivate) {
            changed |= EraseIf(exif, [](const Exiv2::Exifdatum& d) { return IsPrivate(d); });
            changed |= EraseIf(xmp, [](const Exiv2::Xmpdatum& d) { return IsPrivate(d); });
        }
        if (upright) {
            changed |= EraseIf(exif, [](const Exiv2::Exifdatum& d) {
                return IsOrientation(d.key()) || d.groupName() == "Thumbnail";
            });
            changed |=
                EraseIf(xmp, [](const Exiv2::Xmpdatum& d) { return IsOrientation(d.key()); });
        }
        if (!changed) return Edit::None;
        image->writeMetadata();
        Exiv2::BasicIo& io = image->io();
        if (io.open() != 0) return Edit::Failed;
        Bytes edited(static_cast<std::size_t>(io.size()));
        io.seek(0, Exiv2::BasicIo::beg);
        const auto read = io.read(edited.data(), long(edited.size()));
        io.close();
        if (read != long(edited.size()) || edited.empty()) return Edit::Failed;
        bytes.swap(edited);
        return Edit::Done;
    } catch (...) {
        // exiv2 throws for every picture it cannot parse or write; none of it may cross into
        // the generator.
        return Edit::Failed;
    }
}

// Whether a picture's metadata still holds a private tag after it was edited: a format variant
// that the writer kept a copy of (a second EXIF block, say) must not pass as cleaned.
bool StillPrivate(const Bytes& bytes) {
    try {
        auto image = Exiv2::ImageFactory::open(bytes.data(), long(bytes.size()));
        image->readMetadata();
        for (const auto& d : image->exifData())
            if (IsPrivate(d)) return true;
        for (const auto& d : image->xmpData())
            if (IsPrivate(d)) return true;
        return false;
    } catch (...) {
        return true;
    }
}

// The owner of a libvips object.
struct Unref {
    void operator()(void* object) const {
        if (object) g_object_unref(object);
    }
};
template <typename T> using Ref = std::unique_ptr<T, Unref>;

// The web copy of a picture above the limits, or false when it needs none or libvips cannot
// read it whole (a truncated or damaged file fails here rather than publishing grey blocks).
bool WebCopy(const talvena_photo_request& request, Kind kind, Bytes& copy, bool& resized) {
    Ref<VipsImage> header(vips_image_new_from_buffer(request.data, request.size, "", "access",
                                                     VIPS_ACCESS_SEQUENTIAL, nullptr));
    if (!header) return false;
    const int width = vips_image_get_width(header.get());
    const int height = vips_image_get_height(header.get());
    const int longSide = width > height ? width : height;
    if (longSide <= request.max_side && request.size <= request.max_bytes) return false;
    resized = longSide > request.max_side;

    VipsImage* made = nullptr;
    // The loader's own option: this libvips leaves the thumbnail's "fail_on" unpassed for a
    // picture in memory, and a truncated JPEG would come out with a grey bottom.
    if (vips_thumbnail_buffer(const_cast<unsigned char*>(request.data), request.size, &made,
                              request.max_side, "height", request.max_side, "size", VIPS_SIZE_DOWN,
                              "option_string", "fail_on=error", nullptr) != 0)
        return false;
    Ref<VipsImage> thumbnail(made);
    void* buffer = nullptr;
    std::size_t length = 0;
    // The metadata is kept for exiv2 to sort out: the colour profile, the date and the
    // camera's settings belong to the photograph; only what EditMetadata takes goes.
    const int saved =
        kind == Kind::Jpeg
            ? vips_jpegsave_buffer(thumbnail.get(), &buffer, &length, "Q", request.jpeg_quality,
                                   "optimize_coding", TRUE, "strip", FALSE, nullptr)
            : vips_pngsave_buffer(thumbnail.get(), &buffer, &length, "strip", FALSE, nullptr);
    if (saved != 0 || !buffer) {
        g_free(buffer);
        return false;
    }
    const auto* first = static_cast<const unsigned char*>(buffer);
    copy.assign(first, first + length);
    g_free(buffer);
    return true;
}

int Process(const talvena_photo_request& request, talvena_photo_result& result) {
    const Kind kind = KindOf(request.data, request.size);
    if (kind == Kind::Other) return TALVENA_PHOTO_UNCHANGED;
    if (!request.web_copy && !request.remove_private) return TALVENA_PHOTO_UNCHANGED;
    if (!Start()) return TALVENA_PHOTO_FAILED;

    Bytes bytes;
    bool made = false;
    if (request.web_copy) {
        Bytes copy;
        bool resized = false;
        if (WebCopy(request, kind, copy, resized) &&
            EditMetadata(copy, request.remove_private, true) != Edit::Failed &&
            // A copy of the same size that came out heavier (a PNG packed tighter than our
            // encoder packs it) is no lighter for the visitor: the original serves better.
            (resized || copy.size() < request.size)) {
            bytes.swap(copy);
            made = true;
        }
    }
    if (!made) {
        bytes.assign(request.data, request.data + request.size);
        switch (EditMetadata(bytes, request.remove_private != 0, false)) {
        case Edit::None:
            return TALVENA_PHOTO_UNCHANGED;
        case Edit::Failed:
            return TALVENA_PHOTO_FAILED;
        case Edit::Done:
            break;
        }
    }
    if (request.remove_private && StillPrivate(bytes)) return TALVENA_PHOTO_FAILED;

    result.data = static_cast<unsigned char*>(std::malloc(bytes.size()));
    if (!result.data) return TALVENA_PHOTO_FAILED;
    std::memcpy(result.data, bytes.data(), bytes.size());
    result.size = bytes.size();
    return TALVENA_PHOTO_CHANGED;
}

} // namespace

TALVENA_PHOTO_EXPORT int talvena_photo_abi(void) {
    return TALVENA_PHOTO_ABI;
}

TALVENA_PHOTO_EXPORT int talvena_photo_process(const talvena_photo_request* request,
                                               talvena_photo_result* result) {
    if (!request || !result || !request->data || request->max_side < 1) return TALVENA_PHOTO_FAILED;
    result->data = nullptr;
    result->size = 0;
    try {
        return Process(*request, *result);
    } catch (...) {
        return TALVENA_PHOTO_FAILED;
    }
}

TALVENA_PHOTO_EXPORT void talvena_photo_release(talvena_photo_result* result) {
    if (!result) return;
    std::free(result->data);
    result->data = nullptr;
    result->size = 0;
}
