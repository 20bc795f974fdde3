/*
 * Lists a folder and all its sub-folders into a flat vector of entries, each pointing to its
 * parent by index and carrying kind, size and identity (volume or device plus file index or
 * inode); names starting with a dot are left out. TreeFile::Open later reopens one listed file by
 * walking down from the root, checking each folder and the file against the listed identities, and
 * refuses it when anything was moved, swapped or replaced by a link. Windows uses handles, other
 * systems descriptors with openat.
 */
#include "util/FolderTree.h"

#include "util/HostFileSystem.h"

#include <algorithm>
#include <memory>
#include <utility>

#if defined(_WIN32)
#include <windows.h>
#else
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace talvena {

// Follows parent indexes up to -1 and joins names from the top. With "a" at 0 (parent -1) and "b"
// at 3 (parent 0), PathOf(3, '\\') is "a\b"; an index out of range gives "".
std::string FolderTree::PathOf(int index, char separator) const {
    std::vector<int> chain;
    for (int i = index; i >= 0 && i < int(entries.size()); i = entries[std::size_t(i)].parent)
        chain.push_back(i);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += separator;
        path += entries[std::size_t(*it)].name;
    }
    return path;
}

namespace {

bool Hidden(std::string_view name) {
    // Empty and dot-leading names are never added to the tree, on either platform.
    return name.empty() || name[0] == '.';
}

// The folders from the root down to the entry's own folder, as indexes of the tree.
std::vector<int> FoldersAbove(const FolderTree& tree, int index) {
    // Starts from the parent, so the entry itself is excluded, and the root (-1) never appears;
    // callers check the index first.
    std::vector<int> chain;
    for (int i = tree.entries[std::size_t(index)].parent; i >= 0;
         i = tree.entries[std::size_t(i)].parent)
        chain.push_back(i);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

} // namespace

#if defined(_WIN32)

namespace {

// A handle that is closed when it goes.
struct Handle {
    HANDLE h = INVALID_HANDLE_VALUE;
    Handle() = default;
    explicit Handle(HANDLE handle) : h(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
    }
    bool Valid() const { return h != INVALID_HANDLE_VALUE; }
};

FileError LastError() {
    // Reads the thread's last error, so it must follow the failing call at once. A sharing
    // violation reports as permission denied.
    switch (::GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
        return FileError::FromCode(ErrFileNotFound);
    case ERROR_PATH_NOT_FOUND:
        return FileError::FromCode(ErrPathNotFound);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return FileError::FromCode(ErrPermissionDenied);
    default:
        return FileError::FromCode(ErrPathFileAccess);
    }
}

// Opens an entry itself, never what a reparse point leads to. A folder is held without
// FILE_SHARE_DELETE, so that it can be neither renamed nor removed while it is held and the
// paths through it keep naming what was checked.
HANDLE OpenEntry(const fs::path& path, bool folder, DWORD access) {
    const DWORD share = folder ? FILE_SHARE_READ | FILE_SHARE_WRITE
                               : FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder at all.
    return ::CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                         FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

struct Facts {
    EntryKind kind = EntryKind::Other;
    std::uint64_t size = 0;
    FileIdentity id;
};

std::optional<Facts> FactsOf(HANDLE h) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(h, &info)) return std::nullopt;
    Facts f;
    f.id = {info.dwVolumeSerialNumber,
            (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
    f.size = (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    // The reparse-point bit is tested before the folder bit, so a folder link is a Link.
    if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        f.kind = EntryKind::Link;
    else if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        f.kind = EntryKind::Folder;
    else if (::GetFileType(h) == FILE_TYPE_DISK)
        f.kind = EntryKind::File;
    else
        f.kind = EntryKind::Device;
    return f;
}

// Reads the entries of a folder that is held open (and so stays where it is) into the tree.
bool ReadFolder(const fs::path& folder, int parent, FolderTree& tree) {
    WIN32_FIND_DATAW found;
    const HANDLE search = ::FindFirstFileW((folder / L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        // ERROR_FILE_NOT_FOUND on the first search means an empty folder, a success.
        if (::GetLastError() == ERROR_FILE_NOT_FOUND) return true; // empty
        tree.error = LastError();
        return false;
    }
    std::vector<int> folders;
    do {
        const std::wstring wide = found.cFileName;
        if (wide == L"." || wide == L"..") continue;
        TreeEntry e;
        e.name = PathToUtf8(fs::path(wide));
        if (Hidden(e.name)) continue;
        e.parent = parent;
        // A reparse point is recorded as a Link without being opened, so no size or identity is
        // filled in.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            e.kind = EntryKind::Link;
        } else {
            const bool isFolder = found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
            const Handle h(OpenEntry(folder / wide, isFolder, FILE_READ_ATTRIBUTES));
            const auto facts = h.Valid() ? FactsOf(h.h) : std::nullopt;
            if (facts) {
                e.kind = facts->kind;
                e.size = facts->size;
                e.id = facts->id;
            } else {
                e.kind = isFolder ? EntryKind::Folder : EntryKind::File;
            }
        }
        if (e.kind == EntryKind::Folder) folders.push_back(int(tree.entries.size()));
        tree.entries.push_back(std::move(e));
    } while (::FindNextFileW(search, &found));
    // The error that ended the search is read before FindClose; only ERROR_NO_MORE_FILES is a
    // normal end.
    const DWORD last = ::GetLastError();
    ::FindClose(search);
    if (last != ERROR_NO_MORE_FILES) {
        tree.error = LastError();
        return false;
    }
    // The descent starts after the search is closed, so one search is open at a time. Each
    // sub-folder must still be a folder with the identity just listed.
    for (const int index : folders) {
        const fs::path path = folder / Utf8ToPath(tree.entries[std::size_t(index)].name);
        const Handle held(OpenEntry(path, true, FILE_READ_ATTRIBUTES));
        const auto facts = held.Valid() ? FactsOf(held.h) : std::nullopt;
        if (!facts || facts->kind != EntryKind::Folder ||
            facts->id != tree.entries[std::size_t(index)].id) {
            // A handle that opened but showed the wrong folder gives ErrPathFileAccess; a failed
            // open keeps the system's error.
            tree.error = held.Valid() ? FileError::FromCode(ErrPathFileAccess) : LastError();
            tree.unreadable = tree.PathOf(index, '\\');
            return false;
        }
        if (!ReadFolder(path, index, tree)) {
            // A deeper failure has already named its own folder, so the deepest path is the one
            // kept.
            if (!tree.unreadable) tree.unreadable = tree.PathOf(index, '\\');
            return false;
        }
    }
    return true;
}

} // namespace

FolderTree ReadFolderTree(const fs::path& root) {
    FolderTree tree;
    // Without FILE_FLAG_OPEN_REPARSE_POINT a root that is a link is followed; only where it leads
    // must be a folder.
    const Handle held(::CreateFileW(root.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    const auto facts = held.Valid() ? FactsOf(held.h) : std::nullopt;
    if (!facts || facts->kind != EntryKind::Folder) return tree;
    tree.found = true;
    tree.root = facts->id;
    // An empty unreadable marks a failure in the root's own listing.
    if (!ReadFolder(root, -1, tree) && !tree.unreadable) tree.unreadable = "";
    return tree;
}

std::optional<TreeFile> TreeFile::Open(const fs::path& root, const FolderTree& tree, int index,
                                       Refusal& refusal, FileError& error) {
    // Preset so that every early return below reports the entry as changed; only a failed open of
    // the file and success overwrite them.
    refusal = Refusal::Changed;
    error = FileError::FromCode(ErrPathFileAccess);
    if (index < 0 || index >= int(tree.entries.size())) return std::nullopt;
    const TreeEntry& entry = tree.entries[std::size_t(index)];
    if (entry.kind != EntryKind::File) return std::nullopt;

    // Each folder is held (so it stays where it is) and checked before the next name is
    // looked up through it.
    std::vector<std::unique_ptr<Handle>> held;
    // Handles live in unique_ptrs because Handle can be neither copied nor moved; all stay open
    // until Open returns.
    held.push_back(std::make_unique<Handle>(
        ::CreateFileW(root.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)));
    auto facts = held.back()->Valid() ? FactsOf(held.back()->h) : std::nullopt;
    if (!facts || facts->kind != EntryKind::Folder || facts->id != tree.root) return std::nullopt;
    fs::path path = root;
    for (const int folder : FoldersAbove(tree, index)) {
        const TreeEntry& f = tree.entries[std::size_t(folder)];
        path /= Utf8ToPath(f.name);
        held.push_back(std::make_unique<Handle>(OpenEntry(path, true, FILE_READ_ATTRIBUTES)));
        facts = held.back()->Valid() ? FactsOf(held.back()->h) : std::nullopt;
        if (!facts || facts->kind != EntryKind::Folder || facts->id != f.id) return std::nullopt;
    }
    path /= Utf8ToPath(entry.name);
    Handle file(OpenEntry(path, false, GENERIC_READ));
    if (!file.Valid()) {
        const DWORD code = ::GetLastError();
        error = LastError();
        // A vanished file counts as changed; any other failure, a denied access say, is reported
        // with the system's error.
        refusal = code == ERROR_FILE_NOT_FOUND ? Refusal::Changed : Refusal::Failed;
        return std::nullopt;
    }
    facts = FactsOf(file.h);
    // The identity is checked again on the open handle, the object that will actually be read.
    if (!facts || facts->kind != EntryKind::File || facts->id != entry.id) return std::nullopt;
    TreeFile opened;
    // The local Handle is left with INVALID_HANDLE_VALUE, so its destructor closes nothing.
    opened.m_handle = reinterpret_cast<std::intptr_t>(std::exchange(file.h, INVALID_HANDLE_VALUE));
    opened.m_size = facts->size;
    refusal = Refusal::None;
    error = {};
    return opened;
}

std::ptrdiff_t TreeFile::Read(char* buffer, std::size_t size) {
    DWORD read = 0;
    // ReadFile takes a 32-bit count, so a request is capped at 1 GiB and the caller gets a short
    // read; -1 means failure, 0 the end.
    const DWORD want = DWORD(std::min<std::size_t>(size, 1u << 30));
    if (!::ReadFile(reinterpret_cast<HANDLE>(m_handle), buffer, want, &read, nullptr)) return -1;
    return std::ptrdiff_t(read);
}

bool TreeFile::Rewind() {
    LARGE_INTEGER start{};
    return ::SetFilePointerEx(reinterpret_cast<HANDLE>(m_handle), start, nullptr, FILE_BEGIN) != 0;
}

void TreeFile::Close() {
    if (m_handle != -1) ::CloseHandle(reinterpret_cast<HANDLE>(m_handle));
    m_handle = -1;
}

#else

namespace {

// A descriptor that is closed when it goes.
struct Fd {
    int fd = -1;
    Fd() = default;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& o) noexcept : fd(std::exchange(o.fd, -1)) {}
    // Move assignment closes the descriptor held before, which is how the walk in Open lets go of
    // each parent folder.
    Fd& operator=(Fd&& o) noexcept {
        if (fd >= 0) ::close(fd);
        fd = std::exchange(o.fd, -1);
        return *this;
    }
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

EntryKind KindOf(mode_t mode) {
    if (S_ISREG(mode)) return EntryKind::File;
    if (S_ISDIR(mode)) return EntryKind::Folder;
    if (S_ISLNK(mode)) return EntryKind::Link;
    if (S_ISFIFO(mode)) return EntryKind::Fifo;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return EntryKind::Device;
    if (S_ISSOCK(mode)) return EntryKind::Socket;
    return EntryKind::Other;
}

FileIdentity IdentityOf(const struct stat& st) {
    return {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
}

// O_NOFOLLOW fails the open on a symbolic link, O_DIRECTORY on anything but a folder.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// A sub-folder opened through its folder's handle, never through a link, and only when it is
// still the folder `expected`.
Fd OpenFolderAt(int dir, const std::string& name, const FileIdentity& expected) {
    Fd sub(::openat(dir, name.c_str(), kFolderFlags));
    struct stat st;
    if (sub.fd < 0 || ::fstat(sub.fd, &st) != 0 || !S_ISDIR(st.st_mode) ||
        IdentityOf(st) != expected) {
        // A folder that opened but is not the one expected sets ENOTDIR, which FromErrno reports
        // as ErrPathNotFound; a failed openat keeps its own errno.
        if (sub.fd >= 0) errno = ENOTDIR;
        return Fd();
    }
    return sub;
}

bool ReadFolder(int dir, int parent, FolderTree& tree) {
    // The listing gets a descriptor of its own: closedir() closes the one it is given.
    DIR* listing = ::fdopendir(::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A failed openat hands fdopendir -1, which fails too, so this one check covers both.
    if (!listing) {
        tree.error = FileError::FromErrno(errno);
        return false;
    }
    std::vector<int> folders;
    // readdir returns null both at the end and on error, so errno is cleared before each call; the
    // reset below also wipes what fstatat may have set.
    errno = 0;
    while (const dirent* d = ::readdir(listing)) {
        const std::string_view name = d->d_name;
        if (name == "." || name == ".." || Hidden(name)) continue;
        TreeEntry e;
        e.name = std::string(name);
        e.parent = parent;
        struct stat st;
        // fstatat does not follow links, so a link is listed as Link. When fstatat fails, the
        // entry keeps its default kind, size and identity.
        if (::fstatat(dir, d->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
            e.kind = KindOf(st.st_mode);
            e.size = e.kind == EntryKind::File ? std::uint64_t(st.st_size) : 0;
            e.id = IdentityOf(st);
        }
        if (e.kind == EntryKind::Folder) folders.push_back(int(tree.entries.size()));
        tree.entries.push_back(std::move(e));
        errno = 0;
    }
    const int failed = errno;
    ::closedir(listing);
    if (failed) {
        tree.error = FileError::FromErrno(failed);
        return false;
    }
    for (const int index : folders) {
        const TreeEntry& f = tree.entries[std::size_t(index)];
        const Fd sub = OpenFolderAt(dir, f.name, f.id);
        if (sub.fd < 0 || !ReadFolder(sub.fd, index, tree)) {
            // errno describes the failure only when the open itself failed; a failed recursion has
            // already set the error.
            if (sub.fd < 0) tree.error = FileError::FromErrno(errno);
            if (!tree.unreadable) tree.unreadable = tree.PathOf(index, '\\');
            return false;
        }
    }
    return true;
}

} // namespace

FolderTree ReadFolderTree(const fs::path& root) {
    FolderTree tree;
    const Fd dir(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat st;
    if (dir.fd < 0 || ::fstat(dir.fd, &st) != 0) return tree;
    tree.found = true;
    tree.root = IdentityOf(st);
    if (!ReadFolder(dir.fd, -1, tree) && !tree.unreadable) tree.unreadable = "";
    return tree;
}

std::optional<TreeFile> TreeFile::Open(const fs::path& root, const FolderTree& tree, int index,
                                       Refusal& refusal, FileError& error) {
    refusal = Refusal::Changed;
    error = FileError::FromCode(ErrPathFileAccess);
    if (index < 0 || index >= int(tree.entries.size())) return std::nullopt;
    const TreeEntry& entry = tree.entries[std::size_t(index)];
    if (entry.kind != EntryKind::File) return std::nullopt;

    // Every name is then looked up through the descriptor of the folder above it, never through a
    // full path.
    Fd dir(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat st;
    if (dir.fd < 0 || ::fstat(dir.fd, &st) != 0 || IdentityOf(st) != tree.root) return std::nullopt;
    for (const int folder : FoldersAbove(tree, index)) {
        const TreeEntry& f = tree.entries[std::size_t(folder)];
        Fd sub = OpenFolderAt(dir.fd, f.name, f.id);
        if (sub.fd < 0) return std::nullopt;
        dir = std::move(sub);
    }
    // Looked at before it is opened, so that a FIFO or a device put in its place is not even
    // opened; checked again on the open handle, which is what counts.
    if (::fstatat(dir.fd, entry.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(st.st_mode) || IdentityOf(st) != entry.id)
        return std::nullopt;
    // O_NONBLOCK stops the open from waiting on a FIFO that replaced the file after the check, and
    // O_NOFOLLOW fails a link with ELOOP.
    Fd file(::openat(dir.fd, entry.name.c_str(),
                     O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd < 0) {
        // ELOOP (now a link) and ENOENT (gone) count as changed; any other errno is a failure
        // reported with its number.
        refusal = errno == ELOOP || errno == ENOENT ? Refusal::Changed : Refusal::Failed;
        error = FileError::FromErrno(errno);
        return std::nullopt;
    }
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode) || IdentityOf(st) != entry.id)
        return std::nullopt;
    ::fcntl(file.fd, F_SETFL, ::fcntl(file.fd, F_GETFL) & ~O_NONBLOCK);
    TreeFile opened;
    opened.m_handle = std::exchange(file.fd, -1);
    opened.m_size = std::uint64_t(st.st_size);
    refusal = Refusal::None;
    error = {};
    return opened;
}

std::ptrdiff_t TreeFile::Read(char* buffer, std::size_t size) {
    for (;;) {
        // A read interrupted by a signal is retried; otherwise the count, 0 at the end or -1 on
        // error, is returned as is.
        const ssize_t n = ::read(int(m_handle), buffer, size);
        if (n >= 0 || errno != EINTR) return n;
    }
}

bool TreeFile::Rewind() {
    return ::lseek(int(m_handle), 0, SEEK_SET) == 0;
}

void TreeFile::Close() {
    if (m_handle >= 0) ::close(int(m_handle));
    m_handle = -1;
}

#endif

// The source is left holding -1, so its destructor closes nothing.
TreeFile::TreeFile(TreeFile&& other) noexcept
    : m_handle(std::exchange(other.m_handle, -1)), m_size(other.m_size) {}

TreeFile& TreeFile::operator=(TreeFile&& other) noexcept {
    if (this != &other) {
        // The handle held so far is closed before the other's is taken; the self-check keeps a
        // self-move from closing the handle it would keep.
        Close();
        m_handle = std::exchange(other.m_handle, -1);
        m_size = other.m_size;
    }
    return *this;
}

TreeFile::~TreeFile() {
    Close();
}

} // namespace talvena
