/*
 * Builds the provider list and the addresses that each choice fills in, by joining a fixed table
 * of names and address forms with hosts read from an ini file. Load reads the sections "Provider1"
 * to "Provider10" for the kFixed positions 0 to 9. It keeps a provider's hosts only when all three
 * pass IsHostName, and reports a missing file or the damaged providers in one message. ListTexts
 * and cboProvider_Click then read the stored hosts by list position; position
 * OtherProviderPosition stands for "Altro...", which has no kFixed entry.
 */
#include "publish/Providers.h"

#include "util/AppPath.h"
#include "util/HostFileSystem.h"
#include "util/IniFile.h"
#include "util/Interaction.h"
#include "util/Strings.h"

namespace talvena {
namespace {

enum class SiteForm {
    SubDomain, // "http://" L "." domain "/index.html"
    Folder,    // "http://" host "/" [fixed folder "/"] L "/index.html"
};

struct Fixed {
    const char* name;
    SiteForm form;
    const char* folder; // the fixed first folder of the Folder form, or ""
    // When true, Load ignores the ini file's FTP key and copies the site host over it, so FTP and
    // site share one host.
    bool ftpIsSiteHost; // the FTP address is the site host itself
};

// One entry per list position from 0 to 9, in list order; the array size ties its length to
// OtherProviderPosition, so every fixed position has a name and form.
constexpr std::array<Fixed, OtherProviderPosition> kFixed{{
    {"InterFree", SiteForm::SubDomain, "", false},
    {"Monrif", SiteForm::SubDomain, "", false},
    {"SuperEva", SiteForm::SubDomain, "", false},
    {"Libero", SiteForm::Folder, "", false},
    {"ClubNet", SiteForm::Folder, "clubnet/", false},
    {"Italia Online", SiteForm::Folder, "", true},
    {"TiscaliNet", SiteForm::Folder, "", true},
    {"Xoom", SiteForm::Folder, "", false},
    {"WorldOnLine", SiteForm::Folder, "", true},
    {"Infinito", SiteForm::Folder, "utenti/", false},
}};

// A host name as it may stand in an address: letters, digits, hyphens and dots, at most 253
// characters, no empty label. Anything else in the file is damage, not a host.
bool IsHostName(std::string_view host) {
    if (host.empty() || host.size() > 253 || host.front() == '.' || host.back() == '.')
        return false;
    char previous = 0;
    for (const char c : host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '.';
        // The check on the previous character catches an empty label inside the name: "a..b" fails
        // at its second dot, while leading and trailing dots were refused above.
        if (!ok || (c == '.' && previous == '.')) return false;
        previous = c;
    }
    return true;
}

} // namespace

// Only the test uses the trimmed text; a login that is not blank comes back untouched, so " mario
// " keeps its blanks.
std::string SiteLogin(std::string_view txtLogin) {
    return Trim(txtLogin).empty() ? std::string("LOGIN") : std::string(txtLogin);
}

bool ProviderOffersBrowser(int position) {
    // Positions 0 to 2 are the SubDomain providers, the ones whose users get a sub-domain of their
    // own.
    return position >= 0 && position <= 2;
}

ProviderTable ProviderTable::LoadProviders() {
    return Load(AppPath() + "\\" + ProviderFileName);
}

ProviderTable ProviderTable::Load(std::string_view iniModelPath) {
    ProviderTable table;
    // Presence is checked apart from reading, so that a missing file gets its own message instead
    // of the damaged list that its empty keys would also produce.
    const bool present = HostFileSystem::Instance().IsFile(iniModelPath);
    const IniFile ini = IniFile::Load(iniModelPath);
    std::string damaged;
    for (int i = 0; i < OtherProviderPosition; ++i) {
        const std::string section = "Provider" + std::to_string(i + 1);
        // A missing key reads as "", which IsHostName refuses, so a section lacking any one key
        // counts as damaged.
        Hosts hosts{Trim(ini.Get(section, "Dominio", "")), Trim(ini.Get(section, "FTP", "")),
                    Trim(ini.Get(section, "Sito", ""))};
        // The copy comes before validation, so for these providers only the "Sito" key decides
        // whether the provider is usable.
        if (kFixed[i].ftpIsSiteHost) hosts.ftpHost = hosts.siteHost;
        if (IsHostName(hosts.listDomain) && IsHostName(hosts.ftpHost) &&
            IsHostName(hosts.siteHost)) {
            table.m_hosts[i] = std::move(hosts);
        } else {
            // A damaged provider keeps its default empty Hosts; its name joins the list, separated
            // by ", ".
            damaged += std::string(damaged.empty() ? "" : ", ") + kFixed[i].name;
        }
    }
    // At most one message is shown: a missing file takes precedence over the damaged list.
    if (!present) {
        UI().MsgBox(std::string(iniModelPath) +
                        "\r\rIl file con gli indirizzi dei provider non è stato trovato: per "
                        "pubblicare il sito scegliere \"" +
                        OtherProviderText + "\" e scrivere l'indirizzo FTP del proprio spazio.",
                    vbExclamation);
    } else if (!damaged.empty()) {
        UI().MsgBox(std::string(iniModelPath) +
                        "\r\rIl file con gli indirizzi dei provider è danneggiato: mancano "
                        "indirizzi validi per " +
                        damaged + ". Per questi provider scegliere \"" + OtherProviderText +
                        "\" e scrivere l'indirizzo FTP del proprio spazio.",
                    vbExclamation);
    }
    return table;
}

std::vector<std::string> ProviderTable::ListTexts() const {
    std::vector<std::string> texts;
    for (int i = 0; i < OtherProviderPosition; ++i) {
        const std::string& domain = m_hosts[i].listDomain;
        // A provider with a domain shows as, for example, "Libero (example.org)"; a damaged one
        // shows its bare name.
        texts.push_back(domain.empty() ? std::string(kFixed[i].name)
                                       : std::string(kFixed[i].name) + " (" + domain + ")");
    }
    texts.emplace_back(OtherProviderText);
    return texts;
}

std::optional<ProviderAddresses> ProviderTable::cboProvider_Click(int position,
                                                                  std::string_view txtLogin) const {
    // "Altro..." is tested before the range check because its position is one past the end of
    // m_hosts.
    if (position == OtherProviderPosition) return ProviderAddresses{OtherProviderPrompt, ""};
    if (position < 0 || position > OtherProviderPosition) return std::nullopt;
    const Hosts& hosts = m_hosts[position];
    // An empty FTP host occurs only for providers that Load refused, so both fields come back
    // empty.
    if (hosts.ftpHost.empty()) return ProviderAddresses{};
    const Fixed& fixed = kFixed[position];
    const std::string login = SiteLogin(txtLogin);
    const std::string url =
        fixed.form == SiteForm::SubDomain
            ? "http://" + login + "." + hosts.siteHost + "/index.html"
            : "http://" + hosts.siteHost + "/" + fixed.folder + login + "/index.html";
    return ProviderAddresses{hosts.ftpHost, url};
}

} // namespace talvena
