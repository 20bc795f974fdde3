// The recovery copy of the largest site the wizard allows (ten pages of structure 15: three
// pictures and three texts each, every text as long as a project file can hold it: about
// 26,000 characters, whose RTF fills the 32,767 characters of a field), with the window on the last
// text of the last page so that the editor's draft, one such text more, goes into the copy too.
//
// BM_CopyOnWindowThread times what the window's thread spends on one copy (the site copied,
// the panel's draft read, the work handed over): it must stay at a few milliseconds, far below
// what a person typing notices. BM_WholeCopy times the copy up to both files written, flushed
// to disk and renamed, which the writer's thread does meanwhile. Run on the offscreen platform
// unless another is chosen.
#include "BenchSites.h"
#include "BenchTexts.h"
#include "model/ProjectFile.h"
#include "model/Site.h"
#include "support/ScriptedInteraction.h"
#include "util/AppPath.h"
#include "util/Interaction.h"
#include "wizard/MainWindow.h"
#include "wizard/RecoveryStore.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The window, standing on object 4 (a text) of page 10 of the largest site.
talvena::frmMain& Window() {
    static std::unique_ptr<talvena::frmMain> window = [] {
        using namespace talvena;
        auto made = std::make_unique<frmMain>();
        if (!made->Load()) std::abort();
        made->OfferRecovery();
        classSite& site = made->Site();
        site.SetTitle("Sito grande");
        site.SetStylePath("Arte\\Galleria");
        // The longest formatted text whose RTF a project file holds.
        const std::string text = bench::LongestFormattedText(MaxFieldLength);
        bench::AddLargestPages(site, text, [](int p, int o) {
            return "C:\\Foto\\foto" + std::to_string(p * 10 + o) + ".jpg";
        });
        made->show();
        made->Wizard().Resume(6, "1234" + std::string(59, '6'), 10, 4);
        return made;
    }();
    return *window;
}

void BM_CopyOnWindowThread(benchmark::State& state) {
    talvena::frmMain& window = Window();
    for (auto _ : state) {
        const auto start = Clock::now();
        window.CopyWork();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        window.Recovery()->WaitIdle();
    }
}
BENCHMARK(BM_CopyOnWindowThread)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WholeCopy(benchmark::State& state) {
    talvena::frmMain& window = Window();
    for (auto _ : state) {
        window.CopyWork();
        window.Recovery()->WaitIdle();
    }
    const fs::path folder = window.Recovery()->Folder();
    state.counters["project_bytes"] =
        double(fs::file_size(folder / talvena::RecoveryProjectFileName));
    state.counters["state_bytes"] = double(fs::file_size(folder / talvena::RecoveryStateFileName));
}
BENCHMARK(BM_WholeCopy)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The copies go to a data folder of the benchmark's own.
    const fs::path data = fs::temp_directory_path() / "talvena-bench-recovery";
    fs::remove_all(data);
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.string()));
    QApplication app(argc, argv);
    talvena::SetAppPathFromHost(TALVENA_PROGRAM_DIR);
    talvena::test::ScriptedInteraction ui;
    talvena::ScopedUI scoped(ui);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(data);
    return ui.shown.empty() ? 0 : 1;
}
