#include "wizard/RecoveryStore.h"

#include "model/Site.h"
#include "util/AtomicFile.h"
#include "util/HostFileSystem.h"

#include <QLockFile>
#include <QUuid>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace talvena {
namespace {

// A copy of the largest site is a few megabytes: a file far larger is no copy of ours.
constexpr std::uintmax_t kMaxCopyBytes = 64u << 20;

QString LockPath(const fs::path& folder) {
    fs::path lock = folder;
    lock += ".lock";
    return QString::fromStdString(PathToUtf8(lock));
}

// Only an ordinary file is read: a pipe or a device put in its place is never waited on.
bool ReadCopyFile(const fs::path& file, std::string& bytes) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    if (ec || !fs::is_regular_file(status)) return false;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size > kMaxCopyBytes) return false;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    if (!in && size > 0) return false;
    bytes = std::move(read).str();
    return true;
}

void RemoveCopyFiles(const fs::path& folder) {
    std::error_code ec;
    // The state first: a copy whose state is gone is no longer offered whole.
    fs::remove(folder / RecoveryStateFileName, ec);
    fs::remove(folder / RecoveryProjectFileName, ec);
}

void Tell(const fs::path& folder, const std::string& what) {
    std::fprintf(stderr, "Talvena: copia di recupero in %s: %s\n", PathToUtf8(folder).c_str(),
                 what.c_str());
}

} // namespace

RecoveryStore::RecoveryStore(fs::path root) : m_root(std::move(root)) {}

RecoveryStore::~RecoveryStore() {
    Stop();
}

bool RecoveryStore::FindAbandoned() {
    struct Candidate {
        fs::path folder;
        std::unique_ptr<QLockFile> lock;
        fs::file_time_type time;
    };
    std::vector<Candidate> found;
    std::error_code ec;
    for (fs::directory_iterator it(m_root, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path folder = it->path();
        std::error_code lookError; // `ec` is the listing's own
        // Only folders of our own making: a link is never followed, not even to be removed.
        if (!fs::is_directory(fs::symlink_status(folder, lookError)) || folder == m_folder)
            continue;
        auto lock = std::make_unique<QLockFile>(LockPath(folder));
        if (!lock->tryLock(0)) continue; // its instance runs
        std::error_code timeError;
        const fs::file_time_type time =
            fs::last_write_time(folder / RecoveryStateFileName, timeError);
        if (timeError &&
            !fs::exists(fs::symlink_status(folder / RecoveryProjectFileName, lookError))) {
            // An instance that ended holding no copy.
            fs::remove_all(folder, lookError);
            continue;
        }
        found.push_back({folder, std::move(lock), timeError ? fs::file_time_type::min() : time});
    }
    m_foundLock.reset();
    m_foundFolder.clear();
    Candidate* newest = nullptr;
    for (Candidate& candidate : found)
        if (!newest || candidate.time > newest->time) newest = &candidate;
    if (newest) {
        m_foundFolder = newest->folder;
        m_foundLock = std::move(newest->lock);
    }
    // The other copies stay for the starts to come; their locks go with `found`.
    return m_foundLock != nullptr;
}

RecoveryStore::Found RecoveryStore::ReadFound(classSite& site, RecoveryState& state) const {
    std::string project, text;
    if (!m_foundLock || !ReadCopyFile(m_foundFolder / RecoveryProjectFileName, project) ||
        !ReadCopyFile(m_foundFolder / RecoveryStateFileName, text) ||
        !ReadRecoveryFiles(project, text, site, state))
        return Found::Damaged;
    return Found::Read;
}

void RecoveryStore::AdoptFound() {
    if (!m_foundLock || IsOpen()) return;
    m_folder = std::move(m_foundFolder);
    m_lock = std::move(m_foundLock);
    m_thread = std::thread([this] { Run(); });
}

void RecoveryStore::DiscardFound() {
    if (!m_foundLock) return;
    std::error_code ec;
    fs::remove_all(m_foundFolder, ec);
    m_foundLock.reset();
    m_foundFolder.clear();
}

bool RecoveryStore::Open() {
    if (IsOpen()) return true;
    std::error_code ec;
    fs::create_directories(m_root, ec);
    const fs::path folder =
        m_root / QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    auto lock = std::make_unique<QLockFile>(LockPath(folder));
    if (ec || !lock->tryLock(0)) {
        Tell(m_root, "la cartella non si può usare, il lavoro non salvato non viene copiato.");
        return false;
    }
    // Made at once, so that a crash before the first copy leaves a folder that the next start
    // finds and clears with its lock, not a lock file of no folder.
    fs::create_directory(folder, ec);
    m_folder = folder;
    m_lock = std::move(lock);
    m_thread = std::thread([this] { Run(); });
    return true;
}

void RecoveryStore::Write(std::unique_ptr<classSite> site, RecoveryState state) {
    if (!IsOpen()) return;
    {
        std::lock_guard guard(m_mutex);
        m_pending = Job{std::move(site), std::move(state)};
    }
    m_wake.notify_one();
}

void RecoveryStore::Remove() {
    if (!IsOpen()) return;
    {
        std::lock_guard guard(m_mutex);
        m_pending = Job{};
    }
    m_wake.notify_one();
}

void RecoveryStore::WaitIdle() {
    std::unique_lock guard(m_mutex);
    m_idle.wait(guard, [this] { return !m_pending && !m_busy; });
}

void RecoveryStore::Close() {
    if (!IsOpen()) return;
    Remove();
    Stop();
    std::error_code ec;
    fs::remove_all(m_folder, ec);
    m_lock.reset();
}

void RecoveryStore::Stop() {
    {
        std::lock_guard guard(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable()) m_thread.join();
}

void RecoveryStore::Run() {
    std::unique_lock guard(m_mutex);
    for (;;) {
        m_wake.wait(guard, [this] { return m_pending || m_stop; });
        // What was handed over before the end is still done.
        if (!m_pending) break;
        Job job = std::move(*m_pending);
        m_pending.reset();
        m_busy = true;
        guard.unlock();
        Do(job);
        guard.lock();
        m_busy = false;
        m_idle.notify_all();
    }
}

void RecoveryStore::Do(Job& job) {
    if (job.site) job.state.NotSaved = job.site->HasUnsavedChanges();
    if (!job.site || !RecoveryWorthKeeping(job.state)) {
        RemoveCopyFiles(m_folder);
        m_failed = false;
        return;
    }
    std::string project, text;
    FileError error = MakeRecoveryFiles(*job.site, job.state, project, text);
    std::error_code ec;
    if (!error && !fs::is_directory(m_folder, ec) && !fs::create_directory(m_folder, ec) && ec)
        error = FileError::FromStd(ec);
    if (!error) error = WriteFileAtomic(m_folder / RecoveryProjectFileName, project);
    if (!error) error = WriteFileAtomic(m_folder / RecoveryStateFileName, text);
    m_failed = bool(error);
    if (error)
        Tell(m_folder, "non scritta, si riprova alla prossima copia. Errore " +
                           std::to_string(error.Number) + " (" + error.Description + ").");
}

} // namespace talvena
