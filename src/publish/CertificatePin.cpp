/*
 * Reads the certificate pin from the user's settings and decides which connections it covers.
 * FromSettings turns away anything unusable, so any CertificatePin it returns holds a parsed
 * non-SFTP host and port and a normalised key, which AppliesTo then checks against each
 * connection's address.
 */
#include "publish/CertificatePin.h"

#include "publish/PublicKeyPin.h"
#include "util/CodePage.h"
#include "util/UserSettings.h"

namespace talvena {

bool CertificatePin::AppliesTo(const RemoteAddress& address) const {
    return address.protocol != RemoteAddress::Protocol::Sftp && address.port == port &&
           LCase(address.host) == LCase(host);
}

std::optional<CertificatePin> CertificatePin::FromSettings(const IniFile& settings) {
    const auto server = settings.Value(Section, ServerKey);
    const auto pin = settings.Value(Section, PinKey);
    if (!server || !pin) return std::nullopt;
    std::string why;
    // The reason in why is dropped: a Server value that does not parse gives no pin, just like a
    // missing one.
    const auto address = RemoteAddress::Parse(*server, why);
    if (!address || address->protocol == RemoteAddress::Protocol::Sftp) return std::nullopt;
    auto key = NormalisePublicKeyPin(*pin);
    if (!key) return std::nullopt;
    return CertificatePin{address->host, address->port, std::move(*key)};
}

std::optional<CertificatePin> UserCertificatePin() {
    return CertificatePin::FromSettings(LoadUserSettings());
}

} // namespace talvena
