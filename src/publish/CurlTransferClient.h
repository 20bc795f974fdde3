// The transfer client on libcurl's multi interface: each command runs as one request on one
// reused easy handle and is moved on by StillExecuting, so the waiting loop keeps the window
// alive without threads. One control connection serves a whole upload; every request names
// its remote folder from the login folder down, since the server's current folder after a
// failure is unknown.
//
// Security: FTP asks for TLS (AUTH TLS) whenever the server offers it and verifies the
// certificate and the host name; "ftps://" is implicit TLS; "sftp://" checks the server's host
// key against the user's known hosts and asks about an unknown one through the interaction
// service. A certificate pin set by the caller replaces the verification for its one host; a
// certificate that fails verification is refused naming the pin its key has. The password
// never reaches a URL, a log or a message.
#pragma once

#include "publish/CertificatePin.h"
#include "publish/RemoteAddress.h"
#include "publish/TransferClient.h"

#include <chrono>
#include <optional>
#include <string>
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

    // How long a server may stay silent before a command fails (60 seconds unless set).
    void SetRequestTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    // PEM certificates trusted besides the system's (a server with an authority of its own).
    void SetExtraCAFile(std::string hostPath) { m_caFile = std::move(hostPath); }
    // The known-hosts file for SFTP (by default ~/.ssh/known_hosts).
    void SetKnownHostsFile(std::string hostPath) { m_knownHosts = std::move(hostPath); }
    // The one server whose key is pinned in place of the verification (none unless set); in
    // force from the next "PWD".
    void SetCertificatePin(std::optional<CertificatePin> pin) { m_pin = std::move(pin); }

    // True when the last connection to an FTP server went without TLS (a server that does not
    // offer it); the login and the files then travel in the clear.
    bool Unencrypted() const { return m_unencrypted; }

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
    std::string DefaultKnownHosts() const;
    bool Sftp() const;
    bool Pinned() const;
    std::string PresentedKeyPin() const;
    void ResetHandles();

    friend struct CurlCallbacks;
    int CheckHostKey(std::string_view blob, bool known, bool changed);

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
    bool m_unencrypted = false;
    bool m_tlsAccepted = false;
    std::string m_response, m_serverLine, m_firstFailure, m_hostKeyRefusal;
    std::string m_upload;
    std::size_t m_uploadSent = 0;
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
