// The export driver: writes the index page, the menu and every page of the site, copies the
// sound track and the template's pictures, and reports its progress through ExportStatus.
#include "generator/CopyFailure.h"
#include "generator/ExportProgress.h"
#include "generator/SiteExport.h"
#include "generator/StyleFolder.h"
#include "util/CodePage.h"
#include "util/Files.h"
#include "util/HostFileSystem.h"
#include "util/Interaction.h"
#include "util/Strings.h"

#include <cmath>

namespace talvena {

std::int16_t PagePercent(int page, int pages) {
    if (pages <= 0) return 80;
    return static_cast<std::int16_t>(std::nearbyint(20.0 + double(60 * page) / double(pages)));
}

bool Export(const classSite& site, const PhotoOptions& photos) {
    return SiteExport(site, photos).Export();
}

void SiteExport::RaiseExportStatus(const std::string& sStatus, std::int16_t iPercent) const {
    if (m_site.ExportStatus) m_site.ExportStatus(sStatus, iPercent);
}

void SiteExport::CopyFailed(std::string_view subject, const FileError& error) {
    ReportCopyFailure(subject, error);
    ++m_failures;
}

bool SiteExport::Export() {
    auto& hfs = HostFileSystem::Instance();
    const classSite& site = m_site;
    m_failures = 0;
    // The export folder and its pictures folder are looked through for every file written
    // there: each is read once.
    const HostFileSystem::KeepListings keepListings;
    if (!MakeFolderTree(site.ExportDir() + "\\images")) ++m_failures;

    if (!IsSafeStylePath(site.StylePath())) {
        // Style paths come from project files: one that leaves the template folder is not
        // followed. Nothing could be built from it, so one message says why.
        UI().MsgBox("Il modello di stile \"" + site.StylePath() +
                        "\" non è valido: deve indicare una cartella dentro Modelli.\r\r"
                        "Scegliere di nuovo lo stile del sito e ricreare il sito.",
                    vbExclamation);
        ++m_failures;
    } else {
        RaiseExportStatus("Creazione della struttura del sito in corso... (Index.htm)", 10);
        WriteIndexPage();
        RaiseExportStatus("Creazione del frame di menu in corso... (Menu.htm)", 20);
        WriteMenuPage();
        const int pages = site.TotalPages();
        for (int i = 1; i <= pages; ++i) {
            RaiseExportStatus("Creazione della pagina " + std::to_string(i) + " in corso... (Page" +
                                  ZeroPad(i, 3) + ".htm)",
                              PagePercent(i, pages));
            WritePage(static_cast<std::int16_t>(i));
        }

        RaiseExportStatus("Copia dei file collegati al modello in corso...", 80);
        if (!site.SoundTrack().empty()) {
            const std::string target =
                site.ExportDir() + "\\" + LCase(FileNameOf(site.SoundTrack()));
            if (auto e = hfs.CopyFile(site.SoundTrack(), target)) CopyFailed(site.SoundTrack(), e);
        }
        const std::string images = StyleFolder(site.StylePath()) + "\\images\\";
        int k = 0;
        for (const auto& name : hfs.ListFiles(images, "*.*")) {
            k += 2;
            RaiseExportStatus("Copia dei file collegati al modello in corso ( " + name + ") ...",
                              static_cast<std::int16_t>(80 + k));
            if (auto e = hfs.CopyFile(images + name, site.ExportDir() + "\\images\\" + LCase(name)))
                CopyFailed(name, e);
        }
    }

    hfs.ChangeDrive('C');
    hfs.ChangeFolder("\\");
    return m_failures == 0;
}

} // namespace talvena
