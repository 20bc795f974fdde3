// Where the recovery copies live and who writes them. Every running wizard keeps its copy in a
// folder of its own under "Recupero" in the user's data folder, guarded by a lock file beside
// it (QLockFile: the lock of a process that is gone counts as free), so two windows never
// share a copy and neither offers the other's while it runs. The copies are written on a
// thread of their own: the window's thread only hands over a copy of the site, and the latest
// copy handed over replaces one still waiting, so a slow disk never piles work up. A failure is
// written to standard error and the next copy tries again.
#pragma once

#include "model/RecoveryCopy.h"

#include <QString>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class QLockFile;

namespace talvena {

class classSite;

class RecoveryStore {
public:
    // `root` is the folder of every instance's copy ("Recupero" in the user's data folder).
    explicit RecoveryStore(std::filesystem::path root);
    // Waits for the copy being written; the copy stays, the lock goes.
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    // Looks for the newest copy that no running instance holds and holds it; true when there is
    // one. Folders of ended instances that hold no copy are cleared away on the way.
    bool FindAbandoned();
    // What reading the copy found gave.
    enum class Found { Read, Damaged };
    Found ReadFound(classSite& site, RecoveryState& state) const;
    // The copy found becomes this instance's own, to be kept up to date from now on.
    void AdoptFound();
    // The copy found is removed, and the folder it was in.
    void DiscardFound();

    // This instance's own folder, locked; false (told on standard error) when the user's data
    // folder cannot hold one, and the run then keeps no copy.
    bool Open();
    bool IsOpen() const { return m_lock != nullptr; }
    const std::filesystem::path& Folder() const { return m_folder; }

    // Hands a copy of the site over to the writer: the two files are written there unless the
    // copy keeps nothing worth keeping (RecoveryWorthKeeping), when the copy is removed.
    void Write(std::unique_ptr<classSite> site, RecoveryState state);
    // Removes the copy, after any write handed over before.
    void Remove();
    // At a normal end: removes the copy and its folder, waits for that, and gives up the lock.
    void Close();
    // Until the work handed over so far is done.
    void WaitIdle();
    // The last write failed: the next copy should be made even if nothing changed.
    bool LastFailed() const { return m_failed; }

private:
    struct Job {
        std::unique_ptr<classSite> site; // none: remove the copy
        RecoveryState state;
    };
    void Run();
    void Do(Job& job);
    void Stop();

    std::filesystem::path m_root;
    std::filesystem::path m_folder;
    std::unique_ptr<QLockFile> m_lock;
    std::filesystem::path m_foundFolder;
    std::unique_ptr<QLockFile> m_foundLock;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::optional<Job> m_pending;
    bool m_busy = false;
    bool m_stop = false;
    std::atomic<bool> m_failed{false};
    std::thread m_thread;
};

} // namespace talvena
