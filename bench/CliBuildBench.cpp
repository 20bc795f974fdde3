// The one-page build of the command line as a whole process, against unrtf --html converting
// the same text: a project of one page holding a text of about 32,000 characters, built with
// the shipped "Personale\Diario" template. The two programs run in turns, and the ratio is
// taken pair by pair (its median is reported), so that a drift of the machine's speed during
// the run moves both sides alike.
//
// Two cases: the build into a folder that holds the last build (what a person who generates
// again does), and into a new folder each time.
#include "BenchTexts.h"
#include "WholeProcess.h"
#include "model/ProjectFile.h"
#include "model/Site.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace talvena;
using bench::ProcessTime;
using bench::TimeProcess;

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A folder with the project and the same text as an RTF file of its own.
class Fixture {
public:
    Fixture() {
        char name[] = "/tmp/talvena-clibench-XXXXXX";
        if (!mkdtemp(name)) return;
        m_folder = name;
        // A text of about 32,000 characters of RTF, within what a project's field holds.
        const std::string text = bench::LongestFormattedText(32000);
        classSite site;
        site.SetTitle("Prova");
        site.SetAuthorName("Anna");
        site.SetStylePath("Personale\\Diario");
        site.SetExportDir("C:\\sito");
        site.SetTotalPages(1);
        classPage& page = site.Page.Add();
        page.SetTitle("Home");
        page.SetStyle(1);
        classObject& object = page.Object.Add();
        object.SetObjectType(1);
        object.SetInfo(text);
        page.SetTotalObjects(1);
        ProjectWriter writer;
        if (!WriteProject(site, writer) || !writer.Ok()) return;
        std::ofstream(Project(), std::ios::binary) << writer.Bytes();
        std::ofstream(Text(), std::ios::binary) << text;
        m_ok = fs::file_size(Text()) > 31000;
    }
    ~Fixture() {
        std::error_code ec;
        if (!m_folder.empty()) fs::remove_all(m_folder, ec);
    }
    bool Ok() const { return m_ok; }
    std::string Project() const { return (m_folder / "prova.tvp").string(); }
    std::string Text() const { return (m_folder / "testo.rtf").string(); }
    std::string Output(const std::string& name) const { return (m_folder / name).string(); }

private:
    fs::path m_folder;
    bool m_ok = false;
};

void AgainstUnrtf(benchmark::State& state, bool newFolder) {
    Fixture fixture;
    if (!fixture.Ok()) {
        state.SkipWithError("the project could not be written");
        return;
    }
    const std::vector<std::string> unrtf = {"unrtf", "--html", fixture.Text()};
    if (!TimeProcess(unrtf).ok) {
        state.SkipWithError("unrtf is not installed");
        return;
    }
    const auto build = [&](const std::string& out) {
        return std::vector<std::string>{
            TALVENA_CLI,        "build", fixture.Project(), "--out", out, "--program-folder",
            TALVENA_PROGRAM_DIR};
    };
    if (!TimeProcess(build(fixture.Output("sito"))).ok) {
        state.SkipWithError("talvena-cli build failed");
        return;
    }
    std::vector<double> wallRatios, cpuRatios, buildWall, unrtfWall;
    int turn = 0;
    for (auto _ : state) {
        const std::string out =
            newFolder ? fixture.Output("nuovo" + std::to_string(turn++)) : fixture.Output("sito");
        const ProcessTime built = TimeProcess(build(out));
        const ProcessTime converted = TimeProcess(unrtf);
        if (!built.ok || !converted.ok) {
            state.SkipWithError("a run failed");
            return;
        }
        state.SetIterationTime(built.wallMs / 1e3);
        buildWall.push_back(built.wallMs);
        unrtfWall.push_back(converted.wallMs);
        wallRatios.push_back(built.wallMs / converted.wallMs);
        if (converted.cpuMs > 0) cpuRatios.push_back(built.cpuMs / converted.cpuMs);
    }
    state.counters["build_wall_ms"] = Median(buildWall);
    state.counters["unrtf_wall_ms"] = Median(unrtfWall);
    state.counters["wall_per_unrtf"] = Median(wallRatios);
    state.counters["cpu_per_unrtf"] = Median(cpuRatios);
}

// Ratio to unrtf, building into the last build's folder and into a new one.
BENCHMARK_CAPTURE(AgainstUnrtf, OnePageBuildAgain, false)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(40);
BENCHMARK_CAPTURE(AgainstUnrtf, OnePageBuildNewFolder, true)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(40);

} // namespace
