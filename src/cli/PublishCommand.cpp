// talvena-cli publish: uploads a folder with the wizard's own upload code, printing each
// command and the server's answer as a line. The password comes from TALVENA_FTP_PASSWORD or
// from the terminal, never from the command line, where other users could read it; while the
// process holds it, it cannot be dumped. The wizard's two questions that guard a risk are
// answered from options, No unless given: a server without TLS, entries that are not files.
#include "cli/Commands.h"
#include "cli/TerminalInteraction.h"
#include "publish/CertificatePin.h"
#include "publish/CurlTransferClient.h"
#include "publish/Providers.h"
#include "publish/Publisher.h"
#include "publish/RemoteAddress.h"
#include "util/HostFileSystem.h"
#include "util/Strings.h"

#if !defined(_WIN32)
#include <sys/prctl.h>
#include <sys/resource.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

namespace talvena::cli {
namespace {

constexpr const char* kPublishUsage =
    "Uso: talvena-cli publish CARTELLA --host SERVER --user LOGIN [--port N] [--ca-file FILE]\n"
    "                         [--allow-clear-text] [--skip-special]\n"
    "  SERVER come nel campo \"Indirizzo FTP\": un nome (FTP con TLS), ftps://nome o\n"
    "  sftp://nome.\n"
    "  La password si legge da TALVENA_FTP_PASSWORD o si chiede sul terminale.\n"
    "  --allow-clear-text  prosegue anche se il server non consente la cifratura TLS\n"
    "                      (login, password o file passano in chiaro)\n"
    "  --skip-special      prosegue lasciando fuori collegamenti e file speciali\n";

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
    void SetLabel(std::string_view label) override {
        const std::string text = VisibleText(label);
        std::string line;
        for (const char c : text)
            if (c != '\r' && c != '\n')
                line += c;
            else if (line.empty() || line.back() != ' ')
                line += ' ';
        std::cout << line << std::endl;
    }
    void SetProgressMax(int) override {}
    void SetProgressValue(int) override {}
    bool OpenSite(std::string_view url) override {
        std::cout << "Indirizzo del sito: " << url << std::endl;
        return true;
    }
    void TransferError() override {}
};

} // namespace

// While the process holds a password, no other process of the user may read its memory and no
// core file is written.
void KeepMemoryPrivate() {
#if !defined(_WIN32)
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
#endif
}

int RunPublish(const std::vector<std::string>& args) {
    std::string folder, host, user, port, caFile;
    RiskAnswers answers{false, false};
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

    KeepMemoryPrivate();
    std::string password;
    if (const char* fromEnvironment = std::getenv("TALVENA_FTP_PASSWORD")) {
        password = fromEnvironment;
    } else if (auto typed = ReadPasswordFromTerminal("Password di " + user + ": ")) {
        password = std::move(*typed);
    } else {
        return Usage("nessun terminale da cui chiedere la password: impostare "
                     "TALVENA_FTP_PASSWORD.");
    }

    TerminalInteraction ui;
    ScopedUI scoped(ui);
    CurlTransferClient client;
    if (!caFile.empty()) client.SetExtraCAFile(PathToUtf8(fs::absolute(Utf8ToPath(caFile))));
    client.SetCertificatePin(UserCertificatePin());
    PrintingDisplay display;
    Publisher publisher(client, display);
    publisher.SetRiskAnswers(answers);
    const PublishOutcome outcome = publisher.PublishSite(
        {address, user, password, "", OtherProviderPosition}, FixTrailingSlash(model, true));
    std::fill(password.begin(), password.end(), '\0');

    if (publisher.Refused() == RiskRefused::ClearText)
        std::cerr << "talvena-cli publish: per pubblicare comunque senza cifratura usare "
                     "--allow-clear-text.\n";
    if (publisher.Refused() == RiskRefused::LeaveOut)
        std::cerr << "talvena-cli publish: per pubblicare il resto lasciando fuori quegli "
                     "elementi usare --skip-special.\n";
    std::cout << publisher.FilesSent()
              << (publisher.FilesSent() == 1 ? " file inviato.\n" : " file inviati.\n");
    return outcome == PublishOutcome::Done ? 0 : 1;
}

} // namespace talvena::cli
