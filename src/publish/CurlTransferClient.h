// The transfer client on libcurl's multi interface: each command runs as one request on one
// reused easy handle and is moved on by StillExecuting, so the waiting loop keeps the window
// alive without threads. One control connection serves a whole upload. The server's current
// folder is never changed: every request names its path from the login folder down (FTP
// without CWD), so no move depends on how a server words its answer to PWD, and the folder
// after a failure does not matter.
//
// Security: FTP requires TLS (AUTH TLS, then the data connections protected with PROT P) and
// verifies the certificate and the host name; a server that refuses either fails the PWD
// before the password (or the first file) would go in the clear, and ClearTextNeeded says
// which, so that the caller can ask the user; whether TLS is in force is libcurl's to say,
// never a server's text. "ftps://" is implicit TLS; "sftp://" checks the server's host key
// against the user's known hosts (read by KnownHosts) and asks about an unknown one through
// the interaction service. A certificate pin set by the caller replaces the verification for
// its one host; a certificate that fails verification is refused naming the pin its key has.
// TLS 1.2 first: under TLS 1.3 the server sends session tickets on each data connection after
// the handshake, which an uploading client never reads, so that closing the connection resets
// it and the server may lose the end of the file while it still answers 226 (seen with
// pyftpdlib), and vsftpd refuses such data connections now and then for want of session
// reuse. A server whose handshake fails under 1.2 gets TLS 1.3, kept for the rest of the
// client's life. The password never reaches a URL, a log or a message: every text from
// the server is shown with its control characters visible and the password masked.
#pragma once

#include "publish/CertificatePin.h"
#include "publish/RemoteAddress.h"
#include "publish/TransferClient.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

typedef void CURL;
typedef void CURLM;
struct curl_slist;
struct curl_khkey;

namespace talvena {

class CurlTransferClient : public TransferClient {
public:
    CurlTransferClient();
    ~CurlTransferClient() override;
    CurlTransferClient(const CurlTransferClient&) = delete;
    CurlTransferClient& operator=(const CurlTransferClient&) = delete;

    void SetURL(std::string_view url) override;
    void SetUserName(std::string_view user) override;
    void SetPassword(std::string_view password) override;
    bool Execute(std::string_view operation) override;
    bool StillExecuting() override;
    bool LastCommandFailed() const override { return m_failed; }
    std::string ResponseInfo() const override { return m_response; }
    void Cancel() override;
    void SetSendSource(TreeFile file) override { m_source = std::move(file); }
    void AllowClearText(ClearText what) override { m_clearText = what; }
    ClearText ClearTextNeeded() const override { return m_clearTextNeeded; }

    // How long a server may stay silent before a command fails (60 seconds unless set).
    void SetRequestTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    // PEM certificates trusted besides the system's (a server with an authority of its own).
    void SetExtraCAFile(std::string hostPath) { m_caFile = std::move(hostPath); }
    // The known-hosts file for SFTP (by default ~/.ssh/known_hosts).
    void SetKnownHostsFile(std::string hostPath) { m_knownHosts = std::move(hostPath); }
    // The one server whose key is pinned in place of the verification (none unless set); in
    // force from the next "PWD".
    void SetCertificatePin(std::optional<CertificatePin> pin) { m_pin = std::move(pin); }

    // What the last connection (made by a PWD that succeeded) sends in the clear.
    ClearText SentInClear() const { return m_inClear; }
    // Whether TLS 1.3 is allowed, after a server refused TLS 1.2.
    bool Tls13Allowed() const { return m_tls13; }

private:
    enum class Kind { Pwd, Send, Mkdir, Cd, Cdup };
    // CheckFolder: after a refused MKDIR, whether the folder is there. Probe: after a
    // certificate failed verification, a handshake that learns its key and stops there.
    enum class Step { Main, CheckFolder, Probe };
    struct Command {
        Kind kind = Kind::Pwd;
        std::string local, name;
    };

    static std::optional<Command> ParseCommand(std::string_view text, std::string& why);
    bool StartStep(Step step);
    void Drain();
    void Finished(int code);
    void Succeed();
    void Fail(std::string why);
    std::string Describe(int code) const;
    // A server's (or libcurl's) text as it may be shown: control characters visible, the
    // password masked.
    std::string Shown(std::string_view text) const;
    std::string DefaultKnownHosts() const;
    bool Sftp() const;
    bool Pinned() const;
    std::string PresentedKeyPin() const;
    void ResetHandles();

    friend struct CurlCallbacks;
    int CheckHostKey(std::string_view blob);

    CURLM* m_multi = nullptr;
    CURL* m_easy = nullptr;
    curl_slist* m_quote = nullptr;
    char m_errorBuffer[256] = {};

    std::string m_urlText, m_user, m_password;
    std::optional<RemoteAddress> m_address;
    std::vector<std::string> m_folder; // below the login folder
    bool m_connected = false;

    Command m_command;
    Step m_step = Step::Main;
    bool m_running = false;
    bool m_failed = false;
    bool m_inCallback = false;
    bool m_cancelRequested = false;
    ClearText m_clearText = ClearText::Nothing, m_clearTextNeeded = ClearText::Nothing;
    ClearText m_inClear = ClearText::Nothing;
    bool m_loginSent = false; // libcurl sent USER on the request that runs
    bool m_tls13 = false;
    bool m_retried = false;
    std::string m_response, m_serverLine, m_firstFailure, m_hostKeyRefusal;
    std::optional<TreeFile> m_source;
    bool m_readFailed = false;
    std::chrono::steady_clock::time_point m_lastActivity;

    std::chrono::milliseconds m_timeout{60000};
    std::string m_caFile, m_knownHosts;
    std::string m_caBlob;
    std::optional<CertificatePin> m_pin;
    // The pin in force for the connections and TLS sessions that libcurl keeps ("" for the
    // usual verification): none of them may outlive a change of it.
    std::string m_pinInForce;
};

} // namespace talvena
