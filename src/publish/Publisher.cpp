#include "publish/Publisher.h"

#include "publish/Providers.h"
#include "publish/RemoteAddress.h"
#include "util/Interaction.h"
#include "util/Strings.h"

#include <algorithm>

namespace talvena {
namespace {

constexpr char kCompleted[] = "Esportazione dei file completata con successo!";
// A list in a message names this many entries at most, then says how many more there are.
constexpr std::size_t kListed = 12;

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

PublishOutcome Publisher::PublishSite(const PublishFields& fields, std::string_view exportDir) {
    if (m_busy) return PublishOutcome::Busy;
    m_busy = true;
    struct Release {
        bool& busy;
        ~Release() { busy = false; }
    } release{m_busy};
    m_cancelled = false;
    m_sent = 0;
    m_refused = RiskRefused::None;

    m_inet.SetURL(fields.txtFTP);
    m_inet.SetUserName(fields.txtLogin);
    m_inet.SetPassword(fields.txtPassword);
    std::string why;
    const auto address = RemoteAddress::Parse(fields.txtFTP, why);
    m_host = address ? address->host : fields.txtFTP;

    m_display.ShowProgress();
    UI().DoEvents();

    m_plan = UploadPlan::Read(exportDir);
    m_max = m_plan.FileCount();
    m_display.SetProgressMax(m_max);
    m_display.SetProgressValue(0);

    if (!CheckPlan()) return PublishOutcome::Failed;
    if (!Connect()) return PublishOutcome::Failed;
    if (!UploadFolder(-1)) return PublishOutcome::Failed;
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

bool Publisher::CheckPlan() {
    // Everything here is refused before anything is sent, so that no half of the site reaches
    // the server.
    if (const auto folder = m_plan.Unreadable()) {
        UI().MsgBox(VisibleText(*folder, false) +
                        "\r\rImpossibile leggere il contenuto della cartella: l'operazione "
                        "verrà interrotta.",
                    vbExclamation);
        return false;
    }
    const auto list = [this](const std::vector<int>& entries, bool withKind) {
        std::string text;
        for (std::size_t i = 0; i < entries.size() && i < kListed; ++i) {
            text += "\r" + VisibleText(m_plan.ModelPath(entries[i]), false);
            if (withKind) text += " (" + LeftOutKind(m_plan.Entry(entries[i]).kind) + ")";
        }
        if (entries.size() > kListed)
            text += "\r... e altri " + std::to_string(entries.size() - kListed) + ".";
        return text;
    };
    const std::vector<int> unsendable = m_plan.Unsendable();
    if (!unsendable.empty()) {
        UI().MsgBox("Questi nomi di file o cartelle non possono essere inviati al server, "
                    "perché contengono un ritorno a capo, le virgolette, una barra, una barra "
                    "rovesciata o un altro carattere di controllo:\r" +
                        list(unsendable, false) +
                        "\r\rRinominarli e ritentare: non è stato inviato nulla.",
                    vbExclamation);
        return false;
    }
    const std::vector<int> leftOut = m_plan.LeftOut();
    if (!leftOut.empty() &&
        !AskRisk("Nella cartella del sito ci sono elementi che non sono file normali: "
                 "collegamenti ad altri file o cartelle, o file speciali. Per sicurezza non "
                 "vengono mai pubblicati, quindi il sito pubblicato potrebbe essere "
                 "incompleto:\r" +
                     list(leftOut, true),
                 "Continuare senza questi elementi?", m_answers.leaveOut, RiskRefused::LeaveOut))
        return false;
    return true;
}

bool Publisher::Connect() {
    m_inet.AllowClearText(TransferClient::ClearText::Nothing);
    for (;;) {
        if (WaitTransfer("PWD")) return true;
        const auto needed = m_inet.ClearTextNeeded();
        if (needed == TransferClient::ClearText::Nothing || m_cancelled) return false;
        const bool everything = needed == TransferClient::ClearText::Everything;
        const std::string risk =
            everything
                ? "Il server " + m_host +
                      " non consente un collegamento cifrato (TLS). Continuando, il login, la "
                      "password e tutti i file del sito passeranno in chiaro: chiunque si trovi "
                      "lungo il percorso (per esempio sulla stessa rete senza fili) potrebbe "
                      "leggerli o modificarli. La password non è ancora stata inviata."
                : "Il server " + m_host +
                      " ha accettato il login cifrato, ma non consente di cifrare l'invio dei "
                      "file. Continuando, i file del sito passeranno in chiaro (la password "
                      "resta protetta): chiunque si trovi lungo il percorso potrebbe leggerli "
                      "o modificarli. Nessun file è ancora stato inviato.";
        if (!AskRisk(risk,
                     everything ? "Continuare senza cifratura?" : "Inviare i file senza cifratura?",
                     m_answers.clearText, RiskRefused::ClearText))
            return false;
        m_inet.AllowClearText(needed);
    }
}

bool Publisher::AskRisk(const std::string& risk, const std::string& question,
                        std::optional<bool> ahead, RiskRefused refusal) {
    if (ahead) {
        if (*ahead) {
            UI().MsgBox("Attenzione: " + risk + "\r\rSi prosegue, come richiesto.", vbExclamation);
            return true;
        }
        UI().MsgBox(risk + "\r\rL'operazione è stata annullata: non è stato inviato nulla.",
                    vbExclamation);
        m_refused = refusal;
        return false;
    }
    if (UI().MsgBox(risk + "\r\r" + question, vbYesNo + vbQuestion + vbDefaultButton2) == vbYes)
        return true;
    m_refused = refusal;
    return false;
}

bool Publisher::UploadFolder(int folder) {
    std::vector<int> folders;
    for (const int index : m_plan.Children(folder)) {
        const TreeEntry& e = m_plan.Entry(index);
        if (e.kind == EntryKind::Folder) {
            folders.push_back(index);
            continue;
        }
        if (e.kind != EntryKind::File) continue; // left out, as the user agreed
        std::string why;
        auto file = m_plan.Open(index, why);
        if (!file) {
            UI().MsgBox(why + "\r\rL'operazione verrà interrotta.", vbExclamation);
            return false;
        }
        m_inet.SetSendSource(std::move(*file));
        if (!WaitTransfer("SEND " + Quoted(m_plan.ModelPath(index)) + " " + Quoted(e.name)))
            return false;
        ++m_sent;
        m_display.SetProgressValue(std::min(m_sent, m_max));
    }
    for (const int index : folders) {
        const std::string& name = m_plan.Entry(index).name;
        if (!WaitTransfer("MKDIR " + Quoted(name))) return false;
        if (!WaitTransfer("CD " + Quoted(name))) return false;
        if (!UploadFolder(index)) return false;
        if (!WaitTransfer("CDUP")) return false;
    }
    UI().Beep();
    return true;
}

bool Publisher::WaitTransfer(std::string_view command) {
    m_display.SetLabel(VisibleText(command));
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
    // A refusal of TLS is the caller's to ask about, not a transfer error.
    if (m_cancelled || m_inet.ClearTextNeeded() != TransferClient::ClearText::Nothing) return false;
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
