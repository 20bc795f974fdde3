// talvena-publish: the upload of talvena-cli publish, in a program of its own so that
// talvena-cli loads the transfer libraries only when it publishes. It runs the wizard's own
// upload code and prints each command and the server's answer as a line. It is started by
// talvena-cli alone, with two pipes: on the first it says that the options are right, and
// only then does talvena-cli ask for the password and send it on the second. The password
// never comes on the command line or in the environment, where other users could read it;
// this process cannot be dumped and writes no core file from its first instruction on. The
// wizard's two questions that guard a risk are answered from options, No unless given: a
// server without TLS, entries that are not files.
#include "cli/PrivateMemory.h"
#include "cli/PublishProtocol.h"
#include "cli/TerminalInteraction.h"
#include "publish/CertificatePin.h"
#include "publish/CurlTransferClient.h"
#include "publish/Providers.h"
#include "publish/Publisher.h"
#include "publish/RemoteAddress.h"
#include "util/HostFileSystem.h"
#include "util/Strings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string_view>

namespace fs = std::filesystem;

namespace talvena::cli {
namespace {

constexpr const char* kPublishUsage =
    "Uso: talvena-cli publish CARTELLA --host SERVER --user LOGIN [--port N] [--ca-file FILE]\n"
    "                         [--allow-clear-text] [--skip-special] [--all]\n"
    "  SERVER come nel campo \"Indirizzo FTP\": un nome (FTP con TLS), ftps://nome o\n"
    "  sftp://nome.\n"
    "  La password si legge da TALVENA_FTP_PASSWORD o si chiede sul terminale.\n"
    "  Si inviano solo i file nuovi o cambiati dall'ultima pubblicazione.\n"
    "  --allow-clear-text  prosegue anche se il server non consente la cifratura TLS\n"
    "                      (login, password o file passano in chiaro)\n"
    "  --skip-special      prosegue lasciando fuori collegamenti e file speciali\n"
    "  --all               invia tutti i file, anche quelli già aggiornati sul server\n";

int Usage(const std::string& why = "") {
    if (!why.empty()) std::cerr << "talvena-cli publish: " << why << "\n";
    std::cerr << kPublishUsage;
    return 2;
}

// The progress of the upload as lines on standard output.
class PrintingDisplay : public UploadDisplay {
public:
    void ShowProgress() override {}
    // One line each: the line breaks of a longer answer become blanks; nothing a server sent
    // reaches the terminal as a control character.
    void SetLabel(std::string_view label) override { Print({}, label); }
    // While two connections run, each line says whose it is.
    void SetConnectionLabel(int connection, std::string_view label) override {
        Print("[" + std::to_string(connection) + "] ", label);
    }
    void SetProgressMax(int) override {}
    void SetProgressValue(int) override {}
    bool OpenSite(std::string_view url) override {
        std::cout << "Indirizzo del sito: " << url << std::endl;
        return true;
    }
    void TransferError() override {}
    std::string last;

private:
    void Print(const std::string& prefix, std::string_view label) {
        const std::string text = VisibleText(label);
        std::string line;
        for (const char c : text)
            if (c != '\r' && c != '\n')
                line += c;
            else if (line.empty() || line.back() != ' ')
                line += ' ';
        std::cout << prefix << line << std::endl;
        last = line;
    }
};

bool IsPipe(int fd) {
    struct stat st;
    return ::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode);
}

// Reads what talvena-cli sends on the password's pipe: the mark, then the password to the end;
// nothing when it sent none (no terminal to ask on).
std::optional<std::string> ReadPassword(int fd) {
    std::string received;
    char buffer[256];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        received.append(buffer, std::size_t(n));
        if (received.size() > kMaxPassword + 1) break;
    }
    std::fill(std::begin(buffer), std::end(buffer), '\0');
    if (received.empty() || received[0] != kPasswordMark || received.size() > kMaxPassword + 1) {
        std::fill(received.begin(), received.end(), '\0');
        return std::nullopt;
    }
    std::string password = received.substr(1);
    std::fill(received.begin(), received.end(), '\0');
    return password;
}

int RunPublish(const std::vector<std::string>& args, int passwordFd, int readyFd) {
    std::string folder, host, user, port, caFile;
    RiskAnswers answers{false, false};
    bool sendAll = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--allow-clear-text") {
            answers.clearText = true;
            continue;
        }
        if (a == "--skip-special") {
            answers.leaveOut = true;
            continue;
        }
        if (a == "--all") {
            sendAll = true;
            continue;
        }
        const bool valued = a == "--host" || a == "--user" || a == "--port" || a == "--ca-file";
        if (valued && i + 1 < args.size()) {
            std::string& target = a == "--host"   ? host
                                  : a == "--user" ? user
                                  : a == "--port" ? port
                                                  : caFile;
            target = args[++i];
        } else if (a == "--password" || a.rfind("--password=", 0) == 0) {
            return Usage("la password non si scrive sulla riga di comando (altri utenti "
                         "potrebbero leggerla): usare TALVENA_FTP_PASSWORD o la richiesta "
                         "sul terminale.");
        } else if (!a.empty() && a[0] != '-' && folder.empty()) {
            folder = a;
        } else {
            return Usage("argomento non previsto: " + a);
        }
    }
    if (folder.empty() || host.empty() || user.empty())
        return Usage("servono CARTELLA, --host e --user.");

    std::string why;
    const auto bare = RemoteAddress::Parse(host, why);
    if (!bare) return Usage("l'indirizzo del server \"" + host + "\" non è valido: " + why);
    std::string address = host;
    if (!port.empty()) {
        if (host.find(':', host.find("://") == std::string::npos ? 0 : host.find("://") + 3) !=
            std::string::npos)
            return Usage("la porta è già indicata nell'indirizzo del server.");
        address = host + ":" + port;
        if (!RemoteAddress::Parse(address, why)) return Usage("--port " + port + ": " + why);
    }
    if (!caFile.empty() && !fs::is_regular_file(Utf8ToPath(caFile)))
        return Usage("il file di certificati " + caFile + " non esiste.");

    auto& hfs = HostFileSystem::Instance();
    std::error_code ec;
    const fs::path folderHost = fs::absolute(Utf8ToPath(folder), ec);
    if (!fs::is_directory(folderHost, ec)) return Usage("la cartella " + folder + " non esiste.");
    const std::string model = hfs.ToModel(folderHost);
    if (model.empty())
        return Usage("la cartella " + folder +
                     " non si trova su nessuna unità (vedere TALVENA_DRIVES).");

    // The options are right: now the password.
    const char ready = kReadyMark;
    const bool told = ::write(readyFd, &ready, 1) == 1;
    ::close(readyFd);
    auto password = told ? ReadPassword(passwordFd) : std::nullopt;
    ::close(passwordFd);
    if (!password)
        return Usage("nessun terminale da cui chiedere la password: impostare "
                     "TALVENA_FTP_PASSWORD.");

    TerminalInteraction ui;
    ScopedUI scoped(ui);
    CurlTransferClient client;
    if (!caFile.empty()) client.SetExtraCAFile(PathToUtf8(fs::absolute(Utf8ToPath(caFile))));
    client.SetCertificatePin(UserCertificatePin());
    PrintingDisplay display;
    Publisher publisher(client, display);
    publisher.SetRiskAnswers(answers);
    publisher.SetSendAll(sendAll);
    const PublishOutcome outcome = publisher.PublishSite(
        {address, user, *password, "", OtherProviderPosition}, FixTrailingSlash(model, true));
    std::fill(password->begin(), password->end(), '\0');

    if (publisher.Refused() == RiskRefused::ClearText)
        std::cerr << "talvena-cli publish: per pubblicare comunque senza cifratura usare "
                     "--allow-clear-text.\n";
    if (publisher.Refused() == RiskRefused::LeaveOut)
        std::cerr << "talvena-cli publish: per pubblicare il resto lasciando fuori quegli "
                     "elementi usare --skip-special.\n";
    // A finished upload said it last; a stopped one says here how far it went.
    const std::string summary = UploadSummary(publisher.FilesSent(), publisher.FilesUpToDate());
    if (display.last.rfind(summary, 0) != 0) std::cout << summary << "\n";
    return outcome == PublishOutcome::Done ? 0 : 1;
}

bool ParseFd(std::string_view text, int& fd) {
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), fd);
    return parsed.ec == std::errc() && parsed.ptr == text.data() + text.size() && fd > 2;
}

} // namespace
} // namespace talvena::cli

int main(int argc, char** argv) {
    using namespace talvena::cli;
    // Before anything else: from here on this process may hold a password.
    KeepMemoryPrivate();
    int passwordFd = -1, readyFd = -1;
    if (argc < 4 || std::string_view(argv[1]) != kHelperFlag || !ParseFd(argv[2], passwordFd) ||
        !ParseFd(argv[3], readyFd) || !IsPipe(passwordFd) || !IsPipe(readyFd)) {
        std::cerr << "talvena-publish: è il programma con cui talvena-cli pubblica un sito; "
                     "usare talvena-cli publish.\n";
        return 2;
    }
    return RunPublish(std::vector<std::string>(argv + 4, argv + argc), passwordFd, readyFd);
}
