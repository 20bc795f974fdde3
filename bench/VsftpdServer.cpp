/*
 * Runs vsftpd as a child process for the life of one object. The constructor picks a free loopback
 * port, writes a configuration for it into `work` and opens up the permissions of the served
 * folder, certificate and key. It then forks and execs vsftpd, running it as nobody when the
 * caller is root, and polls the port until the server accepts a connection. The destructor stops
 * the child with SIGTERM and reaps it, but only if a process id is held.
 */
#include "VsftpdServer.h"

#include <arpa/inet.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace talvena::bench {
namespace {

constexpr const char* kVsftpd = "/usr/sbin/vsftpd";

// Binding to port 0 makes the kernel choose an unused loopback port, which getsockname then reads
// back; the socket is closed so that vsftpd can bind the same number itself.
int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
    ::close(fd);
    return ntohs(a.sin_port);
}

// Serves as the readiness probe: a successful connect means vsftpd is listening on the port.
bool Accepts(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(std::uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
}

} // namespace

bool VsftpdServer::Available() {
    return ::access(kVsftpd, X_OK) == 0;
}

VsftpdServer::VsftpdServer(const fs::path& root, const fs::path& work, const fs::path& cert,
                           const fs::path& key, const std::string& passiveAddress,
                           int firstPassivePort, int lastPassivePort) {
    if (!Available()) throw std::runtime_error("vsftpd is not installed (Debian's package vsftpd)");
    m_port = FreeLoopbackPort();
    fs::create_directories(work / "vuota");
    fs::create_directories(root);
    // perms::all sets mode 0777, so uploads can be written even when the server runs as nobody
    // rather than as the owner of the folder.
    fs::permissions(root, fs::perms::all);
    // Certificate and key are made readable by others because the server may run as nobody.
    fs::permissions(cert, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(key, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const fs::path config = work / "vsftpd.conf";
    std::ofstream(config) << "listen=YES\n"
                          << "listen_address=127.0.0.1\n"
                          << "listen_port=" << m_port << "\n"
                          << "background=NO\n"
                          << "run_as_launching_user=YES\n"
                          << "anonymous_enable=YES\n"
                          << "no_anon_password=YES\n"
                          << "anon_root=" << root.string() << "\n"
                          << "write_enable=YES\n"
                          << "anon_upload_enable=YES\n"
                          << "anon_mkdir_write_enable=YES\n"
                          << "anon_other_write_enable=YES\n"
                          << "anon_world_readable_only=NO\n"
                          << "anon_umask=022\n"
                          << "local_enable=NO\n"
                          << "ssl_enable=YES\n"
                          << "allow_anon_ssl=YES\n"
                          << "force_anon_logins_ssl=YES\n"
                          << "force_anon_data_ssl=YES\n"
                          << "require_ssl_reuse=YES\n"
                          << "ssl_ciphers=HIGH\n"
                          << "rsa_cert_file=" << cert.string() << "\n"
                          << "rsa_private_key_file=" << key.string() << "\n"
                          << "pasv_enable=YES\n"
                          << "pasv_address=" << passiveAddress << "\n"
                          << "pasv_min_port=" << firstPassivePort << "\n"
                          << "pasv_max_port=" << lastPassivePort << "\n"
                          << "seccomp_sandbox=NO\n"
                          << "xferlog_enable=NO\n"
                          << "secure_chroot_dir=" << (work / "vuota").string() << "\n";
    fs::permissions(config, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
    // Run by root, the server is "nobody", and vsftpd reads only a configuration of its own.
    const passwd* nobody = ::getuid() == 0 ? ::getpwnam("nobody") : nullptr;
    const group* nogroup = ::getuid() == 0 ? ::getgrnam("nogroup") : nullptr;
    // As root, a missing nobody user or nogroup group, or a failed chown, aborts here before any
    // process is started.
    if (::getuid() == 0 &&
        (!nobody || !nogroup || ::chown(config.c_str(), nobody->pw_uid, nogroup->gr_gid) != 0))
        throw std::runtime_error("cannot hand vsftpd's configuration to nobody");

    m_pid = ::fork();
    // In the child, supplementary groups are cleared and the gid is set before setuid, because the
    // process can no longer change its groups once it is nobody. Exit code 126 marks a failed drop
    // of rights and 127 a failed exec.
    if (m_pid == 0) {
        if (nobody && (::setgroups(0, nullptr) != 0 || ::setgid(nogroup->gr_gid) != 0 ||
                       ::setuid(nobody->pw_uid) != 0))
            ::_exit(126);
        ::execl(kVsftpd, kVsftpd, config.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Polls every 20 ms for up to 10 seconds. An early exit of the child, seen by the non-blocking
    // waitpid, throws straight away instead of waiting out the deadline.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Accepts(m_port)) {
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid ||
            std::chrono::steady_clock::now() > deadline) {
            m_pid = -1;
            throw std::runtime_error("vsftpd did not start");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// The blocking waitpid reaps the child, so no zombie remains once the object is gone.
VsftpdServer::~VsftpdServer() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
}

} // namespace talvena::bench
