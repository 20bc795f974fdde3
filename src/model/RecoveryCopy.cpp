/*
 * Turns a RecoveryState into the text of a state file and back, and ties that text to the project
 * bytes it is written beside. MakeRecoveryFiles writes the project first and formats the state
 * against those exact bytes. ReadRecoveryFiles parses the state against the project bytes and
 * reads the project into the site; only then does it check that the panel, page and object named
 * exist there. The tie is CopyMark, the project's length and checksum, stored in the Copia line
 * and compared on parsing.
 */
#include "model/RecoveryCopy.h"

#include "model/ProjectFile.h"
#include "model/Site.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

namespace talvena {
namespace {

constexpr std::string_view kSignature = "Talvena copia di recupero 1";
constexpr std::string_view kDraftPrefix = "Bozza.";
// A state file holds a few fields and the texts of one panel: anything far larger is damaged.
constexpr std::size_t kMaxStateBytes = 16u << 20;

// FNV-1a, 64 bits: enough to tell a project file from another one, not a defence.
std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Gives the length, a colon, then the checksum in lowercase hex: a 3-byte project gives 3: and up
// to 16 digits. Sixteen digits are all a 64-bit value needs, so to_chars cannot run short of room
// and its error is ignored.
std::string CopyMark(std::string_view project) {
    char hex[17];
    const auto [end, ec] = std::to_chars(hex, hex + 16, Checksum(project), 16);
    (void)ec;
    return std::to_string(project.size()) + ":" + std::string(hex, end);
}

// Only backslash, LF and CR change, so each value stays on one line. An '=' is kept as it is,
// which works because the parser splits a line at its first '='.
std::string Escape(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// A backslash at the end, or one before anything but n, r or another backslash, makes the value
// damaged.
std::optional<std::string> Unescape(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            out += value[i];
            continue;
        }
        if (++i == value.size()) return std::nullopt;
        switch (value[i]) {
        case '\\':
            out += '\\';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

// The whole text must be a decimal int in [low, high]: for 1 to 9, 7 passes, while 7 followed by a
// blank, +7, an empty text or 10 all fail.
std::optional<int> Number(std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

bool IsHistory(std::string_view history) {
    if (history.size() > 4096) return false;
    for (char c : history)
        if (c < '1' || c > '9') return false;
    return true;
}

} // namespace

bool RecoveryWorthKeeping(const RecoveryState& state) {
    return state.NotSaved || (state.Panel >= 2 && state.Panel <= 7);
}

// Every line, the last included, ends in LF, as the parser requires. project must be the very
// bytes written beside this text, or the Copia line will not match them.
std::string FormatRecoveryState(const RecoveryState& state, std::string_view project) {
    std::string text(kSignature);
    text += '\n';
    const auto line = [&text](std::string_view name, std::string_view value) {
        text += name;
        text += '=';
        text += Escape(value);
        text += '\n';
    };
    line("Copia", CopyMark(project));
    line("Pannello", std::to_string(state.Panel));
    line("Pagina", std::to_string(state.Page));
    line("Oggetto", std::to_string(state.Object));
    line("Percorso", state.History);
    line("Progetto", state.ProjectName);
    line("NonSalvato", state.NotSaved ? "1" : "0");
    for (const auto& [name, value] : state.Drafts)
        line(std::string(kDraftPrefix) + name, value);
    return text;
}

bool ParseRecoveryState(std::string_view text, std::string_view project, RecoveryState& state) {
    if (text.size() > kMaxStateBytes) return false;
    RecoveryState read;
    // Unlike the default, NotSaved starts false, so a file without a NonSalvato line restores a
    // saved site; Percorso and Progetto may be missing too.
    read.NotSaved = false;
    bool first = true;
    unsigned seen = 0; // one bit per field that must be there
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Every line, the last included, ends with a line break: a file cut short lacks it.
        if (end == std::string_view::npos) return false;
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (first) {
            if (line != kSignature) return false;
            first = false;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return false;
        const std::string_view name = line.substr(0, equals);
        const auto value = Unescape(line.substr(equals + 1));
        if (!value) return false;
        std::optional<int> number;
        // Bits 1, 2, 4 and 8 mark Copia, Pannello, Pagina and Oggetto; a repeated line overwrites
        // the earlier value.
        if (name == "Copia") {
            if (*value != CopyMark(project)) return false;
            seen |= 1;
        } else if (name == "Pannello") {
            if (!(number = Number(*value, 1, 9))) return false;
            read.Panel = *number;
            seen |= 2;
        } else if (name == "Pagina") {
            if (!(number = Number(*value, 1, MaxProjectPages))) return false;
            read.Page = *number;
            seen |= 4;
        } else if (name == "Oggetto") {
            if (!(number = Number(*value, 1, 32767))) return false;
            read.Object = *number;
            seen |= 8;
        } else if (name == "Percorso") {
            if (!IsHistory(*value)) return false;
            read.History = *value;
        } else if (name == "Progetto") {
            read.ProjectName = *value;
        } else if (name == "NonSalvato") {
            if (*value != "0" && *value != "1") return false;
            read.NotSaved = *value == "1";
        } else if (name.starts_with(kDraftPrefix) && name.size() > kDraftPrefix.size()) {
            read.Drafts.emplace_back(std::string(name.substr(kDraftPrefix.size())), *value);
        } else {
            return false;
        }
    }
    // An empty text leaves first true, and a file with no Oggetto line leaves seen at 7. The
    // output changes only after every line has passed.
    if (first || seen != 15) return false;
    state = std::move(read);
    return true;
}

FileError MakeRecoveryFiles(classSite& site, const RecoveryState& state, std::string& project,
                            std::string& stateText) {
    // This adds pages to the caller's site even when writing then fails.
    site.AddMissingPages();
    ProjectWriter f;
    if (!WriteProject(site, f)) return f.Error();
    project = f.Bytes();
    stateText = FormatRecoveryState(state, project);
    return {};
}

bool ReadRecoveryFiles(std::string_view project, std::string_view stateText, classSite& site,
                       RecoveryState& state) {
    RecoveryState read;
    if (!ParseRecoveryState(stateText, project, read)) return false;
    ProjectReader f(project);
    if (!ReadProject(site, f)) return false;
    // Panels 5 and 6 edit a page of the site, and panel 6 an object of it; Back from any later
    // panel reaches the page named.
    const bool onPage = read.Panel == 5 || read.Panel == 6;
    // A site without pages still admits page 1 for panels other than 5 and 6: with TotalPages 0,
    // panel 3 on page 1 passes, while panel 5 fails on the next line.
    if (read.Page > std::max<int>(1, site.TotalPages())) return false;
    if (onPage && read.Page > site.TotalPages()) return false;
    if (read.Panel == 6 && read.Object > site.Page.Item(read.Page).Object.Count()) return false;
    state = std::move(read);
    return true;
}

} // namespace talvena
