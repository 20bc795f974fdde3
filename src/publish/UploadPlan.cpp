/*
 * Builds an upload's plan from the export folder: Read maps the model path to a host path, reads
 * the folder tree once and files each entry under its parent so Children can list a folder's
 * entries in tree order. The counts and the lists of unsendable, left-out and unreadable entries
 * are all read from that one tree. Open later reopens a listed file through the tree and, when
 * refused, fills an Italian message naming the file and the cause.
 */
#include "publish/UploadPlan.h"

#include "publish/RemoteAddress.h"
#include "util/HostFileSystem.h"
#include "util/Strings.h"

namespace talvena {
namespace {

// Shared by Unsendable and LeftOut, so the two lists split the tree's entries on the same test.
bool Sent(EntryKind kind) {
    return kind == EntryKind::File || kind == EntryKind::Folder;
}

} // namespace

UploadPlan UploadPlan::Read(std::string_view exportDir) {
    UploadPlan plan;
    plan.m_root = std::string(exportDir);
    plan.m_host = HostFileSystem::Instance().ToHost(exportDir);
    // Without a host path no tree is read, and Open then refuses every file.
    if (plan.m_host) plan.m_tree = ReadFolderTree(*plan.m_host);
    // One slot more than there are entries: parent -1 (the export folder) lands in slot 0, and
    // entry i's children in slot i + 1. E.g. entries with parents -1 and 0 give {{0}, {1}, {}}.
    plan.m_children.resize(plan.m_tree.entries.size() + 1);
    for (int i = 0; i < int(plan.m_tree.entries.size()); ++i) {
        const TreeEntry& e = plan.m_tree.entries[std::size_t(i)];
        plan.m_children[std::size_t(e.parent + 1)].push_back(i);
        if (e.kind == EntryKind::File) ++plan.m_files;
    }
    return plan;
}

std::string UploadPlan::ModelPath(int index) const {
    return m_root + "\\" + m_tree.PathOf(index, '\\');
}

const std::vector<int>& UploadPlan::Children(int folder) const {
    return m_children[std::size_t(folder + 1)];
}

std::vector<int> UploadPlan::Unsendable() const {
    std::vector<int> found;
    for (int i = 0; i < int(m_tree.entries.size()); ++i)
        if (Sent(Entry(i).kind) && !SendableName(Entry(i).name)) found.push_back(i);
    return found;
}

std::vector<int> UploadPlan::LeftOut() const {
    std::vector<int> found;
    for (int i = 0; i < int(m_tree.entries.size()); ++i)
        if (!Sent(Entry(i).kind)) found.push_back(i);
    return found;
}

std::optional<std::string> UploadPlan::Unreadable() const {
    if (!m_tree.unreadable) return std::nullopt;
    // An empty relative path means the export folder itself failed; it is reported as the root
    // with no separator added.
    return m_tree.unreadable->empty() ? m_root : m_root + "\\" + *m_tree.unreadable;
}

std::optional<TreeFile> UploadPlan::Open(int index, std::string& why) const {
    // Preset to Changed: with no host path, Open is never called and the message falls to the
    // changed-file text.
    TreeFile::Refusal refusal = TreeFile::Refusal::Changed;
    FileError error;
    std::optional<TreeFile> file;
    if (m_host) file = TreeFile::Open(*m_host, m_tree, index, refusal, error);
    if (file) return file;
    // The path comes first, then two CRs set the reason apart from it.
    why = VisibleText(ModelPath(index), false) + "\r\r";
    if (refusal == TreeFile::Refusal::Failed)
        why += "Impossibile aprire il file. Errore " + std::to_string(error.Number) + " (" +
               error.Description + ").";
    else
        why += "Il file non è più quello trovato all'inizio dell'invio: è stato tolto, "
               "sostituito o messo al posto di un collegamento, o è cambiata una delle sue "
               "cartelle. Per sicurezza non viene inviato.";
    return std::nullopt;
}

std::string LeftOutKind(EntryKind kind) {
    switch (kind) {
    case EntryKind::Link:
        return "collegamento";
    case EntryKind::Fifo:
        return "file speciale (FIFO)";
    case EntryKind::Device:
        return "dispositivo";
    case EntryKind::Socket:
        return "file speciale (socket)";
    default:
        return "file speciale";
    }
}

} // namespace talvena
