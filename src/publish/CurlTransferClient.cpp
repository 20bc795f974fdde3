/*
 * Runs FTP, FTPS and SFTP commands one at a time on a single libcurl easy handle driven by a multi
 * handle. Execute checks and parses a text command (PWD, CD, CDUP, MKDIR, SEND), and StartStep
 * configures the handle for it. The caller then polls StillExecuting, whose Drain passes the
 * finished result to Finished. Finished may chain a follow-up step (a TLS 1.3 retry, a certificate
 * probe, a folder check) before Succeed or Fail sets m_response and reports through StateChanged.
 * The current remote folder lives only in m_folder and changes only on success. PWD must come
 * first: only a successful PWD sets m_connected.
 */
#include "publish/CurlTransferClient.h"

#include "publish/Fingerprint.h"
#include "publish/KnownHosts.h"
#include "publish/PublicKeyPin.h"
#include "util/HostFileSystem.h"
#include "util/Interaction.h"
#include "util/Strings.h"
#include "util/UserSettings.h"

#include <curl/curl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace talvena {

// The C callbacks of libcurl, forwarding to the client.
struct CurlCallbacks {
    // Every header line counts as activity for the timeout in StillExecuting. Returning 0 instead
    // of the full length makes libcurl abort, which is how a cancel takes effect from inside a
    // transfer.
    static std::size_t Header(char* data, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<CurlTransferClient*>(user);
        self->m_lastActivity = std::chrono::steady_clock::now();
        std::string line(data, size * count);
        // Trailing CR and LF are stripped, so "230 Logged in\r\n" becomes "230 Logged in" before
        // the reply-code test.
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        // Only the server's numbered answers: libcurl also passes lines of its own.
        if (line.size() >= 4 && std::isdigit(static_cast<unsigned char>(line[0])) &&
            std::isdigit(static_cast<unsigned char>(line[1])) &&
            std::isdigit(static_cast<unsigned char>(line[2])) &&
            (line[3] == ' ' || line[3] == '-')) {
            // The last numbered reply is kept with the password masked by Shown. It becomes the
            // response on success and the server part of Describe's messages on failure.
            self->m_serverLine = self->Shown(line);
        }
        return self->m_cancelRequested ? 0 : size * count;
    }

    static std::size_t Read(char* data, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<CurlTransferClient*>(user);
        // A cancel is honoured before any more bytes are read. The abort makes the transfer fail,
        // and Describe reports it as cancelled because m_cancelRequested is checked first.
        if (self->m_cancelRequested) return CURL_READFUNC_ABORT;
        self->m_lastActivity = std::chrono::steady_clock::now();
        // Returning 0 tells libcurl the file has ended.
        if (!self->m_source) return 0;
        const std::ptrdiff_t n = self->m_source->Read(data, size * count);
        // A negative count from the source is a read error. m_readFailed makes Describe blame the
        // local file, not the server.
        if (n < 0) {
            self->m_readFailed = true;
            return CURL_READFUNC_ABORT;
        }
        return std::size_t(n);
    }

    // What libcurl itself sends tells whether the login went out; only the command's first
    // word is looked at, so the password is never read.
    static int Debug(CURL*, curl_infotype type, char* data, std::size_t size, void* user) {
        auto* self = static_cast<CurlTransferClient*>(user);
        // Only outgoing command lines beginning exactly with "USER " count. Finished uses
        // m_loginSent to tell a TLS refusal before the login from one after it.
        if (type == CURLINFO_HEADER_OUT && size >= 5 && std::string_view(data, 5) == "USER ")
            self->m_loginSent = true;
        return 0;
    }

    // Bodies such as the listings fetched by CD, CDUP and the folder check are thrown away. Only
    // their arrival matters, as activity and as proof that the folder was reached.
    static std::size_t Discard(char*, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<CurlTransferClient*>(user);
        self->m_lastActivity = std::chrono::steady_clock::now();
        return self->m_cancelRequested ? 0 : size * count;
    }

    static int HostKey(void* user, int, const char* key, std::size_t length) {
        auto* self = static_cast<CurlTransferClient*>(user);
        // A missing or empty key is refused without consulting the known hosts.
        if (!key || length == 0) return CURLKHMATCH_MISMATCH;
        return self->CheckHostKey(std::string_view(key, length));
    }
};

namespace {

// Each StillExecuting call waits at most this long for socket activity, so the caller's polling
// loop keeps control.
constexpr std::chrono::milliseconds kPollSlice{5};

// The whole file is read as raw bytes. A file that cannot be opened gives nothing.
std::string ReadHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Rounds up to whole seconds with a floor of one: 1500 ms gives 2, 200 ms gives 1, 0 ms gives 1.
long Seconds(std::chrono::milliseconds ms) {
    return std::max<long>(1, long((ms.count() + 999) / 1000));
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// A remote path from the login folder, as an FTP command takes it ("images/mini").
std::string FtpPath(const std::vector<std::string>& folder, std::string_view name) {
    // Folder {"images"} with name "mini" gives "images/mini". An empty folder gives just the name,
    // relative to the login folder.
    std::string path;
    for (const std::string& part : folder)
        path += part + "/";
    return path + std::string(name);
}

} // namespace

CurlTransferClient::CurlTransferClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    ResetHandles();
}

CurlTransferClient::~CurlTransferClient() {
    if (m_multi && m_easy) curl_multi_remove_handle(m_multi, m_easy);
    if (m_easy) curl_easy_cleanup(m_easy);
    if (m_multi) curl_multi_cleanup(m_multi);
    curl_slist_free_all(m_quote);
    // The password's characters are zeroed in place before the string is destroyed, as SetPassword
    // does before replacing it.
    std::fill(m_password.begin(), m_password.end(), '\0');
}

// Dropping both handles also drops any open connection and cached TLS session. m_connected goes
// false, so the next command must be PWD.
void CurlTransferClient::ResetHandles() {
    if (m_multi && m_easy) curl_multi_remove_handle(m_multi, m_easy);
    if (m_easy) curl_easy_cleanup(m_easy);
    if (m_multi) curl_multi_cleanup(m_multi);
    m_multi = curl_multi_init();
    m_easy = curl_easy_init();
    // One control connection: a new one (each upload opens its own) replaces the old one.
    curl_multi_setopt(m_multi, CURLMOPT_MAXCONNECTS, 1L);
    m_connected = false;
}

void CurlTransferClient::SetURL(std::string_view url) {
    m_urlText = std::string(url);
    std::string why;
    // A URL that does not parse leaves m_address empty. Execute parses it again to word the
    // message when a command is actually run.
    m_address = RemoteAddress::Parse(url, why);
}

void CurlTransferClient::SetUserName(std::string_view user) {
    m_user = std::string(user);
}

void CurlTransferClient::SetPassword(std::string_view password) {
    std::fill(m_password.begin(), m_password.end(), '\0');
    m_password = std::string(password);
}

bool CurlTransferClient::Sftp() const {
    return m_address && m_address->protocol == RemoteAddress::Protocol::Sftp;
}

// m_pinInForce is set only by a PWD: it holds the settings' key when that pin applies to the
// address, and is empty otherwise.
bool CurlTransferClient::Pinned() const {
    return !m_pinInForce.empty();
}

// The chain is filled only when CURLOPT_CERTINFO was set, which StartStep does for unverified
// connections. On other connections this finds no key and returns an empty string.
std::string CurlTransferClient::PresentedKeyPin() const {
    curl_certinfo* chain = nullptr;
    if (curl_easy_getinfo(m_easy, CURLINFO_CERTINFO, &chain) != CURLE_OK || !chain ||
        chain->num_of_certs < 1)
        return {};
    // The server's own certificate comes first.
    for (const curl_slist* field = chain->certinfo[0]; field; field = field->next)
        if (std::string_view(field->data).rfind("Cert:", 0) == 0)
            return PublicKeyPinOfCertificate(field->data);
    return {};
}

// The keyword runs up to the first space, and every argument must be double-quoted. For example,
// SEND "c:/a.jpg" "a.jpg" gives local "c:/a.jpg" and name "a.jpg". An unquoted word or a missing
// closing quote rejects the whole command.
std::optional<CurlTransferClient::Command> CurlTransferClient::ParseCommand(std::string_view text,
                                                                            std::string& why) {
    const auto blank = text.find(' ');
    const std::string_view keyword = text.substr(0, blank);
    std::vector<std::string> args;
    // With no space the keyword is the whole text and there are no arguments.
    std::size_t i = blank == std::string_view::npos ? text.size() : blank;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        const auto close = text[i] == '"' ? text.find('"', i + 1) : std::string_view::npos;
        if (close == std::string_view::npos) {
            why = "Comando non valido: " + std::string(text);
            return std::nullopt;
        }
        args.emplace_back(text.substr(i + 1, close - i - 1));
        i = close + 1;
    }
    // A CR or LF inside an argument would end the FTP command early and send the rest as a second
    // command, so such names are refused before anything goes out.
    for (const std::string& a : args)
        if (HasLineBreak(a)) {
            why = "Il nome \"" + VisibleText(a) +
                  "\" contiene un ritorno a capo: il server lo prenderebbe per un comando.";
            return std::nullopt;
        }
    Command c;
    // Argument counts are exact: PWD and CDUP take none, CD and MKDIR one non-empty name, and SEND
    // a local path plus a non-empty remote name.
    if (keyword == "PWD" && args.empty()) {
        c.kind = Kind::Pwd;
    } else if (keyword == "CDUP" && args.empty()) {
        c.kind = Kind::Cdup;
    } else if (keyword == "SEND" && args.size() == 2 && !args[1].empty()) {
        c = {Kind::Send, args[0], args[1]};
    } else if (keyword == "MKDIR" && args.size() == 1 && !args[0].empty()) {
        c = {Kind::Mkdir, "", args[0]};
    } else if (keyword == "CD" && args.size() == 1 && !args[0].empty()) {
        c = {Kind::Cd, "", args[0]};
    } else {
        why = "Comando non valido: " + std::string(text);
        return std::nullopt;
    }
    // Only remote names go through SendableName. The local path of SEND is not checked here.
    if ((c.kind == Kind::Send || c.kind == Kind::Mkdir || c.kind == Kind::Cd) &&
        !SendableName(c.name)) {
        why = "Il nome \"" + VisibleText(c.name) + "\" non può essere usato sul server.";
        return std::nullopt;
    }
    return c;
}

// The outcome fields are reset first, so no message from the previous command survives. Returns
// false with m_response set when the command cannot start. Returns true once the transfer is
// running; the caller must then poll StillExecuting.
bool CurlTransferClient::Execute(std::string_view operation) {
    // One command at a time: a second call while one runs is refused without touching the running
    // state.
    if (m_running) {
        m_response = "Un altro comando è ancora in corso.";
        return false;
    }
    m_failed = false;
    m_cancelRequested = false;
    m_clearTextNeeded = ClearText::Nothing;
    m_retried = false;
    m_response.clear();
    m_firstFailure.clear();
    if (!m_address) {
        std::string why;
        RemoteAddress::Parse(m_urlText, why);
        m_response = "L'indirizzo FTP \"" + m_urlText + "\" non è valido: " + why;
        return false;
    }
    // A line break in the login or password would inject a command just as one in a name would.
    if (HasLineBreak(m_user) || HasLineBreak(m_password)) {
        m_response = "Il login e la password non possono contenere ritorni a capo.";
        return false;
    }
    std::string why;
    const auto command = ParseCommand(operation, why);
    if (!command) {
        m_response = why;
        return false;
    }
    m_command = *command;
    // Only PWD re-reads the pin. If the key for this address differs from the one in force, the
    // handles are replaced, so no connection or session made under the other rule is reused.
    if (m_command.kind == Kind::Pwd) {
        m_inClear = ClearText::Nothing;
        const std::string pin = m_pin && m_pin->AppliesTo(*m_address) ? m_pin->key : std::string();
        if (pin != m_pinInForce) ResetHandles();
        m_pinInForce = pin;
    }
    if (m_command.kind != Kind::Pwd && !m_connected) {
        m_response = "Non c'è un collegamento con il server: il primo comando deve essere PWD.";
        return false;
    }
    if (m_command.kind == Kind::Send && !m_source) {
        m_response = VisibleText(m_command.local) + ": nessun file aperto da inviare.";
        return false;
    }
    // CDUP at the login folder would pop an empty m_folder, so it is refused here.
    if (m_command.kind == Kind::Cdup && m_folder.empty()) {
        m_response = "La cartella corrente è già quella iniziale del collegamento.";
        return false;
    }
    m_readFailed = false;
    if (StateChanged) StateChanged(icRequesting);
    return StartStep(Step::Main);
}

// curl_easy_reset clears every option of the previous step, so each step sets everything it needs
// from scratch. The quote list, last server line, host-key refusal and login flag belong to one
// step and are cleared with it.
bool CurlTransferClient::StartStep(Step step) {
    m_step = step;
    const RemoteAddress& a = *m_address;
    const bool sftp = Sftp();
    CURL* e = m_easy;
    curl_easy_reset(e);
    curl_slist_free_all(m_quote);
    m_quote = nullptr;
    m_serverLine.clear();
    m_hostKeyRefusal.clear();
    m_loginSent = false;
    // The error buffer is emptied so Describe only sees text written during this step.
    m_errorBuffer[0] = '\0';

    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, m_errorBuffer);
    // NOSIGNAL keeps libcurl from using signals for its timeouts.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "ftp,ftps,sftp");
    // The probe goes no further than the handshake; even so it has no login to give away.
    if (step != Step::Probe) {
        curl_easy_setopt(e, CURLOPT_USERNAME, m_user.c_str());
        curl_easy_setopt(e, CURLOPT_PASSWORD, m_password.c_str());
    }
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &CurlCallbacks::Header);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &CurlCallbacks::Discard);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_DEBUGFUNCTION, &CurlCallbacks::Debug);
    curl_easy_setopt(e, CURLOPT_DEBUGDATA, this);
    // VERBOSE is what makes libcurl call the Debug callback, which is where m_loginSent is learnt.
    curl_easy_setopt(e, CURLOPT_VERBOSE, 1L);
    // The server's current folder is never changed: each command names its path from the
    // login folder, whatever the server answered to PWD.
    curl_easy_setopt(e, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
    // The data connection goes to the server of the control connection, whatever address a
    // PASV answer names.
    curl_easy_setopt(e, CURLOPT_FTP_SKIP_PASV_IP, 1L);
    // m_timeout bounds the connect, each server reply, and stalls. For example, 30000 ms allows 30
    // s under 1 byte per second before the transfer is dropped.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(m_timeout.count()));
    curl_easy_setopt(e, CURLOPT_SERVER_RESPONSE_TIMEOUT, Seconds(m_timeout));
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, Seconds(m_timeout));
    curl_easy_setopt(e, CURLOPT_TCP_KEEPALIVE, 1L);
    // Certificates are always checked, also when TLS is only tried: a server that offers TLS
    // with a certificate that fails is refused, never used in the clear instead. For the
    // pinned server the key takes the place of the check: libcurl compares it on every TLS
    // connection, the data connections and the resumed sessions included, before anything
    // is sent on it, and TLS becomes a must there. The probe pins a key no server has, so it
    // learns the certificate (CURLOPT_CERTINFO is gathered before the pin is compared) and
    // stops.
    const bool pinned = Pinned();
    const bool unverified = pinned || step == Step::Probe;
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, unverified ? 0L : 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, unverified ? 0L : 2L);
    if (unverified) {
        static const std::string nobody = "sha256//" + Base64(std::string(32, '\0'));
        curl_easy_setopt(e, CURLOPT_PINNEDPUBLICKEY,
                         pinned && step != Step::Probe ? m_pinInForce.c_str() : nobody.c_str());
        // Certificate details are gathered so PresentedKeyPin can show the server's key, both
        // after a probe and on a pin mismatch.
        curl_easy_setopt(e, CURLOPT_CERTINFO, 1L);
    }
    curl_easy_setopt(e, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    // TLS 1.2, or 1.3 for a server that speaks nothing older (see Finished).
    curl_easy_setopt(e, CURLOPT_SSLVERSION,
                     long(CURL_SSLVERSION_TLSv1_2) |
                         (m_tls13 ? 0L : long(CURL_SSLVERSION_MAX_TLSv1_2)));
    // TLS for the login and the files unless the user agreed otherwise; a pinned server
    // always.
    const ClearText clear = unverified ? ClearText::Nothing : m_clearText;
    // Nothing gives TLS everywhere. Files, or any scheme other than plain ftp, gives TLS on the
    // control connection only. Everything on a plain ftp address gives no TLS at all.
    curl_easy_setopt(e, CURLOPT_USE_SSL,
                     long(clear == ClearText::Nothing ? CURLUSESSL_ALL
                          : clear == ClearText::Files || a.protocol != RemoteAddress::Protocol::Ftp
                              ? CURLUSESSL_CONTROL
                              : CURLUSESSL_NONE));
    // With an extra CA file, the system bundle and that file are joined once into m_caBlob, so
    // authorities from both are trusted. CURL_BLOB_NOCOPY means m_caBlob must stay unchanged while
    // the handle may use it.
    if (!m_caFile.empty()) {
        if (m_caBlob.empty()) {
            char* system = nullptr;
            // The default bundle path may be null, in which case only the user's file is used.
            curl_easy_getinfo(e, CURLINFO_CAINFO, &system);
            m_caBlob =
                (system ? ReadHostFile(system) : std::string()) + "\n" + ReadHostFile(m_caFile);
        }
        curl_blob blob{m_caBlob.data(), m_caBlob.size(), CURL_BLOB_NOCOPY};
        curl_easy_setopt(e, CURLOPT_CAINFO_BLOB, &blob);
    }
    if (sftp) {
        // Only password and keyboard-interactive logins are offered over SSH.
        curl_easy_setopt(e, CURLOPT_SSH_AUTH_TYPES,
                         long(CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD));
        // The known hosts are read by KnownHosts, not by the SSH library, which stops at the
        // first line it cannot read and hides every line below it.
        curl_easy_setopt(e, CURLOPT_SSH_HOSTKEYFUNCTION, &CurlCallbacks::HostKey);
        curl_easy_setopt(e, CURLOPT_SSH_HOSTKEYDATA, this);
    }

    // The step works on a copy: m_folder changes only in Succeed, so a failed CD or CDUP leaves
    // the current folder as it was.
    std::vector<std::string> folder = m_folder;
    const Command& c = m_command;
    std::string url;
    if (step == Step::Probe) {
        // Login folder, a fresh connection and no body: just enough to reach the TLS handshake.
        url = a.FolderUrl({});
        curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else if (step == Step::CheckFolder) {
        // Does the folder exist (a MKDIR the server refused because it is there already)? Its
        // listing says so.
        folder.push_back(c.name);
        // For example, folder {"a"} and MKDIR "b" list a/b/.
        url = a.FolderUrl(folder);
        if (sftp) curl_easy_setopt(e, CURLOPT_DIRLISTONLY, 1L);
    } else {
        switch (c.kind) {
        case Kind::Pwd:
            url = a.FolderUrl({});
            // Each upload has a connection of its own, so it starts where the login lands.
            curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
            curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
            // libcurl sends PWD itself after the login; SFTP has no such command of its own.
            if (sftp) m_quote = curl_slist_append(m_quote, "pwd");
            curl_easy_setopt(e, CURLOPT_QUOTE, m_quote);
            break;
        case Kind::Send:
            // The file goes under the client's current folder, named as the remote argument.
            url = a.FileUrl(folder, c.name);
            curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);
            curl_easy_setopt(e, CURLOPT_READFUNCTION, &CurlCallbacks::Read);
            curl_easy_setopt(e, CURLOPT_READDATA, this);
            curl_easy_setopt(e, CURLOPT_INFILESIZE_LARGE, curl_off_t(m_source->Size()));
            // TRANSFERTEXT off sends the bytes in binary mode, unchanged.
            curl_easy_setopt(e, CURLOPT_TRANSFERTEXT, 0L);
            break;
        case Kind::Mkdir:
            url = a.FolderUrl(folder);
            // With NOBODY only the current folder is reached. FTP sends MKD with a relative path
            // after that (POSTQUOTE); SFTP runs mkdir on a quoted path before it (QUOTE).
            curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
            if (sftp) {
                m_quote = curl_slist_append(
                    m_quote, ("mkdir " + RemoteAddress::SftpQuotePath(folder, c.name)).c_str());
                curl_easy_setopt(e, CURLOPT_QUOTE, m_quote);
            } else {
                m_quote = curl_slist_append(m_quote, ("MKD " + FtpPath(folder, c.name)).c_str());
                curl_easy_setopt(e, CURLOPT_POSTQUOTE, m_quote);
            }
            break;
        case Kind::Cd:
        case Kind::Cdup:
            // No folder of the server's changes; the move is the client's, made only once a
            // listing of the folder reached proved it there (over FTP LIST, which even an empty
            // folder answers; NLST may be refused there).
            if (c.kind == Kind::Cd)
                folder.push_back(c.name);
            else
                folder.pop_back();
            url = a.FolderUrl(folder);
            // Over SFTP only names are listed. Over FTP DIRLISTONLY stays off, so the listing is
            // LIST.
            if (sftp) curl_easy_setopt(e, CURLOPT_DIRLISTONLY, 1L);
            break;
        }
    }
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());

    // The inactivity clock starts here, before the first byte arrives.
    m_lastActivity = std::chrono::steady_clock::now();
    // This failure is not reported through StateChanged; the caller only sees false.
    if (curl_multi_add_handle(m_multi, e) != CURLM_OK) {
        m_response = "Impossibile avviare il comando.";
        m_failed = true;
        return false;
    }
    m_running = true;
    return true;
}

// One polling step: drain finished work, wait up to kPollSlice, drain again, then enforce
// m_timeout. The timeout counts from the last callback activity, not from the start, so a long
// upload that keeps moving never times out. Returns true while the command still runs.
bool CurlTransferClient::StillExecuting() {
    if (!m_running) return false;
    Drain();
    if (!m_running) return false;
    curl_multi_poll(m_multi, nullptr, 0, int(kPollSlice.count()), nullptr);
    Drain();
    if (m_running && std::chrono::steady_clock::now() - m_lastActivity > m_timeout) {
        curl_multi_remove_handle(m_multi, m_easy);
        m_running = false;
        // The connection is in an unknown state: the next upload opens a new one.
        ResetHandles();
        // A probe that hangs takes nothing away from the refusal it was to complete.
        Fail(m_step == Step::Probe ? m_firstFailure
                                   : "Il server non ha risposto entro " +
                                         std::to_string(Seconds(m_timeout)) + " secondi.");
    }
    return m_running;
}

// m_inCallback marks the span in which callbacks may run, so Cancel only raises the flag there
// instead of removing the handle under libcurl. Only a DONE message for this easy handle counts.
// The handle is removed before Finished because Finished may add it again for a follow-up step,
// which is why the loop stops after one.
void CurlTransferClient::Drain() {
    int running = 0;
    m_inCallback = true;
    curl_multi_perform(m_multi, &running);
    m_inCallback = false;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m_multi, &left)) {
        if (msg->msg != CURLMSG_DONE || msg->easy_handle != m_easy) continue;
        const CURLcode code = msg->data.result;
        curl_multi_remove_handle(m_multi, m_easy);
        m_running = false;
        Finished(code);
        break;
    }
}

// Picks success, a follow-up step or failure. Each follow-up returns early if StartStep added the
// handle; otherwise control falls on to the later checks and finally to Fail.
void CurlTransferClient::Finished(int code) {
    const Command& c = m_command;
    const bool ftp = !Sftp();
    if (code == CURLE_OK) {
        if (c.kind == Kind::Pwd) {
            m_connected = true;
            // Records what now travels in clear. SFTP or a pinned server: nothing. Everything
            // agreed for a non-plain-ftp address: files only. Otherwise: what the user agreed.
            m_inClear = !ftp || Pinned() ? ClearText::Nothing
                        : m_clearText == ClearText::Everything &&
                                m_address->protocol != RemoteAddress::Protocol::Ftp
                            ? ClearText::Files
                            : m_clearText;
        }
        Succeed();
        return;
    }
    // Records which concession the user would have to grant: Files when the login already went
    // encrypted or the address asked for FTPS, Everything otherwise. Describe words its message
    // from this.
    if (m_step == Step::Main && c.kind == Kind::Pwd && code == CURLE_USE_SSL_FAILED && ftp &&
        !Pinned()) {
        // TLS refused: for the login (nothing was sent after AUTH) or, after an encrypted
        // login, for the data connections. libcurl's own commands tell which, not the server.
        m_clearTextNeeded = m_loginSent || m_address->protocol == RemoteAddress::Protocol::Ftps
                                ? ClearText::Files
                                : ClearText::Everything;
    }
    // At most one retry per Execute, since m_retried is cleared there. m_tls13 stays set for the
    // life of the client.
    if (m_step == Step::Main && c.kind == Kind::Pwd && ftp && !m_tls13 && !m_retried &&
        code == CURLE_SSL_CONNECT_ERROR) {
        // A server that speaks only TLS 1.3: the handshake again, with 1.3 allowed from now on.
        m_tls13 = true;
        m_retried = true;
        ResetHandles();
        if (StartStep(Step::Main)) return;
    }
    // A probe always ends in failure. The message is the original verification failure, with the
    // presented key appended when a certificate was seen.
    if (m_step == Step::Probe) {
        const std::string key = PresentedKeyPin();
        if (!key.empty())
            m_firstFailure += "\r\rImpronta della chiave pubblica del server: " + key +
                              "\rSolo chi gestisce il server può dire se è davvero la sua.";
        // Nothing learnt without verification may serve a later connection.
        ResetHandles();
        Fail(m_firstFailure);
        return;
    }
    // A certificate that fails verification starts the probe, so the user can be shown the
    // server's key. The first failure's description is kept for the final message.
    if (m_step == Step::Main && code == CURLE_PEER_FAILED_VERIFICATION && !Pinned() && !Sftp()) {
        m_firstFailure = Describe(code);
        if (StartStep(Step::Probe)) return;
    }
    if (m_step == Step::Main && c.kind == Kind::Mkdir && code == CURLE_QUOTE_ERROR) {
        // Refused: fine when the folder is there already (a second upload); otherwise the
        // refusal is what the user must see.
        m_firstFailure = Describe(code);
        if (StartStep(Step::CheckFolder)) return;
    }
    // A failed PWD leaves no connection, so the next command must be PWD again.
    if (c.kind == Kind::Pwd) m_connected = false;
    // m_firstFailure takes precedence. For example, a refused MKD whose folder check also fails
    // reports the MKD refusal, not the listing error.
    Fail(m_firstFailure.empty() ? Describe(code) : m_firstFailure);
}

// Folder changes become real only here, after the server proved them. The response is the last
// numbered reply, or a made-up line when there is none.
void CurlTransferClient::Succeed() {
    const Command& c = m_command;
    switch (c.kind) {
    case Kind::Pwd:
        m_folder.clear();
        break;
    case Kind::Cd:
        m_folder.push_back(c.name);
        break;
    case Kind::Cdup:
        // Safe from underflow because Execute refuses CDUP at the login folder.
        m_folder.pop_back();
        break;
    default:
        break;
    }
    m_source.reset();
    m_failed = false;
    m_response = m_serverLine;
    if (m_response.empty()) {
        // SSH has no numbered answers: say what was done.
        std::string where = "/";
        for (const std::string& part : m_folder)
            where += part + "/";
        switch (c.kind) {
        case Kind::Pwd:
            m_response = "Collegato.";
            break;
        case Kind::Send:
            m_response = "File inviato: " + where + c.name;
            break;
        case Kind::Mkdir:
            m_response = "Cartella creata: " + where + c.name;
            break;
        default:
            m_response = "Cartella corrente: " + where;
            break;
        }
    }
    if (StateChanged) StateChanged(icResponseCompleted);
}

// The source is released on failure too, so every SEND needs a newly opened file.
void CurlTransferClient::Fail(std::string why) {
    m_source.reset();
    m_failed = true;
    m_response = std::move(why);
    if (StateChanged) StateChanged(icError);
}

std::string CurlTransferClient::Shown(std::string_view text) const {
    std::string shown(text);
    // The password is masked wherever it appears, including in libcurl's error text or an echoed
    // server reply.
    if (!m_password.empty()) shown = ReplaceAll(shown, m_password, "********");
    return VisibleText(shown);
}

// Picks the most specific cause in order: cancel, host-key refusal, local read failure, then the
// libcurl code. detail is libcurl's own text, the error buffer first; server is the last numbered
// reply, or detail when there was none.
std::string CurlTransferClient::Describe(int code) const {
    if (m_cancelRequested) return "Operazione annullata.";
    if (!m_hostKeyRefusal.empty()) return m_hostKeyRefusal;
    if (m_readFailed)
        return VisibleText(m_command.local) +
               ": il file non si è potuto leggere fino in fondo, quindi l'invio è stato "
               "interrotto.";
    const std::string detail =
        Shown(m_errorBuffer[0] ? std::string(m_errorBuffer)
                               : std::string(curl_easy_strerror(CURLcode(code))));
    const std::string server = m_serverLine.empty() ? detail : m_serverLine;
    const RemoteAddress& a = *m_address;
    switch (code) {
    case CURLE_LOGIN_DENIED:
        return "Il server non ha accettato il login o la password (" + server + ").";
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        // A pinned server gets expected and presented keys. An unpinned mismatch falls through to
        // the general certificate message.
        if (Pinned()) {
            const std::string presented = PresentedKeyPin();
            return "Il server " + a.host +
                   " ha presentato una chiave diversa da quella indicata per lui nel file " +
                   UserSettingsFileName +
                   " delle impostazioni, quindi il collegamento è stato rifiutato: potrebbe "
                   "essere un altro server che si spaccia per quello.\r\rImpronta attesa: " +
                   m_pinInForce + "\rImpronta presentata: " +
                   (presented.empty() ? std::string("sconosciuta") : presented);
        }
        [[fallthrough]];
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        return "Il certificato del server " + a.host +
               " non ha superato la verifica, quindi il collegamento è stato rifiutato per non "
               "consegnare la password a un server che potrebbe non essere quello giusto. "
               "Motivo: " +
               detail;
    case CURLE_OPERATION_TIMEDOUT:
        return "Il server non ha risposto entro " + std::to_string(Seconds(m_timeout)) +
               " secondi (" + detail + ").";
    case CURLE_COULDNT_RESOLVE_HOST:
        return "Il server \"" + a.host + "\" non è stato trovato: controllare l'indirizzo FTP.";
    case CURLE_COULDNT_CONNECT:
        return "Impossibile collegarsi al server " + a.host + " sulla porta " +
               std::to_string(a.port) + " (" + detail + ").";
    case CURLE_SSL_CONNECT_ERROR:
        return "Il collegamento cifrato con il server non è riuscito (" + detail + ").";
    case CURLE_USE_SSL_FAILED:
        // Uses the concession recorded in Finished to say whether only files or the whole
        // connection could not be encrypted.
        if (m_clearTextNeeded == ClearText::Files)
            return "Il server " + a.host + " non consente di cifrare l'invio dei file (" + server +
                   ").";
        return "Il server " + a.host + " non consente un collegamento cifrato (" + server + ").";
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_SSH:
    case CURLE_FTP_WEIRD_SERVER_REPLY:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_WEIRD_PASV_REPLY:
        return "Il collegamento con il server si è interrotto (" + detail + ").";
    case CURLE_READ_ERROR:
    case CURLE_ABORTED_BY_CALLBACK:
        return "Operazione annullata.";
    default:
        return "Il server ha rifiutato il comando: " + server;
    }
}

// HOME first, and USERPROFILE as well on Windows. With neither, the result is empty and keys can
// be checked against nothing and not remembered.
std::string CurlTransferClient::DefaultKnownHosts() const {
    const char* home = std::getenv("HOME");
#if defined(_WIN32)
    if (!home) home = std::getenv("USERPROFILE");
#endif
    return home ? PathToUtf8(Utf8ToPath(home) / ".ssh" / "known_hosts") : std::string();
}

// Runs inside libcurl during the SSH handshake, re-reading the known-hosts file each time. A known
// key is accepted and a revoked or changed one is refused with m_hostKeyRefusal set. An unknown
// key is put to the user, with No as the default answer.
int CurlTransferClient::CheckHostKey(std::string_view blob) {
    const RemoteAddress& a = *m_address;
    const std::string fingerprint = SshFingerprint(blob);
    const std::string file = m_knownHosts.empty() ? DefaultKnownHosts() : m_knownHosts;
    const std::string known = file.empty() ? std::string() : ReadHostFile(file);
    switch (KnownHosts::Check(known, a.host, a.port, blob)) {
    case KnownHosts::Match::Known:
        return CURLKHMATCH_OK;
    case KnownHosts::Match::Revoked:
        m_hostKeyRefusal = "La chiave SSH del server " + a.host + " (" + fingerprint +
                           ") è segnata come revocata nel file " + file +
                           ", quindi il collegamento è stato rifiutato.";
        return CURLKHMATCH_MISMATCH;
    case KnownHosts::Match::Changed:
        m_hostKeyRefusal =
            "La chiave SSH del server " + a.host +
            " è cambiata: non è più quella ricordata nel file " + file + " (ora è " + fingerprint +
            "). Potrebbe essere un altro server che si spaccia per quello, quindi il "
            "collegamento è stato rifiutato.\r\rChiedere al provider se ha davvero cambiato "
            "chiave e qual è la sua nuova impronta; solo se lo conferma, togliere le righe di " +
            KnownHosts::LookupName(a.host, a.port) +
            " da quel file (ssh-keygen -R) e ritentare: la nuova chiave verrà chiesta.";
        return CURLKHMATCH_MISMATCH;
    case KnownHosts::Match::Unknown:
        break;
    }
    const int answer = UI().MsgBox(
        "Il server " + a.host + " non è ancora conosciuto. L'impronta della sua chiave SSH è:\r\r" +
            fingerprint +
            "\r\rConfrontarla con quella indicata dal provider. Collegarsi e "
            "ricordare questa chiave per le prossime volte?",
        vbYesNo + vbQuestion + vbDefaultButton2);
    // A cancel requested while the question was open also refuses the key.
    if (answer != vbYes || m_cancelRequested) {
        m_hostKeyRefusal = "La chiave SSH del server " + a.host + " (" + fingerprint +
                           ") non è stata accettata: collegamento annullato.";
        return CURLKHMATCH_MISMATCH;
    }
    // Appended by hand: nothing else of the file is rewritten.
    const std::string type = SshKeyType(blob);
    bool remembered = false;
    if (!file.empty() && !type.empty()) {
        std::error_code ec;
        const fs::path path = Utf8ToPath(file);
        // Only a newly created folder gets owner-only permissions; an existing one is left as it
        // is.
        if (!fs::exists(path.parent_path(), ec)) {
            fs::create_directories(path.parent_path(), ec);
            fs::permissions(path.parent_path(), fs::perms::owner_all, ec);
        }
        // Append mode leaves the existing lines untouched and creates the file when absent.
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out << KnownHosts::Addition(known, a.host, a.port, type, blob);
        out.close();
        remembered = !out.fail();
    }
    if (!remembered)
        UI().MsgBox("Impossibile ricordare la chiave SSH del server " + a.host + " nel file " +
                        (file.empty() ? std::string("known_hosts") : file) +
                        ": il file non si può scrivere. Il collegamento prosegue, ma la "
                        "prossima volta la chiave verrà chiesta di nuovo.",
                    vbExclamation);
    // The key the user accepted is used even when it could not be stored.
    return CURLKHMATCH_OK;
}

// Inside a callback only the flag is raised; Header, Read and Discard then stop the transfer and
// Finished reports it. Outside, the handle is removed at once and replaced, since the connection's
// state is unknown.
void CurlTransferClient::Cancel() {
    if (!m_running) return;
    m_cancelRequested = true;
    if (m_inCallback) return; // the callbacks stop the transfer
    curl_multi_remove_handle(m_multi, m_easy);
    m_running = false;
    ResetHandles();
    Fail("Operazione annullata.");
}

} // namespace talvena
