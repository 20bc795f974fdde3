/*
 * Turns the FTP field's text into a protocol, host and port, and builds the remote URLs and SFTP
 * quote paths of the upload's folders and files. Parse takes off an optional scheme, which sets
 * the default port, and one trailing slash. It then splits the host from the port, using square
 * brackets for IPv6. FolderUrl and FileUrl write the scheme again, put brackets back round any
 * host that holds a colon, and percent-encode each name.
 */
#include "publish/RemoteAddress.h"

#include "util/Strings.h"

#include <charconv>

namespace talvena {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool IsHostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_';
}

} // namespace

std::optional<RemoteAddress> RemoteAddress::Parse(std::string_view text, std::string& why) {
    RemoteAddress a;
    const std::string trimmed = Trim(text);
    std::string_view rest = trimmed;
    if (StartsWithNoCase(rest, "sftp://")) {
        a.protocol = Protocol::Sftp;
        a.port = 22;
        rest.remove_prefix(7);
    } else if (StartsWithNoCase(rest, "ftps://")) {
        a.protocol = Protocol::Ftps;
        a.port = 990;
        rest.remove_prefix(7);
    } else if (StartsWithNoCase(rest, "ftp://")) {
        rest.remove_prefix(6);
    }
    // Only one trailing slash is removed: with "host//" the second slash stays in the host and
    // fails the character check.
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);

    std::string_view host = rest, port;
    bool portGiven = false;
    if (!rest.empty() && rest.front() == '[') {
        const auto close = rest.find(']');
        if (close == std::string_view::npos) {
            why = "manca la parentesi quadra di chiusura dell'indirizzo IPv6.";
            return std::nullopt;
        }
        host = rest.substr(1, close - 1);
        const std::string_view after = rest.substr(close + 1);
        if (!after.empty() && after.front() != ':') {
            why = "dopo l'indirizzo IPv6 può seguire solo \":\" e la porta.";
            return std::nullopt;
        }
        if (!after.empty()) {
            port = after.substr(1);
            portGiven = true;
        }
        // A bracketed host with any other character is emptied, so the check below reports it as a
        // missing server name.
        for (const char c : host)
            if (!(IsHostChar(c) || c == ':')) host = {};
    } else {
        // The last colon splits host from port: "host:2121" gives port 2121. An unbracketed "a::1"
        // leaves host "a:", which the colon then makes fail.
        const auto colon = rest.rfind(':');
        if (colon != std::string_view::npos) {
            host = rest.substr(0, colon);
            port = rest.substr(colon + 1);
            portGiven = true;
        }
        for (const char c : host)
            if (!IsHostChar(c)) {
                why = "l'indirizzo può contenere solo lettere, cifre, punti e trattini, "
                      "eventualmente preceduti da ftp://, ftps:// o sftp:// e seguiti da "
                      "\":\" e dal numero della porta.";
                return std::nullopt;
            }
    }
    if (host.empty()) {
        why = "manca il nome del server.";
        return std::nullopt;
    }
    if (portGiven) {
        int value = 0;
        const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
        // The whole port text must be digits: "host:" gives an empty port, which from_chars
        // rejects, and "21x" stops short of the end.
        if (ec != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535) {
            why = "la porta deve essere un numero da 1 a 65535.";
            return std::nullopt;
        }
        a.port = value;
    }
    a.host = std::string(host);
    return a;
}

bool SendableName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes below 0x20 and 0x7F are refused; bytes from 0x80 up (UTF-8 names) pass.
        if (byte < 0x20 || byte == 0x7F || c == '"' || c == '/' || c == '\\') return false;
    }
    return true;
}

std::string UrlSegment(std::string_view name) {
    return PercentEncode(name);
}

std::string RemoteAddress::FolderUrl(const std::vector<std::string>& folder) const {
    std::string url = protocol == Protocol::Sftp   ? "sftp://"
                      : protocol == Protocol::Ftps ? "ftps://"
                                                   : "ftp://";
    url += host.find(':') != std::string::npos ? "[" + host + "]" : host;
    url += ":" + std::to_string(port) + "/";
    // SFTP paths are absolute; "~" is the folder where the login lands.
    if (protocol == Protocol::Sftp) url += "~/";
    for (const std::string& name : folder)
        url += UrlSegment(name) + "/";
    return url;
}

std::string RemoteAddress::FileUrl(const std::vector<std::string>& folder,
                                   std::string_view name) const {
    return FolderUrl(folder) + UrlSegment(name);
}

std::string RemoteAddress::SftpQuotePath(const std::vector<std::string>& folder,
                                         std::string_view name) {
    // Relative, so from the folder where the login lands (libcurl turns "/~/" into that folder
    // only in a path without quotes); quoted, so blanks are kept. A double quote cannot be
    // written inside and never reaches here: the upload refuses such names.
    std::string path;
    for (const std::string& part : folder)
        path += part + "/";
    path += std::string(name);
    // With no name the path would end in "/", so it is dropped: {"a","b"} gives "\"a/b\"", and no
    // folder and no name gives "\".\"".
    if (!path.empty() && path.back() == '/') path.pop_back();
    return "\"" + (path.empty() ? std::string(".") : path) + "\"";
}

} // namespace talvena
