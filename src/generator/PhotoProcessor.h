// The step that the user's pictures pass through on their way to the site. Its plain form is no
// processor at all: the file is copied as it is, as the Windows build always does. The web form
// (PhotoPlugin) makes web copies of large photographs and removes the place where a picture was
// taken.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace talvena {

// What the user chose for the pictures of a generation.
struct PhotoOptions {
    // A JPEG or PNG above the limits below is published as a web copy under the same name.
    bool webCopies = true;
    // The location (GPS) and the maker's notes are removed from every copy.
    bool removePrivateData = true;
};

// The limits of a picture that the web needs no lighter: a photograph shown a few hundred
// pixels wide is still sharp on a screen of twice the density at 1600 pixels.
inline constexpr int WebPhotoLongSide = 1600;
inline constexpr std::size_t WebPhotoBytes = 500 * 1000;
// Clean to the eye in photographs, a fifth of the weight of what phones write.
inline constexpr int WebPhotoJpegQuality = 82;

enum class PhotoOutcome {
    Unchanged, // publish the file as it is
    Changed,   // publish the result in its place
    Failed,    // not a picture this step can handle: publish the file as it is
};

class PhotoProcessor {
public:
    virtual ~PhotoProcessor() = default;
    // The file to publish for the picture file `picture` (its whole content).
    virtual PhotoOutcome Process(std::string_view picture, const PhotoOptions& options,
                                 std::string& result) = 0;
};

} // namespace talvena
