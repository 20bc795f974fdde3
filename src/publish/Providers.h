// The providers of panel 9: the list texts, and the FTP and site addresses that choosing one of
// them fills in. The address forms and the provider names are fixed; the hosts and domains come
// from "Provider.ini" in the program folder, so whoever distributes the program sets the real
// ones there without a rebuild.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvena {

// The text put into the FTP field for "Altro...": a prompt that the user writes over.
inline constexpr const char* OtherProviderPrompt = "Immettere qui il proprio indirizzo FTP";
inline constexpr const char* OtherProviderText = "Altro... (Tuo spazio personale)";
inline constexpr const char* ProviderFileName = "Provider.ini";
inline constexpr int ProviderCount = 11;
inline constexpr int OtherProviderPosition = 10;

// What choosing a provider puts into the account fields.
struct ProviderAddresses {
    std::string txtFTP;
    std::string txtURL;
};

// The login as the site address uses it: the text of the login field, or "LOGIN" when that is
// empty or blanks only; otherwise exactly as typed.
std::string SiteLogin(std::string_view txtLogin);

class ProviderTable {
public:
    // One provider's configuration: the domain shown in the list, the FTP host, and the site
    // domain (first three providers) or site host (the others).
    struct Hosts {
        std::string listDomain;
        std::string ftpHost;
        std::string siteHost;
    };

    // Reads the table from the program folder. A missing or damaged file is reported once;
    // the providers it does not describe keep their names but no address, and "Altro..."
    // always works.
    static ProviderTable LoadProviders();
    // Reads the table from an ini file (by model path); reports as LoadProviders does.
    static ProviderTable Load(std::string_view iniModelPath);

    // The eleven texts of the provider list, in list order.
    std::vector<std::string> ListTexts() const;

    // The fields for a list position and the login field's text (the Click of the provider
    // list, also run by every change of the login); nothing for a position outside the list.
    // A provider whose hosts are unknown gives an empty FTP field and an empty site address.
    std::optional<ProviderAddresses> cboProvider_Click(int position,
                                                       std::string_view txtLogin) const;

    const Hosts& HostsAt(int position) const { return m_hosts.at(position); }

private:
    std::array<Hosts, OtherProviderPosition> m_hosts;
};

// The final message offers to open the published site only for these providers, whose users
// each get a sub-domain of their own.
bool ProviderOffersBrowser(int position);

} // namespace talvena
