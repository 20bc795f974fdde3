// Publishing over a slow link: a site of 40 pages and 40 photos of about 100 kB uploaded through
// a proxy that delays every piece of data by 20 ms each way (a round trip of 40 ms, as from a
// home to a provider), to vsftpd with TLS forced, first whole, then again after one page
// changed; our upload (two connections, the record of what the server holds) against lftp's
// "mirror -R" to the same server in the same run, so the ratios hold whatever the machine.
//
//   bench_publish --benchmark_filter=SlowLink
//
// The counters give each time in seconds and the ratios ours / lftp's: first_ratio for the
// first upload, again_ratio for the one after a page changed. Needs Debian's vsftpd and lftp
// (tools/install-deps.sh bench); the server's tree is checked against the site after each
// upload.
#include "DelayProxy.h"
#include "QuietUpload.h"
#include "VsftpdServer.h"
#include "publish/CurlTransferClient.h"
#include "publish/Publisher.h"
#include "util/HostFileSystem.h"
#include "util/Interaction.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

using namespace talvena;
using Clock = std::chrono::steady_clock;

constexpr int kPages = 40, kPhotos = 40;
constexpr auto kDelay = std::chrono::milliseconds(20);
constexpr const char* kProxyAddress = "127.0.0.2";

using talvena::bench::QuietDisplay;
using talvena::bench::QuietInteraction;

std::string Bytes(std::size_t size, std::mt19937& random) {
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = char(random() & 0xff);
    return bytes;
}

struct SlowLink {
    fs::path base =
        fs::temp_directory_path() / ("talvena-bench-slowlink-" + std::to_string(::getpid()));
    fs::path site = base / "sito", remote = base / "server";
    std::unique_ptr<bench::VsftpdServer> server;
    std::unique_ptr<bench::DelayProxy> proxy;

    SlowLink() {
        fs::remove_all(base);
        std::mt19937 random(17);
        fs::create_directories(site / "images");
        for (int i = 1; i <= kPages; ++i)
            std::ofstream(site / ("pagina" + std::to_string(i) + ".htm"), std::ios::binary)
                << "<HTML><BODY><P>" << std::string(3000 + 10 * i, char('a' + i % 26))
                << "</P></BODY></HTML>\r\n";
        for (int i = 1; i <= kPhotos; ++i)
            std::ofstream(site / "images" / ("foto" + std::to_string(i) + ".jpg"), std::ios::binary)
                << Bytes(95000 + 250 * i, random);
        const std::string cert = (base / "cert.pem").string(), key = (base / "key.pem").string();
        const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "
                                 "/CN=talvena-bench -addext subjectAltName=IP:" +
                                 std::string(kProxyAddress) + " -keyout '" + key + "' -out '" +
                                 cert + "' >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) throw std::runtime_error("openssl failed");
        // A range of data ports that the proxy can take on its address.
        std::mt19937 ports(std::random_device{}());
        for (int attempt = 0; !proxy; ++attempt) {
            const int first = 20000 + int(ports() % 30000);
            try {
                std::vector<int> listened;
                for (int p = first; p < first + 100; ++p)
                    listened.push_back(p);
                server = std::make_unique<bench::VsftpdServer>(remote, base / "vsftpd", cert, key,
                                                               kProxyAddress, first, first + 99);
                listened.push_back(server->Port());
                proxy = std::make_unique<bench::DelayProxy>(kProxyAddress, "127.0.0.1", listened,
                                                            kDelay);
            } catch (const std::exception&) {
                server.reset();
                if (attempt == 5) throw;
            }
        }
        HostFileSystem::Instance().SetDriveMap({{'C', base}});
    }
    ~SlowLink() { fs::remove_all(base); }

    void EmptyRemote() {
        for (const auto& entry : fs::directory_iterator(remote))
            fs::remove_all(entry.path());
    }
    // The server holds the site (its record aside).
    bool Complete() const {
        for (const auto& entry : fs::recursive_directory_iterator(site)) {
            if (!entry.is_regular_file()) continue;
            const fs::path there = remote / fs::relative(entry.path(), site);
            std::ifstream a(entry.path(), std::ios::binary), b(there, std::ios::binary);
            if (!b || std::string(std::istreambuf_iterator<char>(a), {}) !=
                          std::string(std::istreambuf_iterator<char>(b), {}))
                return false;
        }
        return true;
    }
    void ChangeOnePage(const std::string& word) {
        std::ofstream(site / "pagina7.htm", std::ios::app) << "<P>" << word << "</P>\r\n";
    }
    double Lftp() const {
        const std::string command =
            "lftp -u anonymous,talvena -p " + std::to_string(server->Port()) +
            " -e 'set ssl:ca-file \"" + (base / "cert.pem").string() +
            "\"; set ftp:ssl-force yes; set ftp:ssl-protect-data yes; mirror -R \"" +
            site.string() + "\" .; bye' " + kProxyAddress + " >/dev/null 2>&1";
        const auto start = Clock::now();
        if (std::system(command.c_str()) != 0) throw std::runtime_error("lftp failed");
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
    double Talvena(Publisher& publisher, QuietInteraction& ui) const {
        const std::string address =
            std::string(kProxyAddress) + ":" + std::to_string(server->Port());
        const auto start = Clock::now();
        if (publisher.PublishSite({address, "anonymous", "talvena", "", 10}, "C:\\sito") !=
            PublishOutcome::Done)
            throw std::runtime_error("upload failed: " + ui.last);
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
};

void BM_SlowLinkAgainstLftp(benchmark::State& state) {
    if (!bench::VsftpdServer::Available() || std::system("command -v lftp >/dev/null") != 0) {
        state.SkipWithError("needs vsftpd and lftp (tools/install-deps.sh bench)");
        return;
    }
    std::unique_ptr<SlowLink> made;
    try {
        made = std::make_unique<SlowLink>();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    SlowLink& link = *made;
    QuietInteraction ui;
    ScopedUI scoped(ui);
    CurlTransferClient client;
    client.SetExtraCAFile((link.base / "cert.pem").string());
    QuietDisplay display;
    Publisher publisher(client, display);
    int round = 0;
    for (auto _ : state) {
        try {
            link.EmptyRemote();
            const double lftpFirst = link.Lftp();
            link.ChangeOnePage("lftp " + std::to_string(++round));
            const double lftpAgain = link.Lftp();
            if (!link.Complete()) throw std::runtime_error("lftp left the server incomplete");

            link.EmptyRemote();
            const double first = link.Talvena(publisher, ui);
            if (!link.Complete()) throw std::runtime_error("the server is incomplete");
            link.ChangeOnePage("talvena " + std::to_string(round));
            const double again = link.Talvena(publisher, ui);
            if (!link.Complete() || publisher.FilesSent() != 1)
                throw std::runtime_error("the second upload sent " +
                                         std::to_string(publisher.FilesSent()) + " files");
            state.SetIterationTime(first + again);
            state.counters["talvena_first_s"] = first;
            state.counters["lftp_first_s"] = lftpFirst;
            state.counters["first_ratio"] = first / lftpFirst;
            state.counters["talvena_again_s"] = again;
            state.counters["lftp_again_s"] = lftpAgain;
            state.counters["again_ratio"] = again / lftpAgain;
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
}
BENCHMARK(BM_SlowLinkAgainstLftp)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

} // namespace
