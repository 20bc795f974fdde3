// Real FTP, FTPS and SFTP servers for the upload tests: small Python scripts beside this file,
// run with Debian's interpreter on a free loopback port and stopped when the object goes.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace talvena::test {

// A server process: started with its arguments, ready when it has printed its "PORT" line.
class ServerProcess {
public:
    ServerProcess(const std::string& script, const std::vector<std::string>& args);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int Port() const { return m_port; }
    // The words of the ready line after the port ("FINGERPRINT", "SHA256:...", ...).
    std::string ReadyWord(const std::string& name) const;

private:
    pid_t m_pid = -1;
    int m_port = 0;
    std::vector<std::string> m_words;
};

enum class FtpTls { None, Explicit, Implicit };

struct FtpServerOptions {
    FtpTls tls = FtpTls::None;
    std::filesystem::path cert, key;
    std::string fault; // "refuse:2", "drop:1", "hang:1", "noprot", "pwd257"... (ftp_server.py)
    bool tls13Only = false;
    int maxLogins = 0;           // connections at once (0: no limit)
    bool logConnections = false; // each log line starts with its connection's number
};

// An FTP server whose root is `root`, logging its commands; user "anna", password "segreta".
class FtpServer {
public:
    FtpServer(const std::filesystem::path& root, const std::filesystem::path& log,
              const FtpServerOptions& options = {});
    int Port() const { return m_process.Port(); }
    // The FTP field's text for it ("127.0.0.1:port", or with "ftps://").
    std::string Address() const;
    // The commands received so far, one a line.
    std::vector<std::string> Commands() const;

private:
    FtpServerOptions m_options;
    std::filesystem::path m_log;
    ServerProcess m_process;
};

// An SFTP server whose root is `root` with the host key in `hostKey` (made when missing).
class SftpServer {
public:
    // With `maxLogins`, a login beyond that many connections at once is refused.
    SftpServer(const std::filesystem::path& root, const std::filesystem::path& hostKey,
               int maxLogins = 0);
    int Port() const { return m_process.Port(); }
    std::string Address() const;
    std::string Fingerprint() const { return m_process.ReadyWord("FINGERPRINT"); }
    // The host key as a known-hosts line names it: "ssh-ed25519 AAAA...".
    std::string PublicKey() const;

private:
    ServerProcess m_process;
};

// A self-signed certificate and its key, for the given subject alternative name
// ("IP:127.0.0.1", "DNS:altro.example"), made with the openssl command.
void MakeCertificate(const std::filesystem::path& cert, const std::filesystem::path& key,
                     const std::string& altName);

// The pin of the certificate's public key ("sha256//" and base64), as the openssl command
// computes it.
std::string PublicKeyPinOf(const std::filesystem::path& cert);

// How many lines (of a server's command log, say) start with `prefix`.
inline int CountOf(const std::vector<std::string>& lines, const std::string& prefix) {
    int count = 0;
    for (const std::string& line : lines)
        count += line.rfind(prefix, 0) == 0;
    return count;
}

} // namespace talvena::test
