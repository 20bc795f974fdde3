#include "util/HostFileSystem.h"

#include "util/AtomicFile.h"
#include "util/CodePage.h"
#include "util/PlatformFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <span>
#include <system_error>

namespace fs = std::filesystem;

namespace talvena {
namespace {

char UpperDrive(char d) {
    return (d >= 'a' && d <= 'z') ? char(d - 32) : d;
}

bool IsDriveLetter(char d) {
    return (d >= 'A' && d <= 'Z') || (d >= 'a' && d <= 'z');
}

std::vector<std::string> SplitComponents(std::string_view s) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= s.size()) {
        const auto end = s.find('\\', start);
        const auto part =
            s.substr(start, end == std::string_view::npos ? s.size() - start : end - start);
        if (!part.empty()) parts.emplace_back(part);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

// A component that the host would read as more than one name, or not at all. On Windows a
// colon would name a drive ("C:\a\D:x" is D:x there) or a stream of the file.
bool IsUnsafeComponent(std::string_view part) {
#if defined(_WIN32)
    if (part.find(':') != std::string_view::npos) return true;
#endif
    return part.find('/') != std::string_view::npos || part.find('\0') != std::string_view::npos;
}

struct ParsedPath {
    char drive = 0;
    std::vector<std::string> parts; // normalised: no ".", no ".."
};

std::string Join(char drive, const std::vector<std::string>& parts) {
    std::string out{drive, ':', '\\'};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += '\\';
        out += parts[i];
    }
    return out;
}

FileError Err(int number) {
    return FileError::FromCode(number);
}

bool IsAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Whether a name found on disk is the wanted one, letter case ignored. Plain ASCII names, the
// usual ones, are compared as they stand, without lower-case copies.
bool SameName(std::string_view found, std::string_view wanted, std::string_view wantedLower) {
    if (IsAscii(found) && IsAscii(wanted))
        return found.size() == wanted.size() &&
               std::equal(found.begin(), found.end(), wanted.begin(),
                          [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
    return LCase(found) == wantedLower;
}

// A host path as the map compares it: on Windows, which names a drive in either case
// ("c:\x"), with its drive letter in upper case.
fs::path ComparableHostPath(fs::path path) {
#if defined(_WIN32)
    std::wstring s = path.native();
    if (s.size() >= 2 && s[1] == L':' && s[0] >= L'a' && s[0] <= L'z') {
        s[0] = wchar_t(s[0] - L'a' + L'A');
        path = std::move(s);
    }
#endif
    return path;
}

} // namespace

std::string PathToUtf8(const fs::path& path) {
    const std::u8string s = path.u8string();
    return std::string(s.begin(), s.end());
}

fs::path Utf8ToPath(std::string_view utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

HostFileSystem& HostFileSystem::Instance() {
    static HostFileSystem instance;
    return instance;
}

HostFileSystem::HostFileSystem() {
    LoadDriveMapFromEnvironment();
}

void HostFileSystem::SetDriveMap(std::map<char, fs::path> map) {
    m_drives.clear();
    for (auto& [letter, folder] : map)
        if (IsDriveLetter(letter))
            m_drives[UpperDrive(letter)] = ComparableHostPath(folder.lexically_normal());
    m_currentFolders.clear();
    if (!m_drives.count(m_currentDrive) && !m_drives.empty())
        m_currentDrive = m_drives.begin()->first;
}

void HostFileSystem::LoadDriveMapFromEnvironment() {
    std::map<char, fs::path> map;
    const char* env = std::getenv("TALVENA_DRIVES");
    if (env && *env) {
        std::string_view spec(env);
        while (!spec.empty()) {
            const auto end = spec.find(';');
            const auto item = spec.substr(0, end);
            // A narrow path: it is in the encoding getenv() gives, which is what the narrow
            // constructor reads on each system (UTF-8 on Linux, the ANSI code page on Windows).
            if (item.size() >= 3 && IsDriveLetter(item[0]) && item[1] == '=')
                map[UpperDrive(item[0])] = fs::path(std::string(item.substr(2)));
            if (end == std::string_view::npos) break;
            spec.remove_prefix(end + 1);
        }
    }
#if defined(_WIN32)
    if (map.empty())
        for (char d = 'A'; d <= 'Z'; ++d)
            map[d] = fs::path(std::string{d, ':', '\\'});
#else
    if (map.empty()) {
        const char* home = std::getenv("HOME");
        map['C'] = fs::path(home && *home ? home : "/");
    }
    // Z: stays the root of the file system unless the map names it, so that every host path
    // (the program folder, a file picked in a dialog) lies on some drive.
    map.try_emplace('Z', fs::path("/"));
#endif
    SetDriveMap(std::move(map));
}

bool HostFileSystem::DriveExists(char drive) const {
    return m_drives.count(UpperDrive(drive)) > 0;
}

// Splits a model path into its drive and normalised components; false for a path that names
// no drive we know of, a network path, or a component the host would misread.
static bool Parse(const HostFileSystem& hfs, std::string_view path, ParsedPath& out,
                  char currentDrive, const std::map<char, std::string>& currentFolders) {
    (void)hfs;
    if (path.empty()) return false;
    std::string_view rest = path;
    char drive = currentDrive;
    if (rest.size() >= 2 && rest[1] == ':') {
        if (!IsDriveLetter(rest[0])) return false;
        drive = UpperDrive(rest[0]);
        rest.remove_prefix(2);
    } else if (rest.size() >= 2 && rest[0] == '\\' && rest[1] == '\\') {
        return false; // network paths are not supported
    }
    std::vector<std::string> parts;
    if (rest.empty() || rest[0] != '\\') {
        auto it = currentFolders.find(drive);
        if (it != currentFolders.end()) parts = SplitComponents(it->second);
    }
    for (auto& part : SplitComponents(rest)) {
        if (IsUnsafeComponent(part)) return false;
        if (part == ".") continue;
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(std::move(part));
    }
    out.drive = drive;
    out.parts = std::move(parts);
    return true;
}

std::string HostFileSystem::Absolute(std::string_view modelPath) const {
    ParsedPath p;
    if (!Parse(*this, modelPath, p, m_currentDrive, m_currentFolders)) return {};
    return Join(p.drive, p.parts);
}

std::optional<fs::path> HostFileSystem::FindIgnoringCase(const fs::path& folder,
                                                         std::string_view name) const {
    const std::string lower = LCase(name);
    std::vector<std::string> read;
    const std::vector<std::string>* names = &read;
    if (m_keepListings > 0) {
        const std::string key = PathToUtf8(folder);
        auto it = m_listings.find(key);
        if (it == m_listings.end()) {
            if (!EntryNames(folder, read)) return std::nullopt;
            it = m_listings.emplace(key, std::move(read)).first;
        }
        names = &it->second;
    } else if (!EntryNames(folder, read)) {
        return std::nullopt;
    }
    // The first in the order the folder lists them, as Windows would find it.
    for (const auto& entry : *names) {
        if (!SameName(entry, name, lower)) continue;
#if !defined(_WIN32)
        return fs::path(entry); // the host's own bytes
#else
        return Utf8ToPath(entry);
#endif
    }
    return std::nullopt;
}

void HostFileSystem::NoteCreated(const fs::path& path) {
    if (m_keepListings == 0) return;
    const auto it = m_listings.find(PathToUtf8(path.parent_path()));
    if (it == m_listings.end()) return;
    const std::string name = PathToUtf8(path.filename());
    if (std::find(it->second.begin(), it->second.end(), name) == it->second.end())
        it->second.push_back(name);
}

void HostFileSystem::Forget(const fs::path& folder) {
    if (m_keepListings > 0) m_listings.erase(PathToUtf8(folder));
}

HostFileSystem::KeepListings::KeepListings() {
    ++Instance().m_keepListings;
}

HostFileSystem::KeepListings::~KeepListings() {
    auto& hfs = Instance();
    if (--hfs.m_keepListings == 0) hfs.m_listings.clear();
}

std::optional<fs::path> HostFileSystem::ResolveExisting(const fs::path& root,
                                                        const std::vector<std::string>& parts,
                                                        fs::file_status* status) const {
    std::error_code ec;
    if (status) *status = fs::file_status{};
    if (parts.empty()) return root;
    std::size_t first = 0;
    fs::path current = root;
    // The folder of the last name exists: that name alone is missing as written.
    bool lastMissing = false;
#if !defined(_WIN32)
    // Where the path exists as written, its every folder matches exactly: one look settles
    // it. Where only its last name is missing (a file about to be written), one look settles
    // the folders and only that name is looked for under another case. (Not on Windows, whose
    // look-ups ignore letter case: there each name is looked up for its letters on disk.)
    fs::path exact = root;
    for (const auto& part : parts)
        exact /= Utf8ToPath(part);
    if (const fs::file_status found = fs::status(exact, ec); fs::exists(found)) {
        if (status) *status = found;
        return exact;
    }
    if (parts.size() > 1 && fs::is_directory(exact.parent_path(), ec)) {
        first = parts.size() - 1;
        current = exact.parent_path();
        lastMissing = true;
    }
#endif
    bool existing = true;
    for (const auto& part : std::span(parts).subspan(first)) {
        if (existing) {
            if (!lastMissing) {
                if (auto name = NameOnDisk(current, Utf8ToPath(part))) {
                    current /= *name;
                    continue;
                }
            }
            // Windows names ignore letter case: look for the entry under another case.
            if (lastMissing || fs::is_directory(current, ec)) {
                if (auto found = FindIgnoringCase(current, part)) {
                    current /= *found;
                    continue;
                }
            }
            existing = false;
        }
        current /= Utf8ToPath(part);
    }
    // Looked for in its folder, which exists, and not there.
    if (lastMissing && !existing && status) *status = fs::file_status(fs::file_type::not_found);
    return current;
}

std::optional<fs::path> HostFileSystem::ToHost(std::string_view modelPath) const {
    return Resolve(modelPath, nullptr);
}

std::optional<fs::path> HostFileSystem::Resolve(std::string_view modelPath,
                                                fs::file_status* status) const {
    if (status) *status = fs::file_status{};
    ParsedPath p;
    if (!Parse(*this, modelPath, p, m_currentDrive, m_currentFolders)) return std::nullopt;
    const auto root = m_drives.find(p.drive);
    if (root == m_drives.end()) return std::nullopt;
    return ResolveExisting(root->second, p.parts, status);
}

fs::file_status HostFileSystem::StatusOf(std::string_view modelPath,
                                         std::optional<fs::path>& host) const {
    fs::file_status status;
    host = Resolve(modelPath, &status);
    if (host && status.type() == fs::file_type::none) {
        std::error_code ec;
        status = fs::status(*host, ec);
    }
    return status;
}

std::string HostFileSystem::ToModel(const fs::path& hostPath) const {
    std::error_code ec;
    fs::path absolute = ComparableHostPath(fs::absolute(hostPath, ec).lexically_normal());
    if (ec) return {};
    if (!absolute.has_filename() && absolute.has_relative_path()) // "/a/b/"
        absolute = absolute.parent_path();

    char bestDrive = 0;
    std::size_t bestLength = 0;
    fs::path bestRelative;
    for (const auto& [letter, root] : m_drives) {
        const fs::path relative = absolute.lexically_relative(root);
        if (relative.empty() || *relative.begin() == "..") continue;
        const std::size_t length = PathToUtf8(root).size();
        if (!bestDrive || length > bestLength) {
            bestDrive = letter;
            bestLength = length;
            bestRelative = relative;
        }
    }
    if (!bestDrive) return {};
    std::vector<std::string> parts;
    for (const auto& part : bestRelative)
        if (part != "." && !part.empty()) parts.push_back(PathToUtf8(part));
    return Join(bestDrive, parts);
}

std::string HostFileSystem::CurrentFolder() const {
    auto it = m_currentFolders.find(m_currentDrive);
    const std::string folder = it == m_currentFolders.end() ? "\\" : it->second;
    return std::string{m_currentDrive, ':'} + folder;
}

FileError HostFileSystem::ChangeDrive(char drive) {
    if (!IsDriveLetter(drive) || !DriveExists(drive)) return Err(ErrDeviceUnavailable);
    m_currentDrive = UpperDrive(drive);
    return {};
}

FileError HostFileSystem::ChangeFolder(std::string_view modelPath) {
    ParsedPath p;
    if (!Parse(*this, modelPath, p, m_currentDrive, m_currentFolders)) return Err(ErrPathNotFound);
    if (!DriveExists(p.drive)) return Err(ErrDeviceUnavailable);
    const auto host = ResolveExisting(m_drives.at(p.drive), p.parts, nullptr);
    std::error_code ec;
    if (!host || !fs::is_directory(*host, ec)) return Err(ErrPathNotFound);
    // Keep the names as they are on disk, so the current folder reads as the host has it.
    const std::string model = ToModel(*host);
    std::vector<std::string> parts = p.parts;
    if (model.size() >= 2 && UpperDrive(model[0]) == p.drive)
        parts = SplitComponents(model.substr(2));
    std::string folder = "\\";
    for (std::size_t i = 0; i < parts.size(); ++i)
        folder += (i ? "\\" : "") + parts[i];
    m_currentFolders[p.drive] = folder;
    return {};
}

bool HostFileSystem::IsFile(std::string_view modelPath) const {
    std::optional<fs::path> host;
    return fs::is_regular_file(StatusOf(modelPath, host));
}

bool HostFileSystem::IsFolder(std::string_view modelPath) const {
    std::optional<fs::path> host;
    return fs::is_directory(StatusOf(modelPath, host));
}

bool HostFileSystem::CanRead(std::string_view modelPath) const {
    std::optional<fs::path> host;
    if (!fs::is_regular_file(StatusOf(modelPath, host))) return false;
    std::ifstream in(*host, std::ios::binary);
    return in.is_open();
}

FileError HostFileSystem::Ask(DiskOperation operation, std::string_view modelPath) const {
    return m_observer ? m_observer->BeforeDiskOperation(operation, modelPath) : FileError{};
}

FileError HostFileSystem::MakeFolder(std::string_view modelPath) {
    const auto host = ToHost(modelPath);
    if (!host) return Err(ErrPathNotFound);
    if (auto e = Ask(DiskOperation::MakeFolder, modelPath)) return e;
    std::error_code ec;
    if (fs::exists(*host, ec)) return Err(ErrPathFileAccess);
    if (!fs::is_directory(host->parent_path(), ec)) return Err(ErrPathNotFound);
    if (!fs::create_directory(*host, ec) || ec) {
        Forget(host->parent_path());
        return ec ? FileError::FromStd(ec) : Err(ErrPathFileAccess);
    }
    NoteCreated(*host);
    return {};
}

FileError HostFileSystem::ReadBytes(std::string_view modelPath, std::string& bytes) const {
    bytes.clear();
    const auto host = ToHost(modelPath);
    if (!host) return Err(ErrFileNotFound);
    std::error_code ec;
    if (fs::is_directory(*host, ec)) return Err(ErrPathFileAccess);
    if (!fs::exists(*host, ec))
        return Err(fs::is_directory(host->parent_path(), ec) ? ErrFileNotFound : ErrPathNotFound);
    if (auto e = Ask(DiskOperation::Read, modelPath)) return e;
    std::ifstream in(*host, std::ios::binary);
    if (!in) return FileError::FromErrno(errno ? errno : EACCES);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) return Err(ErrDeviceIO);
    return {};
}

std::optional<std::uintmax_t> HostFileSystem::FileSize(std::string_view modelPath) const {
    std::optional<fs::path> host;
    if (!fs::is_regular_file(StatusOf(modelPath, host)) || !host) return std::nullopt;
    std::error_code ec;
    const auto size = fs::file_size(*host, ec);
    if (ec) return std::nullopt;
    return size;
}

FileError HostFileSystem::ReadHead(std::string_view modelPath, std::size_t count,
                                   std::string& bytes) const {
    bytes.clear();
    std::optional<fs::path> host;
    const fs::file_status status = StatusOf(modelPath, host);
    if (!host) return Err(ErrFileNotFound);
    std::error_code ec;
    if (status.type() == fs::file_type::not_found || status.type() == fs::file_type::none)
        return Err(fs::is_directory(host->parent_path(), ec) ? ErrFileNotFound : ErrPathNotFound);
    if (!fs::is_regular_file(status)) return Err(ErrPathFileAccess);
    if (auto e = Ask(DiskOperation::Read, modelPath)) return e;
    std::ifstream in(*host, std::ios::binary);
    if (!in) return FileError::FromErrno(errno ? errno : EACCES);
    bytes.resize(count);
    in.read(bytes.data(), std::streamsize(count));
    if (in.bad()) {
        bytes.clear();
        return Err(ErrDeviceIO);
    }
    bytes.resize(std::size_t(in.gcount()));
    return {};
}

FileError HostFileSystem::ReadAnsiText(std::string_view modelPath, std::string& utf8) const {
    std::string bytes;
    if (auto e = ReadBytes(modelPath, bytes)) {
        utf8.clear();
        return e;
    }
    utf8 = DecodeAnsi(bytes);
    return {};
}

FileError HostFileSystem::WriteBytesAtomic(std::string_view modelPath, std::string_view bytes,
                                           Sync sync) {
    const auto host = ToHost(modelPath);
    if (!host || host->filename().empty()) return Err(ErrBadFileName);
    const FileError e = WriteFileAtomic(
        *host, bytes, sync, [&](DiskOperation operation) { return Ask(operation, modelPath); });
    if (e)
        Forget(host->parent_path());
    else
        NoteCreated(*host);
    return e;
}

FileError HostFileSystem::CopyFile(std::string_view fromModelPath, std::string_view toModelPath) {
    std::optional<fs::path> from;
    if (!fs::is_regular_file(StatusOf(fromModelPath, from))) return Err(ErrFileNotFound);
    fs::file_status toStatus;
    const auto to = Resolve(toModelPath, &toStatus);
    if (!to || to->filename().empty()) return Err(ErrBadFileName);
    // A new name, the usual case, was looked for in its folder: the folder exists and nothing
    // stands in the name's place.
    const bool isNew = toStatus.type() == fs::file_type::not_found;
    std::error_code ec;
    if (!isNew && !fs::is_directory(to->parent_path(), ec)) return Err(ErrPathNotFound);
    if (!isNew && fs::is_directory(*to, ec)) return Err(ErrPathFileAccess);
    if (auto e = Ask(DiskOperation::Copy, toModelPath)) return e;
    if (!isNew && fs::exists(*to, ec) && fs::equivalent(*from, *to, ec)) return {};
    // What a generation copies again is mostly there already from the last one.
    if (!isNew && FilesHoldSameBytes(*from, *to)) return {};
    // Replaced whole or not at all, as a page is.
    if (auto e = CopyFileAtomic(*from, *to)) {
        // Whatever a failed copy left, the folder is read again when next looked through.
        Forget(to->parent_path());
        return e;
    }
    NoteCreated(*to);
    return {};
}

FileError HostFileSystem::RemoveFile(std::string_view modelPath) {
    const auto host = ToHost(modelPath);
    std::error_code ec;
    if (!host || !fs::exists(*host, ec)) return Err(ErrFileNotFound);
    if (fs::is_directory(*host, ec)) return Err(ErrPathFileAccess);
    if (auto e = Ask(DiskOperation::Remove, modelPath)) return e;
    const bool removed = fs::remove(*host, ec) && !ec;
    Forget(host->parent_path());
    if (!removed) return ec ? FileError::FromStd(ec) : Err(ErrFileNotFound);
    return {};
}

std::vector<std::string> HostFileSystem::ListFiles(std::string_view folderModelPath,
                                                   std::string_view pattern) const {
    std::vector<std::string> names;
    const auto host = ToHost(folderModelPath);
    std::error_code ec;
    if (!host || !fs::is_directory(*host, ec)) return names;
    for (fs::directory_iterator it(*host, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        const std::string name = PathToUtf8(it->path().filename());
        if (name.empty() || name[0] == '.') continue; // hidden
        if (WildcardMatch(pattern, name)) names.push_back(name);
    }
    return names;
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
    if (pattern == "*.*" || pattern == "*") return true;
    const std::u32string p = ToUtf32(LCase(pattern));
    const std::u32string n = ToUtf32(LCase(name));
    std::size_t pi = 0, ni = 0, star = std::u32string::npos, mark = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == U'?' || p[pi] == n[ni])) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == U'*') {
            star = pi++;
            mark = ni;
        } else if (star != std::u32string::npos) {
            pi = star + 1;
            ni = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == U'*')
        ++pi;
    return pi == p.size();
}

} // namespace talvena
