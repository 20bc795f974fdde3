// The page writers on arbitrary template files: the input serves as Index.html, menu.htm and
// Page001.htm of a small site whose pages hold a picture and a formatted text.
#include "generator/SiteExport.h"
#include "model/Site.h"
#include "richtext/RichTextBox.h"
#include "support/ScriptedInteraction.h"
#include "util/AppPath.h"
#include "util/HostFileSystem.h"
#include "util/Interaction.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvena;

namespace {

// A site of two pages in style "Prova\Fuzz", exported to C:\Sito under a temporary root that
// stands for drive C; it is built once and shared by every run.
struct Setup {
    // The process id in the folder name keeps parallel fuzzing processes out of each other's
    // files.
    fs::path root =
        fs::temp_directory_path() / ("talvena-fuzz-template-" + std::to_string(::getpid()));
    fs::path model = root / "Programma" / "Modelli" / "Prova" / "Fuzz";
    test::ScriptedInteraction ui;
    RichTextBox converter;
    classSite site;

    Setup() {
        fs::create_directories(model / "images");
        fs::create_directories(root / "Sito");
        std::ofstream(root / "foto.jpg", std::ios::binary) << "JPG";
        std::ofstream(model / "images" / "sfondo.gif", std::ios::binary) << "GIF";
        // Drive C maps to the temporary root, so "C:\Programma", "C:\foto.jpg" and "C:\Sito" all
        // resolve under it.
        HostFileSystem::Instance().SetDriveMap({{'C', root}});
        SetAppPath("C:\\Programma");
        SetUI(&ui);
        site.SetTitle("Sito PAGE_TITLE");
        site.SetAuthorName("Autore");
        site.SetStylePath("Prova\\Fuzz");
        site.SetExportDir("C:\\Sito");
        // The page count is set to match the two pages added below.
        site.SetTotalPages(2);
        site.SetRTFControl(&converter);
        for (int p = 1; p <= 2; ++p) {
            classPage& page = site.Page.Add();
            page.SetTitle("Pagina " + std::to_string(p));
            page.SetStyle(3);
            classObject& picture = page.Object.Add();
            picture.SetInfo("C:\\foto.jpg");
            classObject& text = page.Object.Add();
            text.SetObjectType(otText);
            text.SetInfo("{\\rtf1\\ansi\\pard\\b Ciao\\b0  PAGE_CONTENT\\par}");
            page.SetTotalObjects(2);
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // As a static, the folders and the site are made on the first run only, and later runs reuse
    // them.
    static Setup setup;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The input replaces all three templates each run; trunc clears whatever the previous input
    // left.
    for (const char* name : {"Index.html", "menu.htm", "Page001.htm"})
        std::ofstream(setup.model / name, std::ios::binary | std::ios::trunc) << bytes;
    // The messages recorded by the scripted interface are emptied each run, so they do not pile up
    // across runs.
    setup.ui.shown.clear();
    Export(setup.site);
    return 0;
}
