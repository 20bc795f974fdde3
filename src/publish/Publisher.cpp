#include "publish/Publisher.h"

#include "publish/Providers.h"
#include "util/HostFileSystem.h"
#include "util/Interaction.h"

#include <algorithm>
#include <vector>

namespace talvena {
namespace {

constexpr char kCompleted[] = "Esportazione dei file completata con successo!";

bool Unsendable(std::string_view name) {
    return name.find_first_of("\r\n\"") != std::string_view::npos;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

} // namespace

Publisher::Publisher(TransferClient& inetFTP, UploadDisplay& display)
    : m_inet(inetFTP), m_display(display) {
    m_inet.StateChanged = [this](int state) {
        if (state == TransferClient::icError) m_display.TransferError();
    };
}

Publisher::~Publisher() {
    m_inet.StateChanged = nullptr;
}

std::string FirstUnsendableName(std::string_view folder) {
    std::vector<HostFileSystem::Entry> entries;
    HostFileSystem::Instance().ListEntries(folder, entries);
    for (const auto& e : entries) {
        const std::string path = std::string(folder) + "\\" + e.name;
        if (Unsendable(e.name)) return path;
        if (e.isFolder) {
            std::string inner = FirstUnsendableName(path);
            if (!inner.empty()) return inner;
        }
    }
    return {};
}

void Publisher::CountFiles(std::string_view folder, int& count) {
    std::vector<HostFileSystem::Entry> entries;
    HostFileSystem::Instance().ListEntries(folder, entries);
    std::vector<std::string> folders;
    for (const auto& e : entries) {
        if (e.isFolder)
            folders.push_back(e.name);
        else
            ++count;
    }
    for (const std::string& name : folders)
        CountFiles(std::string(folder) + "\\" + name, count);
}

PublishOutcome Publisher::PublishSite(const PublishFields& fields, std::string_view exportDir) {
    if (m_busy) return PublishOutcome::Busy;
    m_busy = true;
    struct Release {
        bool& busy;
        ~Release() { busy = false; }
    } release{m_busy};
    m_cancelled = false;
    m_sent = 0;

    m_inet.SetURL(fields.txtFTP);
    m_inet.SetUserName(fields.txtLogin);
    m_inet.SetPassword(fields.txtPassword);

    m_display.ShowProgress();
    UI().DoEvents();

    int count = 0;
    CountFiles(exportDir, count);
    m_max = count;
    m_display.SetProgressMax(count);
    m_display.SetProgressValue(0);

    // Refused before anything is sent, so that no half of the site reaches the server.
    const std::string unsendable = FirstUnsendableName(exportDir);
    if (!unsendable.empty()) {
        UI().MsgBox(unsendable +
                        "\r\rQuesto nome contiene un ritorno a capo o le virgolette e non può "
                        "essere inviato al server. Rinominare il file o la cartella e "
                        "ritentare.",
                    vbExclamation);
        return PublishOutcome::Failed;
    }

    if (!WaitTransfer("PWD")) return PublishOutcome::Failed;
    if (!UploadFolder(exportDir)) return PublishOutcome::Failed;
    UI().Beep();

    if (ProviderOffersBrowser(fields.providerPosition)) {
        const int answer = UI().MsgBox(std::string(kCompleted) +
                                           "\r\rVuoi navigare all'interno del tuo nuovo sito "
                                           "Internet ?",
                                       vbOKCancel + vbQuestion);
        if (answer == vbOK && !m_display.OpenSite(fields.txtURL))
            UI().MsgBox("Impossibile avviare il browser Internet per visualizzare il sito.",
                        vbExclamation);
    } else {
        UI().MsgBox(std::string(kCompleted) +
                        "\r\rOra puoi navigare all'interno del tuo nuovo sito Internet.",
                    vbInformation);
    }
    return PublishOutcome::Done;
}

bool Publisher::UploadFolder(std::string_view folder) {
    auto& hfs = HostFileSystem::Instance();
    std::vector<HostFileSystem::Entry> entries;
    if (!hfs.ListEntries(folder, entries) && hfs.IsFolder(folder)) {
        UI().MsgBox(std::string(folder) +
                        "\r\rImpossibile leggere il contenuto della cartella: l'operazione "
                        "verrà interrotta.",
                    vbExclamation);
        return false;
    }
    std::vector<std::string> folders;
    for (const auto& e : entries) {
        if (e.isFolder) {
            folders.push_back(e.name);
            continue;
        }
        if (!WaitTransfer("SEND " + Quoted(std::string(folder) + "\\" + e.name) + " " +
                          Quoted(e.name)))
            return false;
        ++m_sent;
        // A file that appeared after the count keeps the bar full rather than past its end.
        m_display.SetProgressValue(std::min(m_sent, m_max));
    }
    for (const std::string& name : folders) {
        if (!WaitTransfer("MKDIR " + Quoted(name))) return false;
        if (!WaitTransfer("CD " + Quoted(name))) return false;
        if (!UploadFolder(std::string(folder) + "\\" + name)) return false;
        if (!WaitTransfer("CDUP")) return false;
    }
    UI().Beep();
    return true;
}

bool Publisher::WaitTransfer(std::string_view command) {
    m_display.SetLabel(command);
    bool ok = !m_cancelled && m_inet.Execute(command);
    if (ok) {
        do {
            UI().DoEvents();
        } while (m_inet.StillExecuting());
        ok = !m_inet.LastCommandFailed();
    }
    const std::string answer = m_inet.ResponseInfo();
    m_display.SetLabel(answer);
    if (ok) return true;
    if (m_cancelled) return false;
    UI().MsgBox("Errore nella trasmissione.\r\r" + answer +
                    "\r\rL'operazione verrà interrotta: ritentare in un secondo tempo.",
                vbExclamation);
    return false;
}

void Publisher::Cancel() {
    m_cancelled = true;
    m_inet.Cancel();
}

} // namespace talvena
