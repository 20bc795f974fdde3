/*
 * Reads OpenSSH known-hosts text to decide whether a server's key is known, changed, unknown or
 * revoked, and builds the line that records a newly accepted key. Check walks the text line by
 * line and splits each line into words. It keeps a line only when its base64 key decodes and names
 * the same type as the line's type word, and HostMatches (through HashedMatches for hashed
 * entries) says the host field covers the lookup name. Nothing here reads or writes the file:
 * callers pass its text.
 */
#include "publish/KnownHosts.h"

#include "publish/Fingerprint.h"
#include "publish/HmacSha1.h"
#include "util/HostFileSystem.h"

#include <optional>
#include <vector>

namespace talvena::KnownHosts {
namespace {

std::string AsciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

// Splits on runs of spaces and tabs and never yields an empty word, so words[0][0] in Check is
// always readable.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// "|1|salt|digest": the HMAC-SHA1 of the name under the salt.
std::optional<bool> HashedMatches(std::string_view field, std::string_view name) {
    // The caller has checked the "|1|" prefix; the rest must be a salt, a bar and a digest that
    // decodes to the 20 bytes of an HMAC-SHA1.
    field.remove_prefix(3);
    const auto bar = field.find('|');
    if (bar == std::string_view::npos) return std::nullopt;
    const auto salt = Base64Decode(field.substr(0, bar));
    const auto digest = Base64Decode(field.substr(bar + 1));
    if (!salt || !digest || digest->size() != 20) return std::nullopt;
    const auto mac = HmacSha1(*salt, name);
    return std::string(reinterpret_cast<const char*>(mac.data()), mac.size()) == *digest;
}

// Whether the host field of a line names the host; nothing when it cannot be read.
std::optional<bool> HostMatches(std::string_view field, std::string_view name) {
    if (field.rfind("|1|", 0) == 0) return HashedMatches(field, name);
    bool matched = false;
    std::size_t start = 0;
    // The <= lets a trailing comma yield an empty last pattern, so "a," or "a,,b" makes the line
    // unreadable rather than simply matching nothing.
    while (start <= field.size()) {
        const auto comma = field.find(',', start);
        std::string_view pattern = field.substr(
            start, comma == std::string_view::npos ? field.size() - start : comma - start);
        const bool negated = !pattern.empty() && pattern[0] == '!';
        if (negated) pattern.remove_prefix(1);
        if (pattern.empty()) return std::nullopt;
        if (WildcardMatch(pattern, name)) { // "*", "?", letter case ignored
            if (negated) return false;      // a negated name excludes the host from the whole line
            matched = true;
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return matched;
}

} // namespace

// Port 22 gives the lowercased host alone; any other port brackets it, so "Example.org" on 2222
// becomes "[example.org]:2222".
std::string LookupName(std::string_view host, int port) {
    const std::string lower = AsciiLower(host);
    return port == 22 ? lower : "[" + lower + "]:" + std::to_string(port);
}

Match Check(std::string_view fileText, std::string_view host, int port, std::string_view keyBlob) {
    const std::string name = LookupName(host, port);
    bool named = false, known = false;
    std::size_t start = 0;
    while (start < fileText.size()) {
        auto end = fileText.find('\n', start);
        if (end == std::string_view::npos) end = fileText.size();
        std::string_view line = fileText.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<std::string_view> words = Words(line);
        if (words.empty() || words[0][0] == '#') continue;
        std::string_view marker;
        if (words[0][0] == '@') {
            marker = words[0];
            words.erase(words.begin());
            if (marker != "@revoked" && marker != "@cert-authority") continue;
        }
        if (words.size() < 3) continue;
        const auto blob = Base64Decode(words[2]);
        if (!blob || blob->empty() || SshKeyType(*blob) != words[1]) continue;
        const auto matches = HostMatches(words[0], name);
        if (!matches || !*matches) continue;
        if (marker == "@cert-authority") continue;
        // A revoked key wins at once, even if an earlier line listed it as known; otherwise the
        // result ranks Known over Changed over Unknown.
        if (marker == "@revoked") {
            if (*blob == keyBlob) return Match::Revoked;
            continue;
        }
        named = true;
        if (*blob == keyBlob) known = true;
    }
    if (known) return Match::Known;
    return named ? Match::Changed : Match::Unknown;
}

std::string Addition(std::string_view fileText, std::string_view host, int port,
                     std::string_view keyType, std::string_view keyBlob) {
    std::string line;
    // Only the text to append is returned, starting with a line end when the file lacks a final
    // one; the host is written unhashed and the key in padded base64.
    if (!fileText.empty() && fileText.back() != '\n') line += '\n';
    line += LookupName(host, port) + " " + std::string(keyType) + " " + Base64(keyBlob) + "\n";
    return line;
}

} // namespace talvena::KnownHosts
