// Uploading a site of 300 small files to a loopback FTP server (the tests' pyftpdlib script):
// with our client, and with lftp's "mirror -R" on the same files and the same server in the
// same run, so the two figures compare. The server's folder is emptied before each upload. The
// server speaks no TLS, as lftp's run expects: our upload goes in the clear as agreed ahead.
//
// And the memory of an upload of one 300 MB file: how much the process's peak resident size
// grows while it runs (files are streamed, so it must stay far below the file's size). Run it
// alone, first, for a figure that the other benchmarks do not raise:
//   bench_publish --benchmark_filter=LargeFile
#include "publish/CurlTransferClient.h"
#include "publish/Publisher.h"
#include "util/HostFileSystem.h"
#include "util/Interaction.h"

#include <benchmark/benchmark.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 300;

// The FTP server of the tests, on a free loopback port, for the whole run.
class LoopbackServer {
public:
    explicit LoopbackServer(const fs::path& root) {
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe");
        const std::string script = std::string(TALVENA_SOURCE_DIR) + "/tests/publish/ftp_server.py";
        m_pid = fork();
        if (m_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            execl("/usr/bin/python3", "/usr/bin/python3", script.c_str(), "--root", root.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        std::string line;
        char buffer[128];
        pollfd p{out[0], POLLIN, 0};
        while (line.find('\n') == std::string::npos && poll(&p, 1, 30000) > 0) {
            const ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n <= 0) break;
            line.append(buffer, std::size_t(n));
        }
        close(out[0]);
        std::istringstream words(line);
        std::string word;
        words >> word >> m_port;
        if (word != "PORT" || !m_port) throw std::runtime_error("server did not start: " + line);
    }
    ~LoopbackServer() {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    int Port() const { return m_port; }

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

class QuietDisplay : public talvena::UploadDisplay {
public:
    void ShowProgress() override {}
    void SetLabel(std::string_view) override {}
    void SetProgressMax(int) override {}
    void SetProgressValue(int) override {}
    bool OpenSite(std::string_view) override { return true; }
    void TransferError() override {}
};

class QuietInteraction : public talvena::Interaction {
public:
    int MsgBox(std::string_view text, int) override {
        last = std::string(text);
        return talvena::vbOK; // a question is answered No: the benchmark answers ahead
    }
    void Beep() override {}
    void DoEvents() override {}
    std::string last;
};

struct Fixture {
    fs::path base = fs::temp_directory_path() / "talvena-bench-publish";
    fs::path site = base / "sito";
    fs::path remote = base / "server";
    std::unique_ptr<LoopbackServer> server;

    Fixture() {
        fs::remove_all(base);
        for (int i = 0; i < kFiles; ++i) {
            // A site's proportions: most files in the export folder, a fifth of them pictures.
            const fs::path file = i % 5 == 0
                                      ? site / "images" / ("foto" + std::to_string(i) + ".jpg")
                                      : site / ("pagina" + std::to_string(i) + ".htm");
            fs::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << std::string(2048 + i, char('a' + i % 26));
        }
        fs::create_directories(remote);
        server = std::make_unique<LoopbackServer>(remote);
        talvena::HostFileSystem::Instance().SetDriveMap({{'C', base}});
    }
    void EmptyRemote() {
        for (const auto& entry : fs::directory_iterator(remote))
            fs::remove_all(entry.path());
    }
    bool Complete() const {
        std::size_t count = 0;
        for (const auto& entry : fs::recursive_directory_iterator(remote))
            count += entry.is_regular_file();
        return count == kFiles;
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_UploadWithTalvena(benchmark::State& state) {
    using namespace talvena;
    Fixture& f = Shared();
    QuietInteraction ui;
    ScopedUI scoped(ui);
    CurlTransferClient client;
    QuietDisplay display;
    Publisher publisher(client, display);
    const std::string address = "127.0.0.1:" + std::to_string(f.server->Port());
    publisher.SetRiskAnswers({std::nullopt, true});
    for (auto _ : state) {
        state.PauseTiming();
        f.EmptyRemote();
        state.ResumeTiming();
        const auto outcome =
            publisher.PublishSite({address, "anna", "segreta", "", 10}, "C:\\sito");
        if (outcome != PublishOutcome::Done || !f.Complete()) {
            state.SkipWithError(("upload failed: " + ui.last).c_str());
            break;
        }
    }
}
BENCHMARK(BM_UploadWithTalvena)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_UploadWithLftpMirror(benchmark::State& state) {
    Fixture& f = Shared();
    const std::string command = "lftp -u anna,segreta -p " + std::to_string(f.server->Port()) +
                                " -e 'mirror -R \"" + f.site.string() + "\" .; bye' 127.0.0.1" +
                                " >/dev/null 2>&1";
    for (auto _ : state) {
        state.PauseTiming();
        f.EmptyRemote();
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0 || !f.Complete()) {
            state.SkipWithError("lftp failed");
            break;
        }
    }
}
BENCHMARK(BM_UploadWithLftpMirror)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_UploadLargeFile(benchmark::State& state) {
    using namespace talvena;
    Fixture& f = Shared();
    const fs::path folder = f.base / "grande";
    fs::create_directories(folder);
    {
        std::ofstream out(folder / "video.mp4", std::ios::binary);
        const std::string block(1 << 20, '\x5a');
        for (int i = 0; i < 300; ++i)
            out << block;
    }
    QuietInteraction ui;
    ScopedUI scoped(ui);
    CurlTransferClient client;
    QuietDisplay display;
    Publisher publisher(client, display);
    publisher.SetRiskAnswers({std::nullopt, true});
    const std::string address = "127.0.0.1:" + std::to_string(f.server->Port());
    const long before = PeakResidentKiB();
    for (auto _ : state) {
        state.PauseTiming();
        f.EmptyRemote();
        state.ResumeTiming();
        if (publisher.PublishSite({address, "anna", "segreta", "", 10}, "C:\\grande") !=
                PublishOutcome::Done ||
            fs::file_size(f.remote / "video.mp4") != 300u << 20) {
            state.SkipWithError(("upload failed: " + ui.last).c_str());
            break;
        }
    }
    state.counters["peak_growth_mb"] = double(PeakResidentKiB() - before) / 1024.0;
    state.counters["peak_mb"] = double(PeakResidentKiB()) / 1024.0;
    fs::remove_all(folder);
    f.EmptyRemote();
}
BENCHMARK(BM_UploadLargeFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
