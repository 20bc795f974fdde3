// The generation of a site: the export driver and the page writers, which turn a site and its
// style template into the site's files in its export folder. One SiteExport serves one whole
// generation; it keeps the page writers' buffers and the default colour of the page being
// written, and counts the failures it met.
#pragma once

#include "generator/PhotoProcessor.h"
#include "model/Site.h"
#include "util/FileError.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace talvena {

class SiteExport {
public:
    // The user's pictures pass through `photos` (nullptr: the program's photo plugin, when it
    // has one; otherwise they are copied as they are).
    explicit SiteExport(const classSite& site, const PhotoOptions& options = {},
                        PhotoProcessor* photos = nullptr)
        : m_site(site), m_photoOptions(options), m_photos(photos) {}

    // Generates the site into its ExportDir, raising the site's ExportStatus as it goes. Each
    // failure is reported once, where it is met, and the rest is still generated; false when
    // any step failed.
    bool Export();

    void WriteIndexPage();
    void WriteMenuPage();
    void WritePage(std::int16_t iPage);
    void ReplaceToken(std::string& sText, std::string_view sToken, std::string_view sValue) const;
    std::string PageBodyHtml(const classPage& oPage);
    // PageBodyHtml added at the end of sHtml.
    void AppendPageBodyHtml(std::string& sHtml, const classPage& oPage);
    std::string ObjectHtml(const classObject& oObject);
    // ObjectHtml added at the end of sHtml: the page body is built in place.
    void AppendObjectHtml(std::string& sHtml, const classObject& oObject);
    std::string HtmlFontSize(std::int16_t iSize) const;
    std::string HtmlAlign(std::int16_t iAlign) const;
    std::string HtmlColor(std::int32_t lColor) const;

    // Failures reported so far.
    int Failures() const { return m_failures; }

private:
    void RaiseExportStatus(const std::string& sStatus, std::int16_t iPercent) const;
    // A copy that failed: reported, and counted.
    void CopyFailed(std::string_view subject, const FileError& error);
    // Publishes a user's picture (model paths): the file as it is, or what the picture step
    // makes of it. Fails only as the plain copy fails.
    FileError CopyUserPicture(const std::string& from, const std::string& to);

    const classSite& m_site;
    PhotoOptions m_photoOptions;
    PhotoProcessor* m_photos; // nullptr until the first picture asks for the program's own
    std::string m_defaultColor = "#000000"; // DefaultColor of the page being written
    // Buffers that every page of the export fills in turn, its content line and its bytes: the
    // largest things an export makes, which fresh memory for each page would make slower to
    // write than to build.
    std::string m_pageContent;
    std::string m_pageBytes;
    int m_failures = 0;
};

// One whole generation of the site (SiteExport::Export).
bool Export(const classSite& site, const PhotoOptions& photos = {});

} // namespace talvena
