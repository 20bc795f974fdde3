// The web form of the picture step: the photo plugin, a shared library of the program that
// links the imaging libraries (libvips, exiv2), opened when the first picture needs it. The
// programs themselves never link those libraries, so starting them does not pay for them.
#pragma once

#include "generator/PhotoProcessor.h"

#include <filesystem>
#include <memory>

namespace talvena {

inline constexpr char PhotoPluginFileName[] = "talvena-photos.so";

class PhotoPlugin final : public PhotoProcessor {
public:
    // The plugin of the running program, opened at the first call: beside the executable (the
    // build tree, a copy unpacked anywhere) or where the install puts it. nullptr when there is
    // none or it cannot be opened (always on Windows): the pictures are then copied as they
    // are.
    static PhotoProcessor* OfProgram();
    // The plugin in `file`; nullptr when it cannot be opened or speaks another interface.
    static std::unique_ptr<PhotoPlugin> Open(const std::filesystem::path& file);

    PhotoOutcome Process(std::string_view picture, const PhotoOptions& options,
                         std::string& result) override;

    ~PhotoPlugin() override;
    PhotoPlugin(const PhotoPlugin&) = delete;
    PhotoPlugin& operator=(const PhotoPlugin&) = delete;

private:
    PhotoPlugin() = default;
    void* m_library = nullptr;
    void* m_process = nullptr;
    void* m_release = nullptr;
};

} // namespace talvena
