/*
 * Starts the Python FTP and SFTP test servers as child processes and reaches them through a pipe,
 * a command log file and the signal that stops them. ServerProcess forks and execs the
 * interpreter, waits up to kStartSeconds for the script's first output line, and keeps its words.
 * The word after "PORT" is the port, and ReadyWord looks up the others. FtpServer and SftpServer
 * build each script's arguments and read back its address, log or key, while MakeCertificate and
 * PublicKeyPinOf run openssl for the TLS material.
 */
#include "TestServers.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace talvena::test {
namespace {

// Debian's interpreter: the first python3 on PATH may not see Debian's Python packages.
constexpr const char* kPython = "/usr/bin/python3";
// How long the constructor waits for the ready line before it reports that the server did not
// start.
constexpr int kStartSeconds = 30;

std::string ScriptPath(const std::string& name) {
    // The scripts are found under TALVENA_SOURCE_DIR, whatever the working directory.
    return std::string(TALVENA_SOURCE_DIR) + "/tests/publish/" + name;
}

} // namespace

ServerProcess::ServerProcess(const std::string& script, const std::vector<std::string>& args) {
    int out[2];
    // On failure m_port stays 0 and m_pid stays -1, so the destructor kills nothing.
    if (pipe(out) != 0) {
        ADD_FAILURE() << "pipe failed";
        return;
    }
    std::vector<std::string> argv{kPython, ScriptPath(script)};
    argv.insert(argv.end(), args.begin(), args.end());
    m_pid = fork();
    // In the child only the pipe's write end stays open, as standard output, so the script's ready
    // line reaches the parent through it.
    if (m_pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<char*> raw;
        for (auto& a : argv)
            raw.push_back(a.data());
        raw.push_back(nullptr);
        execv(kPython, raw.data());
        // _exit rather than exit, so the child runs none of the parent's atexit handlers or stdio
        // flushes; 127 marks an exec that failed.
        _exit(127);
    }
    // Closing the parent's copy of the write end lets read return 0 once the child exits, which
    // ends the wait early.
    close(out[1]);
    // Ready when the script says on which port it listens.
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kStartSeconds);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        // Polling in half-second steps keeps the deadline checked even while the script prints
        // nothing.
        if (poll(&p, 1, 500) <= 0) continue;
        char buffer[512];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        // End of file or an error means the child stopped before it printed a whole line.
        if (n <= 0) break;
        line.append(buffer, std::size_t(n));
    }
    close(out[0]);
    std::istringstream words(line);
    std::string word;
    while (words >> word)
        m_words.push_back(word);
    // Example: the line "PORT 40123 FINGERPRINT SHA256:x" gives port 40123 and leaves FINGERPRINT
    // for ReadyWord.
    if (m_words.size() >= 2 && m_words[0] == "PORT") m_port = std::stoi(m_words[1]);
    if (!m_port) ADD_FAILURE() << script << " did not start: " << line;
}

ServerProcess::~ServerProcess() {
    if (m_pid > 0) {
        // SIGTERM, then a blocking waitpid, so the child is reaped before the destructor returns.
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
}

std::string ServerProcess::ReadyWord(const std::string& name) const {
    // The bound i + 1 < size keeps a name in the last position from reading past the end; a name
    // not found gives an empty string.
    for (std::size_t i = 0; i + 1 < m_words.size(); ++i)
        if (m_words[i] == name) return m_words[i + 1];
    return {};
}

namespace {

std::vector<std::string> FtpArguments(const fs::path& root, const fs::path& log,
                                      const FtpServerOptions& o) {
    std::vector<std::string> args{"--root", root.string(), "--log", log.string()};
    // Certificate and key are passed only when TLS is on, with the script's mode chosen as
    // explicit or implicit.
    if (o.tls != FtpTls::None) {
        args.insert(args.end(), {"--tls", o.tls == FtpTls::Explicit ? "explicit" : "implicit",
                                 "--cert", o.cert.string(), "--key", o.key.string()});
    }
    if (!o.fault.empty()) args.insert(args.end(), {"--fault", o.fault});
    if (o.tls13Only) args.push_back("--tls13-only");
    return args;
}

} // namespace

FtpServer::FtpServer(const fs::path& root, const fs::path& log, const FtpServerOptions& options)
    : m_options(options), m_log(log), m_process("ftp_server.py", FtpArguments(root, log, options)) {
}

std::string FtpServer::Address() const {
    return std::string(m_options.tls == FtpTls::Implicit ? "ftps://" : "") +
           "127.0.0.1:" + std::to_string(Port());
}

std::vector<std::string> FtpServer::Commands() const {
    // The log is read afresh at each call, so it holds what the server has written so far; a
    // missing file gives no lines.
    std::ifstream in(m_log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

SftpServer::SftpServer(const fs::path& root, const fs::path& hostKey)
    : m_process("sftp_server.py", {"--root", root.string(), "--host-key", hostKey.string()}) {}

std::string SftpServer::Address() const {
    return "sftp://127.0.0.1:" + std::to_string(Port());
}

std::string SftpServer::PublicKey() const {
    // The ready line ends with "PUBLIC <type> <base64>".
    const std::string type = m_process.ReadyWord("PUBLIC");
    // The key type is also the name of the word that follows it, so "PUBLIC ssh-ed25519 AAAA"
    // yields "ssh-ed25519 AAAA".
    return type + " " + m_process.ReadyWord(type);
}

void MakeCertificate(const fs::path& cert, const fs::path& key, const std::string& altName) {
    // The key is written without a passphrase (-nodes) and the certificate lasts two days; output
    // is discarded, so only the exit status is checked.
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "
                                "/CN=Talvena-prova -addext subjectAltName=" +
                                altName + " -keyout '" + key.string() + "' -out '" + cert.string() +
                                "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

std::string PublicKeyPinOf(const fs::path& cert) {
    // The pin hashes the DER form of the public key, not the whole certificate, as libcurl's
    // "sha256//" pinned-key form expects.
    const std::string command = "openssl x509 -in '" + cert.string() +
                                "' -pubkey -noout | openssl pkey -pubin -outform der | "
                                "openssl dgst -sha256 -binary | openssl base64 -A";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        ::pclose(pipe);
    }
    // Trailing newlines are stripped, since a SHA-256 digest in base64 is 44 characters, which the
    // check below expects.
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    EXPECT_EQ(out.size(), 44u) << command;
    return "sha256//" + out;
}

} // namespace talvena::test
