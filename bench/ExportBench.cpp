// A whole export of the largest site the wizard allows (ten pages of structure 15: three
// pictures and three texts of 30,000 characters each; a template with 20 pictures), set side by
// side with a plain copy of the tree that the export writes: the copy is the floor that the
// export's own work is measured against.
//
// Each iteration empties the export folder, exports, then copies the output tree into a new
// folder the way a copy tool does (create each folder, read each file, write it anew). Both run
// under the same load, so their ratio is steadier than either figure on a busy machine. The
// reported time is the export's; the counters give both times per iteration and their ratio.
#include "BenchSites.h"
#include "BenchTexts.h"
#include "generator/SiteExport.h"
#include "model/Site.h"
#include "richtext/RichTextBox.h"
#include "support/ScriptedInteraction.h"
#include "util/AppPath.h"
#include "util/HostFileSystem.h"
#include "util/Interaction.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Copies a tree as a copy tool does: each folder created, each file read through a buffer and
// written to a new file.
void CopyTree(const fs::path& from, const fs::path& to) {
    static std::vector<char> buffer(128 * 1024);
    fs::create_directory(to);
    for (const auto& entry : fs::directory_iterator(from)) {
        const fs::path target = to / entry.path().filename();
        if (entry.is_directory()) {
            CopyTree(entry.path(), target);
            continue;
        }
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(entry.path().c_str(), "rb"),
                                                           &std::fclose);
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(target.c_str(), "wb"),
                                                            &std::fclose);
        if (!in || !out) throw std::runtime_error("cannot copy " + entry.path().string());
        for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), in.get())) > 0;)
            if (std::fwrite(buffer.data(), 1, n, out.get()) != n)
                throw std::runtime_error("cannot write " + target.string());
    }
}

// The largest site, its template and its pictures under `root`, exporting into root/Uscita.
class LargestSite {
public:
    explicit LargestSite(const fs::path& root) {
        using namespace talvena;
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

        site.SetTitle("Sito grande");
        site.SetStylePath("Prova\\Grande");
        site.SetExportDir("C:\\Uscita");
        site.SetRTFControl(&m_converter);
        bench::AddLargestPages(site, bench::FormattedText(30000), [&](int p, int o) {
            const std::string name = "foto" + std::to_string(p) + "_" + std::to_string(o) + ".jpg";
            WriteFile(root / "Foto" / name, picture);
            return "C:\\Foto\\" + name;
        });
    }

    talvena::classSite site;

private:
    talvena::RichTextBox m_converter;
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ExportAgainstCopy(benchmark::State& state) {
    using namespace talvena;
    const fs::path root = fs::temp_directory_path() / "talvena-bench-export";
    fs::remove_all(root);
    HostFileSystem::Instance().SetDriveMap({{'C', root}});
    SetAppPath("C:\\Programma");
    test::ScriptedInteraction ui;
    ScopedUI scoped(ui);
    LargestSite largest(root);
    const fs::path output = root / "Uscita";
    const fs::path copy = root / "Copia";

    double exportSeconds = 0;
    double copySeconds = 0;
    for (auto _ : state) {
        fs::remove_all(output);
        fs::remove_all(copy);
        fs::create_directories(output);
        auto start = std::chrono::steady_clock::now();
        Export(largest.site);
        const double exported = SecondsSince(start);
        start = std::chrono::steady_clock::now();
        CopyTree(output, copy);
        const double copied = SecondsSince(start);
        state.SetIterationTime(exported);
        exportSeconds += exported;
        copySeconds += copied;
    }
    if (!ui.shown.empty()) state.SkipWithError(ui.shown.front().text.c_str());
    state.counters["export_ms"] =
        benchmark::Counter(exportSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["copy_ms"] =
        benchmark::Counter(copySeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["export_per_copy"] = copySeconds > 0 ? exportSeconds / copySeconds : 0;
    state.counters["page_bytes"] = static_cast<double>(fs::file_size(output / "page001.htm"));
    HostFileSystem::Instance().LoadDriveMapFromEnvironment();
    fs::remove_all(root);
}
BENCHMARK(BM_ExportAgainstCopy)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
