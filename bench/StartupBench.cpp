// Start-up of the wizard: from building the main window to panel 1 painted on screen (load,
// catalogue, first showing), against a bare QMainWindow of the same size built and shown the
// same way. Run on the offscreen platform unless another is chosen.
//
// With "--paint-once=wizard" or "--paint-once=bare" the program does one start-up and exits,
// so that the whole process (from its start, QApplication included) can be timed from outside.
// BM_WholeProcessAgainstBare does just that, in turns: what a person waits for at the first
// start of the program, with its libraries, fonts and pictures read for the first time.
#include "WholeProcess.h"
#include "panels/Panel.h"
#include "support/ScriptedInteraction.h"
#include "util/AppPath.h"
#include "util/Interaction.h"
#include "wizard/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <benchmark/benchmark.h>
#include <cstring>
#include <unistd.h>

namespace {

using namespace talvena;

// Lets events run until `target` has been painted once.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* target) : m_target(target) { target->installEventFilter(this); }
    bool Wait() {
        QElapsedTimer clock;
        clock.start();
        while (!m_painted && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return m_painted;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_target && event->type() == QEvent::Paint) m_painted = true;
        return false;
    }

private:
    QWidget* m_target;
    bool m_painted = false;
};

bool WizardStartUp() {
    frmMain window;
    if (!window.Load()) return false;
    FirstPaint painted(&window.PanelAt(1));
    window.show();
    return painted.Wait();
}

bool BareStartUp() {
    QMainWindow window;
    auto* client = new QWidget(&window);
    client->setFixedSize(632, 440);
    window.setCentralWidget(client);
    window.setFixedSize(632, 440);
    FirstPaint painted(client);
    window.show();
    return painted.Wait();
}

void BM_WizardToPanel1Painted(benchmark::State& state) {
    for (auto _ : state)
        if (!WizardStartUp()) state.SkipWithError("panel 1 was not painted");
}
BENCHMARK(BM_WizardToPanel1Painted)->Unit(benchmark::kMillisecond);

void BM_BareWindowPainted(benchmark::State& state) {
    for (auto _ : state)
        if (!BareStartUp()) state.SkipWithError("the window was not painted");
}
BENCHMARK(BM_BareWindowPainted)->Unit(benchmark::kMillisecond);

// One start-up in a process of its own: this program with "--paint-once=KIND".
bench::ProcessTime TimeOneStartUp(const char* kind) {
    static const std::string self = [] {
        char path[4096];
        const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
        return std::string(path, length > 0 ? std::size_t(length) : 0);
    }();
    return bench::TimeProcess({self, std::string("--paint-once=") + kind});
}

void BM_WholeProcessAgainstBare(benchmark::State& state) {
    double wizardCpu = 0, bareCpu = 0, wizardWall = 0, bareWall = 0;
    for (auto _ : state) {
        const bench::ProcessTime wizard = TimeOneStartUp("wizard");
        const bench::ProcessTime bare = TimeOneStartUp("bare");
        if (!wizard.ok || !bare.ok) {
            state.SkipWithError("a start-up did not paint its window");
            return;
        }
        state.SetIterationTime(wizard.wallMs / 1e3);
        wizardCpu += wizard.cpuMs;
        bareCpu += bare.cpuMs;
        wizardWall += wizard.wallMs;
        bareWall += bare.wallMs;
    }
    using benchmark::Counter;
    state.counters["wizard_cpu_ms"] = Counter(wizardCpu, Counter::kAvgIterations);
    state.counters["bare_cpu_ms"] = Counter(bareCpu, Counter::kAvgIterations);
    state.counters["wizard_wall_ms"] = Counter(wizardWall, Counter::kAvgIterations);
    state.counters["bare_wall_ms"] = Counter(bareWall, Counter::kAvgIterations);
    state.counters["cpu_per_bare"] = bareCpu > 0 ? wizardCpu / bareCpu : 0;
    state.counters["wall_per_bare"] = bareWall > 0 ? wizardWall / bareWall : 0;
}
BENCHMARK(BM_WholeProcessAgainstBare)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    talvena::SetAppPathFromHost(TALVENA_PROGRAM_DIR);
    talvena::test::ScriptedInteraction ui;
    talvena::ScopedUI scoped(ui);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--paint-once=wizard") == 0) return WizardStartUp() ? 0 : 1;
        if (std::strcmp(argv[i], "--paint-once=bare") == 0) return BareStartUp() ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return ui.shown.empty() ? 0 : 1;
}
