// talvena-cli publish against real servers on loopback. Each run has no controlling terminal
// (setsid), as in a script, so nothing can wait for an answer.
#include "CliRunner.h"
#include "TestServers.h"

#include <gmock/gmock.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace talvena::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// This is the default password for Publish. The failed-transfer test relies on the server refusing
// it, while the runs meant to succeed pass segreta instead. No output may ever contain it.
constexpr const char* kPassword = "Segreta-42";

class PublishCommandTest : public CliTest {
protected:
    // Every test publishes the folder sito, which holds a page and a picture. The picture's bytes
    // include CR LF, a zero byte and bytes above 0x7F, so a transfer that altered bytes would show
    // up in the comparisons.
    void SetUp() override {
        Write("sito/index.html", "<HTML>indice</HTML>\r\n");
        Write("sito/images/foto.jpg", std::string("\r\n\0\xff\x1a", 5) + std::string(5000, 'x'));
        fs::create_directories(serverRoot.path());
    }
    // Runs the command with the password in the environment (or none), without a terminal.
    Outcome Publish(const std::string& args, const char* password = kPassword) {
        // HOME and XDG_CONFIG_HOME point into the test folder, so known_hosts and the settings
        // file are the test's own. setsid -w starts the program in a new session with no
        // controlling terminal, waits for it and keeps its exit status.
        std::string environment =
            "HOME=" + Quote(At("casa")) + " XDG_CONFIG_HOME=" + Quote(At("impostazioni"));
        // With password null the variable is left out entirely, which the usage test expects to be
        // reported.
        if (password) environment += " TALVENA_FTP_PASSWORD=" + Quote(password);
        return Run("publish " + args, "", environment + " setsid -w");
    }
    // Explicit TLS with a certificate made for the test; `--ca-file` trusts it.
    FtpServerOptions Tls(const std::string& fault = "") {
        if (!fs::exists(At("cert.pem")))
            MakeCertificate(At("cert.pem"), At("key.pem"), "IP:127.0.0.1");
        return {FtpTls::Explicit, At("cert.pem"), At("key.pem"), fault};
    }
    std::string Trusted() { return " --ca-file " + Quote(At("cert.pem")); }
    TempDir serverRoot;
};

TEST_F(PublishCommandTest, PublishesAFolderPrintingEachCommandAndAnswer) {
    FtpServer server(serverRoot.path(), At("ftp.log"), Tls());
    const std::string args = Quote(At("sito")) + " --host 127.0.0.1 --port " +
                             std::to_string(server.Port()) + " --user anna" + Trusted();
    const Outcome o = Publish(args, "segreta");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_THAT(o.out, HasSubstr("PWD\n257 \"/\" is the current directory.\n"));
    EXPECT_THAT(o.out, HasSubstr("SEND \"C:\\sito\\index.html\" \"index.html\"\n"));
    EXPECT_THAT(o.out, HasSubstr("MKDIR \"images\"\n"));
    EXPECT_THAT(o.out, HasSubstr("SEND \"C:\\sito\\images\\foto.jpg\" \"foto.jpg\"\n"));
    // Both files went, index.html and foto.jpg; the summary counts the files sent and the files
    // already up to date.
    EXPECT_THAT(o.out, HasSubstr("\n2 file inviati, 0 già aggiornati sul server.\n"));
    EXPECT_THAT(o.err, HasSubstr("Esportazione dei file completata con successo!"));
    // No clear-text warning appears, since the connection used TLS.
    EXPECT_THAT(o.err, Not(HasSubstr("chiaro")));
    EXPECT_EQ(ReadFileBytes(serverRoot.path() / "images/foto.jpg"),
              ReadFileBytes(At("sito/images/foto.jpg")));
    // Two connections ran: each of their lines says whose it is, the answers too.
    EXPECT_THAT(o.out, HasSubstr("\n[2] PWD\n"));
    EXPECT_THAT(o.out, HasSubstr("\n[2] 257 \"/\" is the current directory.\n"));
    // Every SEND, PUT and 226 line must carry a connection tag [1] or [2]. There must be exactly
    // two SEND lines, one per file.
    std::istringstream lines(o.out);
    int sends = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("SEND ") != std::string::npos) ++sends;
        if (line.find("SEND ") != std::string::npos || line.find("PUT ") != std::string::npos ||
            line.find("226 ") != std::string::npos) {
            EXPECT_THAT(line, ::testing::MatchesRegex("\\[[12]\\] .*"));
        }
    }
    EXPECT_EQ(sends, 2);

    // Again: nothing has changed, nothing goes; with --all everything goes.
    const Outcome again = Publish(args, "segreta");
    EXPECT_EQ(again.status, 0) << again.err;
    // The second run compares with the server, finds both files current and sends nothing.
    EXPECT_THAT(again.out, Not(HasSubstr("SEND ")));
    EXPECT_THAT(again.out, HasSubstr("\n0 file inviati, 2 già aggiornati sul server.\n"));
    const Outcome all = Publish(args + " --all", "segreta");
    EXPECT_EQ(all.status, 0) << all.err;
    EXPECT_THAT(all.out, HasSubstr("Vengono inviati tutti i file, come richiesto."));
    EXPECT_THAT(all.out, HasSubstr("\n2 file inviati, 0 già aggiornati sul server.\n"));
}

// The server refuses the default password. The failure must still print the summary, with zero
// files, and exit with 1.
TEST_F(PublishCommandTest, AFailedTransferExitsWithOneAndNeverPrintsThePassword) {
    FtpServer server(serverRoot.path(), At("ftp.log"), Tls());
    const Outcome o =
        Publish(Quote(At("sito")) + " --host " + server.Address() + " --user anna" + Trusted());
    EXPECT_EQ(o.status, 1);
    EXPECT_THAT(o.err, HasSubstr("Errore nella trasmissione."));
    EXPECT_THAT(o.err, HasSubstr("login o la password"));
    EXPECT_THAT(o.out, HasSubstr("\n0 file inviati, 0 già aggiornati sul server.\n"));
    EXPECT_THAT(o.out + o.err, Not(HasSubstr(kPassword)));
}

// The certificate is self-signed for the test, so without --ca-file verification fails before
// anything is sent. With it the upload completes and no clear-text warning is given.
TEST_F(PublishCommandTest, TrustsAServerCertificateGivenWithCaFile) {
    MakeCertificate(At("cert.pem"), At("key.pem"), "IP:127.0.0.1");
    FtpServer server(serverRoot.path(), At("ftp.log"),
                     {FtpTls::Explicit, At("cert.pem"), At("key.pem"), ""});
    const std::string args = Quote(At("sito")) + " --host " + server.Address() + " --user anna";

    const Outcome refused = Publish(args, "segreta");
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.err, HasSubstr("non ha superato la verifica"));

    const Outcome trusted = Publish(args + " --ca-file " + Quote(At("cert.pem")), "segreta");
    EXPECT_EQ(trusted.status, 0) << trusted.err;
    EXPECT_THAT(trusted.err, Not(HasSubstr("in chiaro")));
    EXPECT_EQ(ReadFileBytes(serverRoot.path() / "index.html"), "<HTML>indice</HTML>\r\n");
}

// The pin of the user's settings file serves the command as it serves the wizard.
TEST_F(PublishCommandTest, TakesAServerWhoseKeyThePinInTheUserSettingsNames) {
    // The certificate names server.example, not the address the test connects to, so trusting it
    // as a CA wouldn't help. The refusal prints the pin of the server's public key.
    MakeCertificate(At("cert.pem"), At("key.pem"), "DNS:server.example");
    FtpServer server(serverRoot.path(), At("ftp.log"),
                     {FtpTls::Explicit, At("cert.pem"), At("key.pem"), ""});
    const std::string pin = PublicKeyPinOf(At("cert.pem"));
    const std::string args = Quote(At("sito")) + " --host " + server.Address() + " --user anna";

    const Outcome refused = Publish(args, "segreta");
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.err, HasSubstr("Impronta della chiave pubblica del server: " + pin));

    // The settings file under XDG_CONFIG_HOME pairs the server address with that pin in a
    // Certificato section, with CR LF line ends. With it in place, the same command succeeds.
    Write("impostazioni/Talvena/Talvena.ini",
          "[Certificato]\r\nServer=" + server.Address() + "\r\nImpronta=" + pin + "\r\n");
    const Outcome pinned = Publish(args, "segreta");
    EXPECT_EQ(pinned.status, 0) << pinned.err;
    EXPECT_EQ(ReadFileBytes(serverRoot.path() / "images/foto.jpg"),
              ReadFileBytes(At("sito/images/foto.jpg")));
}

// The SFTP server has a host key the user doesn't know. Without a terminal nobody can accept it,
// so the run exits with 1, prints the key's fingerprint, uploads nothing and creates no
// known_hosts.
TEST_F(PublishCommandTest, AnUnknownHostKeyWithoutATerminalIsRefusedShowingItsFingerprint) {
    SftpServer server(serverRoot.path(), At("hostkey"));
    const Outcome o =
        Publish(Quote(At("sito")) + " --host " + server.Address() + " --user anna", "segreta");
    EXPECT_EQ(o.status, 1);
    EXPECT_THAT(o.err, HasSubstr(server.Fingerprint()));
    EXPECT_THAT(o.err, HasSubstr("non è stata accettata"));
    EXPECT_FALSE(fs::exists(serverRoot.path() / "index.html"));
    EXPECT_FALSE(fs::exists(At("casa/.ssh/known_hosts")));

    // Once the key is in the user's known hosts, the same command goes through.
    Write("casa/.ssh/known_hosts",
          "[127.0.0.1]:" + std::to_string(server.Port()) + " " + server.PublicKey() + "\n");
    // The known_hosts entry uses the [host]:port form because the server listens on its own port.
    const Outcome known =
        Publish(Quote(At("sito")) + " --host " + server.Address() + " --user anna", "segreta");
    EXPECT_EQ(known.status, 0) << known.err;
    EXPECT_EQ(ReadFileBytes(serverRoot.path() / "index.html"), "<HTML>indice</HTML>\r\n");
}

// Each case must exit with 2, give its own reason and print the publish usage. A password on the
// command line is refused in both spellings, a port given both in --host and with --port is
// refused, and a folder or CA file that doesn't exist is reported.
TEST_F(PublishCommandTest, WrongUsageExitsWithTwo) {
    const std::string folder = Quote(At("sito"));
    const struct {
        std::string args;
        const char* password;
        std::string said;
    } cases[] = {
        {"", kPassword, "servono CARTELLA"},
        {folder + " --host h.example", kPassword, "servono CARTELLA"},
        {folder + " --user anna", kPassword, "servono CARTELLA"},
        {folder + " --host h.example --user anna --password x", kPassword, "riga di comando"},
        {folder + " --host h.example --user anna --password=x", kPassword, "riga di comando"},
        {folder + " --host h.example --user anna --port 0", kPassword, "porta"},
        {folder + " --host h.example:21 --user anna --port 22", kPassword, "già indicata"},
        {folder + " --host 'h x' --user anna", kPassword, "non è valido"},
        {Quote(At("manca")) + " --host h.example --user anna", kPassword, "non esiste"},
        {folder + " --host h.example --user anna --ca-file " + Quote(At("manca.pem")), kPassword,
         "non esiste"},
        {folder + " --host h.example --user anna --verbose", kPassword, "non previsto"},
        {folder + " --host h.example --user anna", nullptr, "TALVENA_FTP_PASSWORD"},
    };
    for (const auto& c : cases) {
        const Outcome o = Publish(c.args, c.password);
        EXPECT_EQ(o.status, 2) << c.args;
        EXPECT_THAT(o.err, HasSubstr(c.said)) << c.args;
        EXPECT_THAT(o.err, HasSubstr("Uso: talvena-cli publish")) << c.args;
    }
}

// A server without TLS, or with links in the folder: a refusal that says why and which option
// allows it, and with that option the upload, told on standard error.
TEST_F(PublishCommandTest, TheRisksAreRefusedUnlessAnOptionAllowsThem) {
    // The link points outside the site folder, to a file written just after. Its target doesn't
    // need to exist when the link is made.
    ASSERT_EQ(::symlink(At("privato.txt").c_str(), At("sito/fuori.txt").c_str()), 0);
    Write("privato.txt", "dati privati");
    // The cases run in order, each against a fresh server. A link is first refused, then skipped
    // with --skip-special. A server without TLS is then refused, then allowed with
    // --allow-clear-text. The no-TLS cases also pass --skip-special so that the link doesn't stop
    // them first.
    const struct {
        const char* what;
        bool tls;
        std::string options;
        int status;
        std::vector<std::string> said;
    } cases[] = {
        {"links",
         true,
         Trusted(),
         1,
         {"fuori.txt (collegamento)", "non è stato inviato nulla", "--skip-special"}},
        {"links skipped",
         true,
         Trusted() + " --skip-special",
         0,
         {"Attenzione: Nella cartella del sito", "fuori.txt (collegamento)"}},
        {"no TLS",
         false,
         " --skip-special",
         1,
         {"non consente un collegamento cifrato", "La password non è ancora stata inviata",
          "--allow-clear-text"}},
        {"no TLS allowed",
         false,
         " --skip-special --allow-clear-text",
         0,
         {"Attenzione: Il server 127.0.0.1 non consente un collegamento cifrato"}},
    };
    for (const auto& c : cases) {
        // The server root and log are reset so that each case judges only its own run.
        fs::remove_all(serverRoot.path());
        fs::create_directories(serverRoot.path());
        fs::remove(At("ftp.log"));
        FtpServer server(serverRoot.path(), At("ftp.log"), c.tls ? Tls() : FtpServerOptions{});
        const Outcome o =
            Publish(Quote(At("sito")) + " --host " + server.Address() + " --user anna" + c.options,
                    "segreta");
        EXPECT_EQ(o.status, c.status) << c.what << o.err;
        for (const std::string& part : c.said)
            EXPECT_THAT(o.err, HasSubstr(part)) << c.what;
        const auto log = server.Commands();
        // A refusal must come before login, so the server's log holds no PASS command and the
        // server root stays empty.
        if (c.status != 0) {
            EXPECT_THAT(log, Not(::testing::Contains(::testing::StartsWith("PASS")))) << c.what;
            EXPECT_TRUE(fs::is_empty(serverRoot.path())) << c.what;
        } else {
            EXPECT_EQ(ReadFileBytes(serverRoot.path() / "images/foto.jpg"),
                      ReadFileBytes(At("sito/images/foto.jpg")))
                << c.what;
            // Even an allowed run never sends the linked file.
            EXPECT_FALSE(fs::exists(serverRoot.path() / "fuori.txt")) << c.what;
        }
    }
}

// Escape sequences in a server's answers reach neither output as such; a password that the
// server echoes is masked.
TEST_F(PublishCommandTest, NothingAServerSaysActsOnTheTerminal) {
    // The noisy server puts terminal control sequences and the echoed password into its answers.
    FtpServer server(serverRoot.path(), At("ftp.log"), Tls("noisy"));
    const Outcome o = Publish(
        Quote(At("sito")) + " --host " + server.Address() + " --user anna" + Trusted(), "segreta");
    EXPECT_EQ(o.status, 0) << o.err;
    // Control characters arrive as visible \x1B-style text, and the echoed password arrives as
    // asterisks.
    EXPECT_THAT(o.out, HasSubstr("\\x1B[2J\\x1B[1;1H226 Tutto bene, ********\\x07"));
    // Besides ESC and BEL, neither stream may carry the UTF-8 forms of the C1 control-sequence
    // introducer or of the right-to-left override, nor the password in clear.
    for (const char* bad : {"\x1b", "\x07", "\xc2\x9b", "\xe2\x80\xae", "segreta"}) {
        EXPECT_EQ(o.out.find(bad), std::string::npos) << ::testing::PrintToString(bad);
        EXPECT_EQ(o.err.find(bad), std::string::npos) << ::testing::PrintToString(bad);
    }
}

// The password asked on a terminal: whatever ends the program at the prompt, the terminal is
// left echoing again.
TEST_F(PublishCommandTest, TheTerminalEchoesAgainWhenThePromptIsInterrupted) {
    // True while the terminal's local modes have ECHO on.
    const auto echoing = [](int fd) {
        termios t{};
        return ::tcgetattr(fd, &t) == 0 && (t.c_lflag & ECHO);
    };
    // Three ways of ending the program at the prompt, each with the signal it should end by.
    // Ctrl-C is the byte 0x03 typed on the pty, which the terminal turns into SIGINT.
    const struct {
        const char* what;
        std::function<void(int master, pid_t child)> interrupt;
        int signal;
    } cases[] = {
        {"Ctrl-C", [](int master, pid_t) { ASSERT_EQ(::write(master, "\x03", 1), 1); }, SIGINT},
        {"termination", [](int, pid_t child) { ::kill(child, SIGTERM); }, SIGTERM},
        {"a hang-up", [](int, pid_t child) { ::kill(child, SIGHUP); }, SIGHUP},
    };
    const std::string drives = "C=" + dir.path().string();
    for (const auto& c : cases) {
        int master = -1;
        const pid_t child = ::forkpty(&master, nullptr, nullptr, nullptr);
        ASSERT_GE(child, 0);
        // The child runs talvena-cli on the pty with no password in the environment, so the
        // program must prompt for one. Exit code 127 marks an exec that failed.
        if (child == 0) {
            ::setenv("TALVENA_DRIVES", drives.c_str(), 1);
            ::unsetenv("TALVENA_FTP_PASSWORD");
            const std::string folder = (dir.path() / "sito").string();
            ::execl(TALVENA_CLI, TALVENA_CLI, "publish", folder.c_str(), "--host", "127.0.0.1:9",
                    "--user", "anna", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        std::string shown;
        // The loop reads the pty until the prompt appears, for at most 20 seconds. It polls 200 ms
        // at a time so that a silent pty never blocks it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (shown.find("Password di anna: ") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 200) <= 0) continue;
            char buffer[256];
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            shown.append(buffer, std::size_t(n));
        }
        ASSERT_THAT(shown, HasSubstr("Password di anna: ")) << c.what;
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the echo goes off after
        EXPECT_FALSE(echoing(master)) << c.what << ": no echo while the password is typed";

        c.interrupt(master, child);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The program must end by that very signal rather than exit normally, and the echo must be
        // on again once it has gone.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << c.what;
        EXPECT_TRUE(echoing(master)) << c.what << ": the echo is back";
        ::close(master);
    }
}

// The upload runs in a helper of its own: talvena-cli loads no transfer library, and the helper
// has the password only through a pipe, never on its command line or in its environment, and
// writes no core file. Ending talvena-cli ends the helper too.
TEST_F(PublishCommandTest, TheHelperHasThePasswordOnlyThroughAPipe) {
    FtpServer server(serverRoot.path(), At("ftp.log"), Tls("hang:1")); // the helper stays
    const std::string folder = At("sito"), ca = At("cert.pem"), address = server.Address();
    // The child becomes talvena-cli, with both output streams going to uscita.txt, in a session of
    // its own so that it has no terminal.
    const pid_t cli = ::fork();
    ASSERT_GE(cli, 0);
    if (cli == 0) {
        ::setenv("TALVENA_DRIVES", ("C=" + dir.path().string()).c_str(), 1);
        ::setenv("TALVENA_FTP_PASSWORD", kPassword, 1);
        ::setenv("HOME", At("casa").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", At("impostazioni").c_str(), 1);
        const int out = ::open(At("uscita.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        ::setsid();
        ::execl(TALVENA_CLI, TALVENA_CLI, "publish", folder.c_str(), "--host", address.c_str(),
                "--user", "anna", "--ca-file", ca.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The helper is talvena-cli's child; it logged in, so it has the password.
    const auto readProc = [](const std::string& path) { return ReadFileBytes(path); };
    pid_t helper = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((helper < 0 || CountOf(server.Commands(), "PASS") == 0) &&
           std::chrono::steady_clock::now() < deadline) {
        // The loop scans /proc for a process whose parent is talvena-cli. It stops once one is
        // found and the server has seen PASS, or after 30 seconds.
        for (const auto& entry : fs::directory_iterator("/proc")) {
            const std::string name = entry.path().filename().string();
            if (name.find_first_not_of("0123456789") != std::string::npos) continue;
            const std::string stat = readProc((entry.path() / "stat").string());
            // The process name in stat sits in parentheses and may itself hold spaces or ')', so
            // the fields are read after the last ')': the state, then the parent pid.
            const auto close = stat.rfind(')');
            if (close == std::string::npos) continue;
            std::istringstream fields(stat.substr(close + 2));
            char state;
            pid_t parent = -1;
            fields >> state >> parent;
            if (parent == cli) helper = std::stoi(name);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_GT(helper, 0);
    ASSERT_GT(CountOf(server.Commands(), "PASS"), 0);
    const std::string proc = "/proc/" + std::to_string(helper);
    // The helper's name, command line and environment may show the user and the drive map, but
    // never the password or its variable. Its core file limit must be 0, and only the helper, not
    // talvena-cli, has libcurl mapped.
    EXPECT_EQ(readProc(proc + "/comm"), "talvena-publish\n");
    const std::string cmdline = readProc(proc + "/cmdline"), environ = readProc(proc + "/environ");
    EXPECT_THAT(cmdline, HasSubstr("anna"));
    EXPECT_THAT(environ, HasSubstr("TALVENA_DRIVES="));
    EXPECT_THAT(cmdline, Not(HasSubstr(kPassword)));
    EXPECT_THAT(environ, Not(HasSubstr(kPassword)));
    EXPECT_THAT(environ, Not(HasSubstr("TALVENA_FTP_PASSWORD")));
    EXPECT_THAT(readProc(proc + "/limits"), ::testing::ContainsRegex("Max core file size +0 +0"));
    EXPECT_THAT(readProc(proc + "/maps"), HasSubstr("libcurl"));
    EXPECT_THAT(readProc("/proc/" + std::to_string(cli) + "/maps"), Not(HasSubstr("libcurl")));

    ::kill(cli, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(cli, &status, 0), cli);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    // The loop waits up to 5 seconds (100 × 50 ms) for the helper to go. The check below also
    // compares comm, so a new process reusing the pid doesn't count.
    for (int i = 0; i < 100 && fs::exists(proc); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(proc + "/comm") && readProc(proc + "/comm") == "talvena-publish\n")
        << "the helper ended with talvena-cli";
}

// Installed, talvena-cli finds its helper in the folder of the system's helper programs, from
// its own folder; without it, it says so. The helper alone does nothing.
TEST_F(PublishCommandTest, TheHelperIsFoundWhereTheInstallPutsIt) {
    // The test builds an installed layout: talvena-cli goes in usr/bin and the helper in
    // TALVENA_HELPER_FOLDER taken relative to bin. The program must therefore find the helper from
    // its own folder.
    const fs::path prefix = dir.path() / "usr";
    const fs::path bin = prefix / "bin", helpers = (bin / TALVENA_HELPER_FOLDER).lexically_normal();
    fs::create_directories(bin);
    fs::create_directories(helpers);
    fs::copy_file(TALVENA_CLI, bin / "talvena-cli");
    fs::copy_file(TALVENA_PUBLISH, helpers / "talvena-publish");
    FtpServer server(serverRoot.path(), At("ftp.log"), Tls());
    const std::string command = "TALVENA_DRIVES=" + Quote("C=" + dir.path().string()) +
                                " TALVENA_FTP_PASSWORD=segreta " +
                                Quote((bin / "talvena-cli").string()) + " publish " +
                                Quote(At("sito")) + " --host " + server.Address() + " --user anna" +
                                Trusted() + " >" + Quote(At("uscita.txt")) + " 2>&1 </dev/null";
    // std::system returns the shell's wait status, so 0 means a normal exit with code 0.
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadFileBytes(At("uscita.txt"));
    EXPECT_EQ(ReadFileBytes(serverRoot.path() / "index.html"), "<HTML>indice</HTML>\r\n");

    // Without the helper, the run exits with 1 and names the missing program.
    fs::remove(helpers / "talvena-publish");
    const int missing = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(missing) && WEXITSTATUS(missing) == 1);
    EXPECT_THAT(ReadFileBytes(At("uscita.txt")), HasSubstr("manca il programma talvena-publish"));

    // The helper started directly does nothing: it exits with 2 and points to talvena-cli publish.
    const int alone =
        std::system((Quote(TALVENA_PUBLISH) + " " + Quote(At("sito")) +
                     " --host h.example --user anna >" + Quote(At("uscita.txt")) + " 2>&1")
                        .c_str());
    EXPECT_TRUE(WIFEXITED(alone) && WEXITSTATUS(alone) == 2);
    EXPECT_THAT(ReadFileBytes(At("uscita.txt")), HasSubstr("usare talvena-cli publish"));
}

} // namespace
} // namespace talvena::test
