// The one TLS server that may be used although its certificate fails the usual verification (a
// server of one's own with a self-signed certificate): named in the user's settings with the pin
// of the one public key it must present. For that host and port the pin takes the place of the
// verification; every other server is verified as always. Off unless the settings say
// otherwise:
//
//   [Certificato]
//   Server=ftp.esempio.example        (as in the FTP field: "host", "host:port", "ftps://host")
//   Impronta=sha256//<base64 of the SHA-256 of the public key>
#pragma once

#include "publish/RemoteAddress.h"
#include "util/IniFile.h"

#include <optional>
#include <string>

namespace talvena {

struct CertificatePin {
    static constexpr char Section[] = "Certificato";
    static constexpr char ServerKey[] = "Server";
    static constexpr char PinKey[] = "Impronta";

    std::string host; // as written, compared without regard to letter case
    int port = 21;
    std::string key; // "sha256//" and 44 base64 characters

    // Whether the pin replaces the verification for a connection to this address: the same
    // host and the same port (a port left out being the protocol's usual one, as in the FTP
    // field). SSH has no certificates, so never for SFTP.
    bool AppliesTo(const RemoteAddress& address) const;

    // The pin that the settings give; nothing when they give none or one that cannot be used
    // (no server, an SFTP server, a pin that is not the digest of one key).
    static std::optional<CertificatePin> FromSettings(const IniFile& settings);
};

// The pin of the user's settings file as it stands now.
std::optional<CertificatePin> UserCertificatePin();

} // namespace talvena
