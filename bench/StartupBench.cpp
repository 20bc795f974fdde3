// Start-up of the wizard: from building the main window to panel 1 painted on screen (load,
// catalogue, first showing), against a bare QMainWindow of the same size built and shown the
// same way. Run on the offscreen platform unless another is chosen.
//
// With "--paint-once=wizard" or "--paint-once=bare" the program does one start-up and exits,
// so that the whole process (from its start, QApplication included) can be timed from outside.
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
