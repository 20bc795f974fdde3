/*
 * Hands pictures to a shared library loaded at run time, through its C entry points. OfProgram
 * searches once, beside the executable and then under the install's plugin folder, and keeps the
 * first library that opens for the rest of the process. Open refuses a library that lacks any
 * entry point or answers another ABI number. Process fills a request from the options and the
 * fixed web limits, copies the plugin's result and hands its buffer back. On Windows these entry
 * points answer nullptr or Failed, so pictures are copied as they are.
 */
#include "generator/PhotoPlugin.h"

#include "generator/PhotoPluginAbi.h"
#include "util/RunningProgram.h"

#if !defined(_WIN32)
#include <dlfcn.h>
#endif

namespace talvena {

#if defined(_WIN32)

PhotoProcessor* PhotoPlugin::OfProgram() {
    return nullptr;
}

std::unique_ptr<PhotoPlugin> PhotoPlugin::Open(const std::filesystem::path&) {
    return nullptr;
}

PhotoPlugin::~PhotoPlugin() = default;

PhotoOutcome PhotoPlugin::Process(std::string_view, const PhotoOptions&, std::string&) {
    return PhotoOutcome::Failed;
}

#else

PhotoProcessor* PhotoPlugin::OfProgram() {
    // The static local runs the lambda once; every later call returns the same pointer, nullptr
    // included, so a missing plugin is never searched for again.
    static const std::unique_ptr<PhotoPlugin> plugin = []() -> std::unique_ptr<PhotoPlugin> {
        const auto folder = RunningProgramFolder();
        if (folder.empty()) return nullptr;
        // TALVENA_INSTALLED_PLUGINS: where the install puts the plugin, from the executables.
        for (const auto& candidate :
             {folder / PhotoPluginFileName,
              (folder / TALVENA_INSTALLED_PLUGINS / PhotoPluginFileName).lexically_normal()}) {
            std::error_code ec;
            // The error_code keeps an unreadable or missing path from throwing: such a candidate
            // is skipped.
            if (!std::filesystem::is_regular_file(candidate, ec)) continue;
            // A file that exists but will not open lets the next candidate be tried.
            if (auto opened = Open(candidate)) return opened;
        }
        return nullptr;
    }();
    return plugin.get();
}

std::unique_ptr<PhotoPlugin> PhotoPlugin::Open(const std::filesystem::path& file) {
    // The imaging libraries start threads and register types that cannot be taken back: once
    // opened, the plugin stays until the process ends.
    void* library = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library) return nullptr;
    // Owned before the checks, so a refused library is given to dlclose by the destructor on the
    // early return.
    std::unique_ptr<PhotoPlugin> plugin(new PhotoPlugin);
    plugin->m_library = library;
    const auto abi = reinterpret_cast<talvena_photo_abi_fn>(::dlsym(library, "talvena_photo_abi"));
    plugin->m_process = ::dlsym(library, "talvena_photo_process");
    plugin->m_release = ::dlsym(library, "talvena_photo_release");
    // abi is only called when the symbol was found.
    if (!abi || abi() != TALVENA_PHOTO_ABI || !plugin->m_process || !plugin->m_release)
        return nullptr;
    return plugin;
}

PhotoPlugin::~PhotoPlugin() {
    if (m_library) ::dlclose(m_library);
}

PhotoOutcome PhotoPlugin::Process(std::string_view picture, const PhotoOptions& options,
                                  std::string& result) {
    talvena_photo_request request{};
    request.data = reinterpret_cast<const unsigned char*>(picture.data());
    request.size = picture.size();
    request.web_copy = options.webCopies ? 1 : 0;
    request.remove_private = options.removePrivateData ? 1 : 0;
    request.max_side = WebPhotoLongSide;
    request.max_bytes = WebPhotoBytes;
    request.jpeg_quality = WebPhotoJpegQuality;
    // Zeroed so that a plugin leaving it untouched gives a null data pointer.
    talvena_photo_result made{};
    const auto process = reinterpret_cast<talvena_photo_process_fn>(m_process);
    const auto release = reinterpret_cast<talvena_photo_release_fn>(m_release);
    int outcome = process(&request, &made);
    // A CHANGED outcome without data counts as a failure, so result is never assigned from a null
    // pointer.
    if (outcome == TALVENA_PHOTO_CHANGED && !made.data) outcome = TALVENA_PHOTO_FAILED;
    if (outcome == TALVENA_PHOTO_CHANGED)
        result.assign(reinterpret_cast<const char*>(made.data), made.size);
    // Called on every outcome, after the copy, so the plugin's buffer is always handed back.
    // result keeps its content unless the outcome is CHANGED.
    release(&made);
    switch (outcome) {
    case TALVENA_PHOTO_UNCHANGED:
        return PhotoOutcome::Unchanged;
    case TALVENA_PHOTO_CHANGED:
        return PhotoOutcome::Changed;
    // Any number but 0 and 1 counts as a failure.
    default:
        return PhotoOutcome::Failed;
    }
}

#endif

} // namespace talvena
