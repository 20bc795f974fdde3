// The FTP field's text read as a server address, and the URLs of the remote folder the upload
// walks. Every URL is relative to the folder where the login lands, so that the server side
// of a new upload is always that folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvena {

struct RemoteAddress {
    enum class Protocol { Ftp, Ftps, Sftp };
    Protocol protocol = Protocol::Ftp;
    std::string host; // as written; an IPv6 address without brackets
    int port = 21;

    // "host", "host:port", "ftp://host[:port]", "ftps://host[:port]", "sftp://host[:port]"
    // (a trailing "/" is allowed). Nothing when the text is no such address; `why` then says
    // what is wrong with it, in Italian.
    static std::optional<RemoteAddress> Parse(std::string_view text, std::string& why);

    // The URL of a remote folder (its names from the login folder down), ending with "/".
    std::string FolderUrl(const std::vector<std::string>& folder) const;
    // The URL of a file in a remote folder.
    std::string FileUrl(const std::vector<std::string>& folder, std::string_view name) const;
    // The path of a remote folder or file as an SFTP quote command takes it ("\"a/b\"").
    static std::string SftpQuotePath(const std::vector<std::string>& folder,
                                     std::string_view name = {});
};

// Whether the upload can give a file or a folder on the server this name: not one holding a
// control character (a line break would end the command early and let the rest be read as a
// command of its own; libcurl refuses the others in a path), a double quote (it would end the
// quoted name of the command), a slash or a backslash (a folder separator on one server or
// another), nor "." or "..".
bool SendableName(std::string_view name);

// A name as one segment of a URL path: everything but unreserved characters percent-encoded.
std::string UrlSegment(std::string_view name);

} // namespace talvena
