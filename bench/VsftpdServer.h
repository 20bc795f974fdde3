// Debian's vsftpd as the benchmarks' FTP server, for the length of a run: TLS forced for the
// login and every file (with the session reuse on data connections that vsftpd demands),
// anonymous logins that may write into one folder, the control connection on a free port of
// 127.0.0.1, and data connections on a range of ports whose passive answers name another
// address (a proxy in front of the server carries them). It needs no root: it runs as the user
// that starts it, and as "nobody" when that is root, since it cannot shut an anonymous user
// into its folder without root; it listens on loopback alone.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace talvena::bench {

class VsftpdServer {
public:
    // Serves `root` (made writable by the server) with the certificate and key given (PEM),
    // data ports from `firstPassivePort` to `lastPassivePort`, and `passiveAddress` in the
    // answers to PASV. `work` holds the configuration. Throws when vsftpd does not start.
    VsftpdServer(const std::filesystem::path& root, const std::filesystem::path& work,
                 const std::filesystem::path& cert, const std::filesystem::path& key,
                 const std::string& passiveAddress, int firstPassivePort, int lastPassivePort);
    ~VsftpdServer();
    VsftpdServer(const VsftpdServer&) = delete;
    VsftpdServer& operator=(const VsftpdServer&) = delete;

    int Port() const { return m_port; }
    // Whether Debian's vsftpd is installed.
    static bool Available();

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

} // namespace talvena::bench
