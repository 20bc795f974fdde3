// A whole export of the largest site the wizard allows: ten pages of structure 15 (three
// pictures and three texts of 30,000 characters each), a template with 20 pictures. The export
// folder is emptied before each run, so every page and every picture is written anew.
#include "BenchTexts.h"
#include "model/Site.h"
#include "richtext/RichTextBox.h"
#include "support/ScriptedInteraction.h"
#include "util/AppPath.h"
#include "util/HostFileSystem.h"
#include "util/Interaction.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

void BM_ExportLargestSite(benchmark::State& state) {
    using namespace talvena;
    const fs::path root = fs::temp_directory_path() / "talvena-bench-export";
    fs::remove_all(root);
    HostFileSystem::Instance().SetDriveMap({{'C', root}});
    SetAppPath("C:\\Programma");
    test::ScriptedInteraction ui;
    ScopedUI scoped(ui);

    const fs::path model = root / "Programma" / "Modelli" / "Prova" / "Grande";
    WriteFile(model / "Index.html",
              "<HTML>\r\n<HEAD>\r\n<TITLE>x</TITLE>\r\n</HEAD>\r\n<FRAMESET COLS=\"200,*\">"
              "<FRAME SRC=\"menu.htm\"><FRAME SRC=\"page001.htm\" "
              "NAME=\"main\"></FRAMESET>\r\n</HTML>\r\n");
    WriteFile(model / "menu.htm",
              "<HTML>\r\n<HEAD>\r\n</HEAD>\r\n<BODY>\r\n<!--PageTitle Start-->\r\n"
              "<A HREF=\"PAGE_NUMBER\" TARGET=\"main\">PAGE_TITLE</A><BR>\r\n<!--PageTitle "
              "End-->\r\n</BODY>\r\n</HTML>\r\n");
    WriteFile(model / "Page001.htm",
              "<HTML>\r\n<HEAD>\r\n</HEAD>\r\n<BODY>\r\n<!--DEFAULT_COLOR=\"#333333\">\r\n"
              "<H1>PAGE_TITLE</H1>\r\nPAGE_CONTENT\r\n</BODY>\r\n</HTML>\r\n");
    const std::string picture(40 * 1024, 'p');
    for (int i = 0; i < 20; ++i)
        WriteFile(model / "images" / ("ornamento" + std::to_string(i) + ".gif"), picture);

    classSite site;
    site.SetTitle("Sito grande");
    site.SetStylePath("Prova\\Grande");
    site.SetExportDir("C:\\Uscita");
    site.SetTotalPages(10);
    RichTextBox converter;
    site.SetRTFControl(&converter);
    const std::string text = bench::FormattedText(30000);
    for (int p = 1; p <= 10; ++p) {
        classPage& page = site.Page.Add();
        page.SetTitle("Pagina " + std::to_string(p));
        page.SetStyle(15);
        for (int o = 1; o <= 6; ++o) {
            classObject& object = page.Object.Add();
            if (o <= 3) {
                const std::string name =
                    "foto" + std::to_string(p) + "_" + std::to_string(o) + ".jpg";
                WriteFile(root / "Foto" / name, picture);
                object.SetObjectType(otImage);
                object.SetInfo("C:\\Foto\\" + name);
            } else {
                object.SetObjectType(otText);
                object.SetInfo(text);
            }
        }
        page.SetTotalObjects(6);
    }

    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(root / "Uscita");
        fs::create_directories(root / "Uscita");
        state.ResumeTiming();
        site.Export();
    }
    if (!ui.shown.empty()) state.SkipWithError(ui.shown.front().text.c_str());
    state.counters["page_bytes"] =
        static_cast<double>(fs::file_size(root / "Uscita" / "page001.htm"));
    HostFileSystem::Instance().LoadDriveMapFromEnvironment();
    fs::remove_all(root);
}
BENCHMARK(BM_ExportLargestSite)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
