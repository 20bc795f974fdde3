// The export driver: writes the index page, the menu and every page of the site, copies the
// sound track and the template's pictures, and reports its progress through ExportStatus.
#include "generator/CopyFailure.h"
#include "generator/ExportProgress.h"
#include "generator/StyleFolder.h"
#include "model/Site.h"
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

void classSite::Export() {
    auto& hfs = HostFileSystem::Instance();
    // The export folder and its pictures folder are looked through for every file written
    // there: each is read once.
    const HostFileSystem::KeepListings keepListings;
    MakeFolderTree(ExportDir() + "\\images");

    if (!IsSafeStylePath(StylePath())) {
        // Style paths come from project files: one that leaves the template folder is not
        // followed. Nothing could be built from it, so one message says why.
        UI().MsgBox("Il modello di stile \"" + StylePath() +
                        "\" non è valido: deve indicare una cartella dentro Modelli.\r\r"
                        "Scegliere di nuovo lo stile del sito e ricreare il sito.",
                    vbExclamation);
    } else {
        RaiseExportStatus("Creazione della struttura del sito in corso... (Index.htm)", 10);
        WriteIndexPage();
        RaiseExportStatus("Creazione del frame di menu in corso... (Menu.htm)", 20);
        WriteMenuPage();
        const int pages = TotalPages();
        for (int i = 1; i <= pages; ++i) {
            RaiseExportStatus("Creazione della pagina " + std::to_string(i) + " in corso... (Page" +
                                  ZeroPad(i, 3) + ".htm)",
                              PagePercent(i, pages));
            WritePage(static_cast<std::int16_t>(i));
        }

        RaiseExportStatus("Copia dei file collegati al modello in corso...", 80);
        if (!SoundTrack().empty()) {
            const std::string target = ExportDir() + "\\" + LCase(FileNameOf(SoundTrack()));
            if (auto e = hfs.CopyFile(SoundTrack(), target)) ReportCopyFailure(SoundTrack(), e);
        }
        const std::string images = StyleFolder(StylePath()) + "\\images\\";
        int k = 0;
        for (const auto& name : hfs.ListFiles(images, "*.*")) {
            k += 2;
            RaiseExportStatus("Copia dei file collegati al modello in corso ( " + name + ") ...",
                              static_cast<std::int16_t>(80 + k));
            if (auto e = hfs.CopyFile(images + name, ExportDir() + "\\images\\" + LCase(name)))
                ReportCopyFailure(name, e);
        }
    }

    std::string().swap(m_pageContent);
    std::string().swap(m_pageBytes);
    hfs.ChangeDrive('C');
    hfs.ChangeFolder("\\");
}

} // namespace talvena
