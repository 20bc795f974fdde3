// The user's known SSH hosts, read by the program itself in OpenSSH's known_hosts format: plain
// entries ("host,other ssh-ed25519 AAAA..."), entries for another port ("[host]:2222"),
// patterns with "*", "?" and "!", hashed entries ("|1|salt|digest") and the markers
// "@revoked" (a key refused everywhere) and "@cert-authority" (a certificate authority, which
// the upload does not use). A line that cannot be read is passed over and hides nothing below
// it; host names are compared without regard to letter case.
#pragma once

#include <string>
#include <string_view>

namespace talvena {

namespace KnownHosts {

enum class Match {
    Known,   // a line for the host holds this very key
    Unknown, // no line names the host
    Changed, // lines name the host, with other keys (of any type)
    Revoked, // the key is marked revoked
};

// The name under which a host is looked up and remembered: the host on port 22, "[host]:port"
// on any other, in lower case.
std::string LookupName(std::string_view host, int port);

// How the key that the host presented (its raw blob) stands in the text of a known-hosts file.
Match Check(std::string_view fileText, std::string_view host, int port, std::string_view keyBlob);

// What to append to the file's text to remember the key: one line, started on a line of its
// own also when the file does not end with a line break.
std::string Addition(std::string_view fileText, std::string_view host, int port,
                     std::string_view keyType, std::string_view keyBlob);

} // namespace KnownHosts

} // namespace talvena
