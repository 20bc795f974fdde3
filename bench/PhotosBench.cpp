// A site of ten 12-megapixel phone photos (4000 x 3000, half of them turned by their EXIF
// orientation, each with a GPS position) generated with web copies, against libvips' own tool
// making the same ten copies in one run (vipsthumbnail, 1600 pixels, JPEG quality 82, the
// tool's start-up included, as a person would run it).
//
// Each iteration empties the export folder, generates the site with the photo plugin of the
// build, then runs the tool over the same photos into a folder of its own. The counters give
// both times, their ratio, and the weight of the photos before and after.
#include "generator/PhotoPlugin.h"
#include "generator/SiteExport.h"
#include "model/Site.h"
#include "photos/PhotoFixtures.h"
#include "richtext/RichTextBox.h"
#include "support/ScriptedInteraction.h"
#include "util/AppPath.h"
#include "util/HostFileSystem.h"
#include "util/Interaction.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

double FolderBytes(const fs::path& folder) {
    double bytes = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) bytes += double(entry.file_size());
    return bytes;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_PhotoSiteAgainstVipsthumbnail(benchmark::State& state) {
    using namespace talvena;
    const fs::path root = fs::temp_directory_path() / "talvena-bench-photos";
    fs::remove_all(root);
    HostFileSystem::Instance().SetDriveMap({{'C', root}});
    SetAppPath("C:\\Programma");
    test::ScriptedInteraction ui;
    ScopedUI scoped(ui);
    const auto plugin = PhotoPlugin::Open(TALVENA_PHOTO_PLUGIN);
    if (!plugin) {
        state.SkipWithError("the photo plugin cannot be opened");
        return;
    }

    const fs::path model = root / "Programma" / "Modelli" / "Prova" / "Foto";
    WriteFile(model / "Index.html", "<HTML>\r\n<HEAD>\r\n</HEAD>\r\n</HTML>\r\n");
    WriteFile(model / "menu.htm", "<HTML>\r\n<HEAD>\r\n</HEAD>\r\n</HTML>\r\n");
    WriteFile(model / "Page001.htm", "<HTML>\r\n<HEAD>\r\n</HEAD>\r\nPAGE_CONTENT\r\n</HTML>\r\n");
    RichTextBox converter;
    classSite site;
    site.SetTitle("Foto");
    site.SetStylePath("Prova\\Foto");
    site.SetExportDir("C:\\Uscita");
    site.SetRTFControl(&converter);
    site.SetTotalPages(2);
    std::string files;
    const std::string base = test::PhotoJpeg(4000, 3000);
    for (int p = 0; p < 2; ++p) {
        classPage& page = site.Page.Add();
        page.SetTitle("Pagina");
        page.SetStyle(p == 0 ? 9 : 5); // six pictures, then four
        for (int o = 0; o < (p == 0 ? 6 : 4); ++o) {
            const std::string name = "foto" + std::to_string(p * 6 + o) + ".jpg";
            WriteFile(root / "Foto" / name,
                      test::WithMetadata(base, test::PhoneTags(o % 2 == 0 ? 6 : 1)));
            files += " '" + (root / "Foto" / name).string() + "'";
            classObject& object = page.Object.Add();
            object.SetObjectType(otImage);
            object.SetInfo("C:\\Foto\\" + name);
        }
        page.SetTotalObjects(static_cast<std::int16_t>(page.Object.Count()));
    }
    const fs::path output = root / "Uscita";
    const fs::path tool = root / "Strumento";
    const std::string command = "vipsthumbnail --size 1600x1600 --output '" + tool.string() +
                                "/%s.jpg[Q=82,optimize_coding]'" + files;

    double exportSeconds = 0, toolSeconds = 0;
    for (auto _ : state) {
        fs::remove_all(output);
        fs::remove_all(tool);
        fs::create_directories(output);
        fs::create_directories(tool);
        auto start = std::chrono::steady_clock::now();
        SiteExport(site, {}, plugin.get()).Export();
        const double exported = SecondsSince(start);
        start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("vipsthumbnail failed (Debian's libvips-tools)");
            break;
        }
        const double made = SecondsSince(start);
        state.SetIterationTime(exported);
        exportSeconds += exported;
        toolSeconds += made;
    }
    if (!ui.shown.empty()) state.SkipWithError(ui.shown.front().text.c_str());
    state.counters["export_ms"] =
        benchmark::Counter(exportSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["tool_ms"] =
        benchmark::Counter(toolSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["export_per_tool"] = toolSeconds > 0 ? exportSeconds / toolSeconds : 0;
    state.counters["photos_mb"] = FolderBytes(root / "Foto") / 1e6;
    state.counters["published_mb"] = FolderBytes(output / "images") / 1e6;
    state.counters["tool_mb"] = FolderBytes(tool) / 1e6;
    HostFileSystem::Instance().LoadDriveMapFromEnvironment();
    fs::remove_all(root);
}
BENCHMARK(BM_PhotoSiteAgainstVipsthumbnail)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
