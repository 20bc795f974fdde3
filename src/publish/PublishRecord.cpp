/*
 * Reads and writes the text of the publication record kept on the server, and derives the key that
 * ties a record to one site and account. Parse walks the text line by line in a strict order:
 * format line, then "sito" line, then folder and file lines in any mix, then "fine". Any
 * deviation, or a duplicate path, makes the whole text Damaged. Text writes the same layout from
 * the sorted map and set, so Parse accepts what Text produces.
 */
#include "publish/PublishRecord.h"

#include "publish/Fingerprint.h"
#include "publish/RemoteAddress.h"
#include "util/CodePage.h"

#include <charconv>

namespace talvena {
namespace {

constexpr std::string_view kFirstLine = "Talvena registro 1";

// Only lower-case hex is accepted, matching what HexDigest-based writers put in the record.
bool IsDigest(std::string_view text) {
    if (text.size() != 64) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// A path of names that the upload can send, joined by "/".
bool IsPath(std::string_view path) {
    // Each "/"-separated piece is checked as a name: "images/mare.jpg" checks "images", then
    // "mare.jpg" (the last substr runs to the end).
    if (path.empty()) return false;
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        if (!SendableName(path.substr(start, slash - start))) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

// Takes the text up to the next blank.
std::string_view Word(std::string_view& rest) {
    // "abc def" returns "abc" and leaves "def"; with no blank the whole rest is returned and rest
    // becomes empty.
    const std::size_t blank = rest.find(' ');
    const std::string_view word = rest.substr(0, blank);
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    return word;
}

} // namespace

std::string PublishRecord::SiteKey(std::string_view exportDir, std::string_view host, int port,
                                   std::string_view user) {
    // The export folder is upper-cased and the host lower-cased, so letter case in either never
    // changes the key; the user name keeps its case. Newlines separate the parts before hashing.
    const std::string key = UCase(exportDir) + "\n" + LCase(host) + "\n" + std::to_string(port) +
                            "\n" + std::string(user);
    return HexDigest(Sha256(key));
}

std::optional<PublishRecord> PublishRecord::Parse(std::string_view text, std::string_view siteKey,
                                                  Reading& reading) {
    // Set first so that every early return below leaves Damaged.
    reading = Reading::Damaged;
    // A required final line break guarantees that every find below meets a '\n', so the last line
    // is never cut at npos.
    if (text.size() > kMaxSize || text.empty() || text.back() != '\n') return std::nullopt;
    PublishRecord record;
    std::string_view site;
    int line = 0;
    bool ended = false;
    for (std::size_t start = 0; start < text.size(); ++line) {
        const std::size_t end = text.find('\n', start);
        std::string_view rest = text.substr(start, end - start);
        start = end + 1;
        if (line == 0) {
            if (rest != kFirstLine) return std::nullopt;
            continue;
        }
        if (ended) return std::nullopt;
        // "fine" counts only from the third line on; any line after it makes the text Damaged.
        if (line >= 2 && rest == "fine") {
            ended = true;
            continue;
        }
        const std::string_view kind = Word(rest);
        if (line == 1) {
            if (kind != "sito" || !IsDigest(rest)) return std::nullopt;
            site = rest;
        } else if (kind == "cartella") {
            // A repeated folder path fails the insert and rejects the whole record.
            if (!IsPath(rest) || !record.m_folders.insert(std::string(rest)).second)
                return std::nullopt;
        } else if (kind == "file") {
            File file;
            const std::string_view digest = Word(rest), size = Word(rest);
            // The size must be all digits, consumed to its last character: "12x" stops early and
            // "-1" fails, so both are rejected.
            const auto parsed = std::from_chars(size.data(), size.data() + size.size(), file.size);
            if (!IsDigest(digest) || size.empty() || parsed.ec != std::errc() ||
                parsed.ptr != size.data() + size.size() || !IsPath(rest))
                return std::nullopt;
            file.sha256 = std::string(digest);
            if (!record.m_files.emplace(std::string(rest), std::move(file)).second)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (!ended) return std::nullopt;
    // The entries are returned even for another site's record; only `reading` tells whether it is
    // this site's.
    reading = site == siteKey ? Reading::Ours : Reading::OtherSite;
    return record;
}

std::string PublishRecord::Text(std::string_view siteKey) const {
    // Folders, then files, each in sorted path order from the map and set, so equal records always
    // give identical texts.
    std::string text = std::string(kFirstLine) + "\nsito " + std::string(siteKey) + "\n";
    for (const std::string& folder : m_folders)
        text += "cartella " + folder + "\n";
    for (const auto& [path, file] : m_files)
        text += "file " + file.sha256 + " " + std::to_string(file.size) + " " + path + "\n";
    return text + "fine\n";
}

const PublishRecord::File* PublishRecord::FindFile(const std::string& path) const {
    const auto found = m_files.find(path);
    // The pointer lives in the map and stays valid only until that entry is changed or removed.
    return found == m_files.end() ? nullptr : &found->second;
}

} // namespace talvena
