// The copy of a user's picture into the site's pictures folder, through the picture step.
#include "generator/PhotoPlugin.h"
#include "generator/SiteExport.h"
#include "util/HostFileSystem.h"
#include "util/PictureFormat.h"

namespace talvena {
namespace {

// A picture file this heavy is no photograph of a camera: it is published as it is rather than
// read whole into memory.
constexpr std::size_t MaxProcessedBytes = 256u * 1024u * 1024u;

} // namespace

FileError SiteExport::CopyUserPicture(const std::string& from, const std::string& to) {
    auto& hfs = HostFileSystem::Instance();
    const bool wanted = m_photoOptions.webCopies || m_photoOptions.removePrivateData;
    std::string head;
    if (!wanted || hfs.ReadHead(from, PictureHeadLength, head) || !IsWebPictureHead(head))
        return hfs.CopyFile(from, to);
    if (!m_photos) m_photos = PhotoPlugin::OfProgram();
    const auto size = hfs.FileSize(from);
    if (!m_photos || !size || *size > MaxProcessedBytes) return hfs.CopyFile(from, to);

    std::string picture, published;
    if (hfs.ReadBytes(from, picture) ||
        m_photos->Process(picture, m_photoOptions, published) != PhotoOutcome::Changed)
        return hfs.CopyFile(from, to);
    // A generated picture, like a page, is made again by the next generation: not worth waiting
    // for the disk.
    return hfs.WriteBytesAtomic(to, published, HostFileSystem::Sync::Cached);
}

} // namespace talvena
