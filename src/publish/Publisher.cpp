/*
 * Publishes an exported site over FTP, sending only what the server's publication record does not
 * already vouch for. PublishSite resets all per-upload state, then calls CheckPlan, Connect and
 * Compare in order. Compare reads the old record, fills m_toSend and m_pending and queues folder
 * creation on the first lane. RunLanes then drives one or two connections ("lanes"), each with a
 * queue of steps and at most one running command, polled through DoEvents. Assign hands out files,
 * StartStep and EndStep run commands and update m_record from what the server confirmed, and
 * QueueRecord saves m_record periodically and at the end.
 */
#include "publish/Publisher.h"

#include "publish/Fingerprint.h"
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

// No escaping is done; the quotes simply wrap the text as it stands.
std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

} // namespace

std::string UploadSummary(int sent, int upToDate) {
    // For example, sent 1 and upToDate 3 give "1 file inviato, 3 già aggiornati sul server.".
    return std::to_string(sent) + (sent == 1 ? " file inviato, " : " file inviati, ") +
           std::to_string(upToDate) +
           (upToDate == 1 ? " già aggiornato sul server." : " già aggiornati sul server.");
}

Publisher::Publisher(TransferClient& inetFTP, UploadDisplay& display)
    : m_inet(inetFTP), m_display(display) {
    // Every error state of the main connection is reported to the display; second connections get
    // the same handler once their login succeeds.
    m_inet.StateChanged = [this](int state) {
        if (state == TransferClient::icError) m_display.TransferError();
    };
}

Publisher::~Publisher() {
    // The handler captures this, so it is removed before the Publisher goes away.
    m_inet.StateChanged = nullptr;
}

PublishOutcome Publisher::PublishSite(const PublishFields& fields, std::string_view exportDir) {
    // DoEvents runs during the upload, so a second call may arrive while one is running; it is
    // refused instead of overlapping.
    if (m_busy) return PublishOutcome::Busy;
    m_busy = true;
    // The connections end with the upload: a server that takes one login at a time would
    // refuse the next upload's while an old one lingers.
    struct Release {
        Publisher& p;
        // Runs on every return below: it drops the second connection, closes the first and frees
        // the Publisher for the next upload.
        ~Release() {
            p.m_lanes.clear();
            p.m_inet.Close();
            p.m_busy = false;
        }
    } release{*this};
    m_cancelled = false;
    m_sent = m_upToDate = 0;
    m_refused = RiskRefused::None;
    m_lanes.clear();
    m_toSend.clear();
    m_nextSend = 0;
    m_prepared = m_stopping = false;
    m_failure.clear();
    m_record = PublishRecord();
    m_onServer.reset();
    m_savingNow = m_recordRefused = false;

    m_inet.SetURL(fields.txtFTP);
    m_inet.SetUserName(fields.txtLogin);
    m_inet.SetPassword(fields.txtPassword);
    std::string why;
    const auto address = RemoteAddress::Parse(fields.txtFTP, why);
    // When the address cannot be parsed, the raw FTP text serves as host, and port 0 goes into the
    // site key.
    m_host = address ? address->host : fields.txtFTP;
    m_siteKey =
        PublishRecord::SiteKey(exportDir, m_host, address ? address->port : 0, fields.txtLogin);

    m_display.ShowProgress();
    // Lets the progress display appear before the export folder is read.
    UI().DoEvents();

    m_plan = UploadPlan::Read(exportDir);
    m_max = m_plan.FileCount();
    m_display.SetProgressMax(m_max);
    m_display.SetProgressValue(0);

    if (!CheckPlan()) return PublishOutcome::Failed;
    if (!Connect()) return PublishOutcome::Failed;
    // The first lane wraps m_inet, already logged in by Connect; Compare queues its folder steps
    // on this lane.
    m_lanes.emplace_back().client = &m_inet;
    if (!Compare()) return PublishOutcome::Failed;
    m_display.SetProgressValue(m_upToDate);
    // A second lane is opened only when it could share at least two files; its first step logs it
    // in, and a refusal only disables that lane.
    if (m_toSend.size() >= 2) {
        // A second transfer at once, when the server takes a second login.
        Lane& second = m_lanes.emplace_back();
        second.owned = m_inet.NewConnection();
        second.client = second.owned.get();
        second.steps.push_back({Step::Purpose::Connect, "PWD"});
    }
    m_lastSave = std::chrono::steady_clock::now();

    bool done = RunLanes();
    if (done) {
        // The record at the end, through the first connection that still works.
        for (Lane& lane : m_lanes)
            if (lane.usable) {
                // QueueRecord returns false when the server already holds this exact record, and
                // done then stays true.
                if (QueueRecord(lane)) done = RunLanes();
                break;
            }
    }
    if (!done) {
        if (m_cancelled) return PublishOutcome::Failed;
        // The failure label is kept aside and shown after the record save, whose own step labels
        // would otherwise replace it.
        const std::string label = m_failureLabel;
        SaveRecordAfterFailure();
        m_display.SetLabel(label);
        UI().MsgBox(m_failure, vbExclamation);
        return PublishOutcome::Failed;
    }
    std::string summary = UploadSummary(m_sent, m_upToDate);
    if (m_recordRefused)
        summary += " Il registro della pubblicazione non si è potuto aggiornare sul server: la "
                   "prossima volta alcuni file potrebbero essere inviati di nuovo.";
    m_display.SetLabel(summary);
    UI().Beep();

    // Only providers 0 to 2 offer to open the site in the browser.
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
        // An unreadable folder stops everything before any question is asked.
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
        // Unsendable names cannot be sent at all, so this check ends the upload without offering
        // to continue.
        UI().MsgBox("Questi nomi di file o cartelle non possono essere inviati al server, "
                    "perché contengono un ritorno a capo, le virgolette, una barra, una barra "
                    "rovesciata o un altro carattere di controllo:\r" +
                        list(unsendable, false) +
                        "\r\rRinominarli e ritentare: non è stato inviato nulla.",
                    vbExclamation);
        return false;
    }
    const std::vector<int> leftOut = m_plan.LeftOut();
    // Entries left out can be accepted, by a preset answer or by the user, since the rest of the
    // site is still sendable.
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
    // Each attempt starts by allowing no clear text, so every downgrade needs the consent asked
    // below.
    m_inet.AllowClearText(TransferClient::ClearText::Nothing);
    for (;;) {
        // A successful PWD means the login went through with the clear text allowed so far.
        if (WaitTransfer("PWD")) return true;
        const auto needed = m_inet.ClearTextNeeded();
        // Nothing means the failure was not a TLS refusal; WaitTransfer has already reported it.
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
        // The client's own report of the level it needs is allowed, then the login is tried again.
        m_inet.AllowClearText(needed);
    }
}

bool Publisher::AskRisk(const std::string& risk, const std::string& question,
                        std::optional<bool> ahead, RiskRefused refusal) {
    // A preset answer replaces the question: true warns and goes on, false reports the refusal and
    // stops.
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
    // The default button is No, so a hurried Enter refuses the risk.
    if (UI().MsgBox(risk + "\r\r" + question, vbYesNo + vbQuestion + vbDefaultButton2) == vbYes)
        return true;
    m_refused = refusal;
    return false;
}

bool Publisher::Compare() {
    const std::string recordName = Quoted(PublishRecord::kName);
    // A failed GET aborts the upload; a record that is simply absent is told apart through
    // ReceivedFound.
    if (!WaitTransfer("GET " + recordName)) return false;
    PublishRecord::Reading reading = PublishRecord::Reading::Damaged;
    std::optional<PublishRecord> old;
    if (m_inet.ReceivedFound()) old = PublishRecord::Parse(m_inet.Received(), m_siteKey, reading);
    const bool ours = old && reading == PublishRecord::Reading::Ours;
    // Only this site's record is remembered as the server's copy; QueueRecord compares against it
    // to skip rewriting an identical text.
    if (ours) m_onServer = m_inet.Received();
    // With m_sendAll the record is still read (so m_onServer is set), but nothing in it is
    // trusted.
    const bool trusted = ours && !m_sendAll;
    if (m_sendAll)
        m_display.SetLabel("Vengono inviati tutti i file, come richiesto.");
    else if (!m_inet.ReceivedFound())
        m_display.SetLabel("Sul server non c'è il registro della pubblicazione: vengono inviati "
                           "tutti i file.");
    else if (!old)
        m_display.SetLabel("Il registro della pubblicazione sul server non si può leggere: "
                           "vengono inviati tutti i file.");
    else if (!ours)
        m_display.SetLabel("Il registro della pubblicazione sul server è di un altro sito: "
                           "vengono inviati tutti i file.");

    // Every file in the order the upload sends them (a folder's files, then its folders), and
    // the folders that the server lacks, parents first.
    std::vector<int> folders, visited;
    // An explicit stack starting at the root (-1); below is pushed reversed so that the first
    // child folder is popped next, giving depth-first order in listing order.
    std::vector<int> walk{-1};
    // m_pending is indexed by folder index + 1, so slot 0 counts the root.
    m_pending.assign(m_plan.Tree().entries.size() + 1, 0);
    while (!walk.empty()) {
        const int folder = walk.back();
        walk.pop_back();
        visited.push_back(folder);
        std::vector<int> below;
        for (const int index : m_plan.Children(folder)) {
            const TreeEntry& e = m_plan.Entry(index);
            const std::string path = m_plan.RemotePath(index);
            if (e.kind == EntryKind::Folder) {
                below.push_back(index);
                if (trusted && old->HasFolder(path))
                    m_record.AddFolder(path);
                else
                    folders.push_back(index);
                continue;
            }
            if (e.kind != EntryKind::File) continue; // left out, as the user agreed
            const PublishRecord::File* known = trusted ? old->FindFile(path) : nullptr;
            // The digest is computed only when the size already matches, so a changed size sends
            // the file without reading it first.
            if (known && known->size == e.size) {
                std::string why;
                const auto digest = m_plan.Digest(index, why);
                if (!digest) {
                    UI().MsgBox(why + "\r\rL'operazione verrà interrotta.", vbExclamation);
                    return false;
                }
                if (*digest == known->sha256) {
                    m_record.SetFile(path, *known);
                    ++m_upToDate;
                    continue;
                }
            }
            m_toSend.push_back(index);
            // Each file to send counts in every folder up to the root: for a file in folder 4
            // under folder 1, slots 5, 2 and 0 grow by one, then -1 ends the loop.
            for (int f = e.parent;; f = m_plan.Entry(f).parent) {
                ++m_pending[std::size_t(f + 1)];
                if (f < 0) break;
            }
        }
        walk.insert(walk.end(), below.rbegin(), below.rend());
    }

    // A folder with nothing to send is complete at once: its beep, the deepest first.
    for (auto it = visited.rbegin(); it != visited.rend(); ++it)
        if (m_pending[std::size_t(*it + 1)] == 0) UI().Beep();

    Lane& first = m_lanes.front();
    // A record that vouches for a file about to change goes first: no reader may trust it
    // while the file is half sent. Whoever it belongs to.
    if (old && std::any_of(m_toSend.begin(), m_toSend.end(), [&](int index) {
            return old->FindFile(m_plan.RemotePath(index)) != nullptr;
        }))
        first.steps.push_back({Step::Purpose::DeleteRecord, "DELETE " + recordName});
    // folders is in pre-order, so each parent is made before its children; MoveTo first walks the
    // lane to the parent.
    for (const int folder : folders) {
        MoveTo(first, m_plan.Entry(folder).parent);
        first.steps.push_back(
            {Step::Purpose::Mkdir, "MKDIR " + Quoted(m_plan.Entry(folder).name), folder});
    }
    return true;
}

bool Publisher::RunLanes() {
    for (;;) {
        bool running = false;
        for (Lane& lane : m_lanes) {
            // A lane is given work only when idle; Assign may give it nothing, and when no lane is
            // running the loop ends.
            if (lane.usable && !lane.running && lane.steps.empty() && !m_stopping && !m_cancelled)
                Assign(lane);
            // StartStep may end the step at once (EndStep) when the command cannot start, so
            // running is read only afterwards.
            if (lane.usable && !lane.running && !lane.steps.empty()) StartStep(lane);
            running = running || lane.running;
        }
        if (!running) break;
        UI().DoEvents();
        // Each running command that has finished is handled in the same pass, which lets the next
        // pass give its lane more work.
        for (Lane& lane : m_lanes)
            if (lane.running && !lane.client->StillExecuting()) EndStep(lane);
    }
    // Success needs both no recorded failure and no cancel.
    return m_failure.empty() && !m_cancelled;
}

void Publisher::Assign(Lane& lane) {
    // The other connections wait until the first one has made the folders.
    if (!m_prepared) {
        // The first lane reaches Assign only after its folder steps are done (Assign needs an
        // empty queue), so once it does, the folders exist and every lane may send.
        if (&lane != &m_lanes.front()) return;
        m_prepared = true;
    }
    // At most one save is in flight; after m_saveEvery has passed, a save takes this lane's turn
    // instead of a file.
    if (!m_savingNow && !m_recordRefused &&
        std::chrono::steady_clock::now() - m_lastSave >= m_saveEvery && QueueRecord(lane))
        return;
    if (m_nextSend >= m_toSend.size()) return;
    const int index = m_toSend[m_nextSend++];
    MoveTo(lane, m_plan.Entry(index).parent);
    lane.steps.push_back(
        {Step::Purpose::Send,
         "SEND " + Quoted(m_plan.ModelPath(index)) + " " + Quoted(m_plan.Entry(index).name),
         index});
}

// lane.folder is where the lane will stand after its queued steps; lane.at is where confirmed
// moves have put it.
void Publisher::MoveTo(Lane& lane, int folder) {
    // With nothing in hand (steps dropped after a failure included) it stands where it is.
    if (lane.steps.empty() && !lane.running) lane.folder = lane.at;
    std::vector<int> path;
    for (int f = folder; f >= 0; f = m_plan.Entry(f).parent)
        path.insert(path.begin(), f);
    // Shared prefix of the planned and target paths: from [2,5] to folder 7 under 2 (path [2,7])
    // the prefix is 1, giving one CDUP then CD into 7.
    std::size_t common = 0;
    while (common < lane.folder.size() && common < path.size() &&
           lane.folder[common] == path[common])
        ++common;
    for (; lane.folder.size() > common; lane.folder.pop_back())
        lane.steps.push_back({Step::Purpose::Move, "CDUP"});
    for (std::size_t i = common; i < path.size(); ++i) {
        lane.steps.push_back(
            {Step::Purpose::Move, "CD " + Quoted(m_plan.Entry(path[i]).name), path[i]});
        lane.folder.push_back(path[i]);
    }
}

bool Publisher::QueueRecord(Lane& lane) {
    std::string text = m_record.Text(m_siteKey);
    // Nothing to save when the server already holds this exact text, or when it holds no record of
    // ours and this one is empty.
    if ((m_onServer && *m_onServer == text) || (!m_onServer && m_record.Empty())) return false;
    m_saving = std::move(text);
    m_savingNow = true;
    m_lastSave = std::chrono::steady_clock::now();
    MoveTo(lane, -1);
    // The record goes up under the new name and is renamed over the old one, so the old record
    // stays in place until the new one is fully stored.
    lane.steps.push_back({Step::Purpose::PutRecord, "PUT " + Quoted(PublishRecord::kNewName)});
    lane.steps.push_back({Step::Purpose::RenameRecord, "RENAME " + Quoted(PublishRecord::kNewName) +
                                                           " " + Quoted(PublishRecord::kName)});
    return true;
}

void Publisher::LaneLabel(const Lane& lane, std::string_view text) {
    // While only one connection is usable, messages go to the single label; otherwise each lane
    // has its own, numbered 1 and 2.
    if (m_lanes.size() < 2 || !m_lanes[1].usable) return m_display.SetLabel(text);
    m_display.SetConnectionLabel(&lane == &m_lanes.front() ? 1 : 2, text);
}

void Publisher::StartStep(Lane& lane) {
    Step step = std::move(lane.steps.front());
    lane.steps.pop_front();
    if (step.purpose == Step::Purpose::Send) {
        std::string why;
        auto file = m_plan.Open(step.index, why);
        if (!file) {
            // The step is already off the queue and never becomes running, so Fail is the only
            // trace of it.
            Fail(why + "\r\rL'operazione verrà interrotta.", "");
            return;
        }
        lane.client->SetSendSource(std::move(*file));
    }
    // The record's bytes come from m_saving, which stays unchanged until the rename confirms it.
    if (step.purpose == Step::Purpose::PutRecord) lane.client->SetSendBytes(m_saving);
    LaneLabel(lane, VisibleText(step.command));
    lane.running = std::move(step);
    // A cancel or a command that cannot start is handled as a finished command, so EndStep reports
    // it the usual way.
    if (m_cancelled || !lane.client->Execute(lane.running->command)) EndStep(lane);
}

void Publisher::EndStep(Lane& lane) {
    const Step step = std::move(*lane.running);
    lane.running.reset();
    const bool ok = !m_cancelled && !lane.client->LastCommandFailed();
    const std::string answer = lane.client->ResponseInfo();
    LaneLabel(lane, answer);
    using Purpose = Step::Purpose;
    // Only the second lane queues a Connect step; a failed login leaves the upload running on the
    // first lane alone.
    if (step.purpose == Purpose::Connect) {
        if (ok) {
            lane.client->StateChanged = m_inet.StateChanged;
        } else {
            lane.usable = false;
            lane.steps.clear();
            if (!m_cancelled)
                m_display.SetLabel("Il server non accetta un secondo collegamento: l'invio "
                                   "prosegue con uno solo.");
        }
        return;
    }
    if (!ok) {
        // Record failures are not fatal: the remaining queued steps (the RENAME after a failed
        // PUT) are dropped, and no more saves are tried until a later rename succeeds.
        if (step.purpose == Purpose::PutRecord || step.purpose == Purpose::RenameRecord) {
            // The files are where they belong; without the record the next upload sends more.
            m_recordRefused = true;
            m_savingNow = false;
            lane.steps.clear();
            return;
        }
        // Marks the lane so that SaveRecordAfterFailure prefers another.
        lane.failed = true;
        Fail("Errore nella trasmissione.\r\r" + answer +
                 "\r\rL'operazione verrà interrotta: ritentare in un secondo tempo.",
             answer);
        return;
    }
    switch (step.purpose) {
    case Purpose::Move:
        // A CD step carries its folder index and is pushed onto the confirmed position; any other
        // move goes up one level.
        if (step.index >= 0)
            lane.at.push_back(step.index);
        else
            lane.at.pop_back();
        break;
    case Purpose::Mkdir:
        m_record.AddFolder(m_plan.RemotePath(step.index));
        break;
    case Purpose::Send: {
        const std::string path = m_plan.RemotePath(step.index);
        const auto stored = lane.client->LastStored();
        // Only what the server confirmed holding goes into the record.
        if (stored && stored->confirmed)
            m_record.SetFile(path, {stored->size, HexDigest(stored->sha256)});
        else
            m_record.RemoveFile(path);
        ++m_sent;
        // Capped at m_max so the bar never passes its maximum.
        m_display.SetProgressValue(std::min(m_upToDate + m_sent, m_max));
        FileDone(step.index);
        break;
    }
    case Purpose::DeleteRecord:
        m_onServer.reset();
        break;
    case Purpose::RenameRecord:
        // The server now holds exactly m_saving, so an equal record later is not sent again.
        m_onServer = m_saving;
        m_savingNow = false;
        m_recordRefused = false; // a save refused before is made good
        break;
    default:
        break;
    }
}

void Publisher::Fail(const std::string& message, const std::string& label) {
    // Only the first failure's message is kept; later ones, and any after a cancel, only stop the
    // lanes.
    if (m_failure.empty() && !m_cancelled) {
        m_failure = message;
        m_failureLabel = label;
    }
    // m_stopping keeps Assign from handing out more files; commands already running still finish
    // through EndStep.
    m_stopping = true;
    // What is running ends; nothing more is started.
    for (Lane& lane : m_lanes)
        lane.steps.clear();
}

void Publisher::FileDone(int index) {
    // Each folder whose files are all sent gets a beep, the deepest first.
    for (int f = m_plan.Entry(index).parent;; f = m_plan.Entry(f).parent) {
        // Counts from Compare drop along the same chain; the root, reached last, beeps when every
        // file has gone.
        if (--m_pending[std::size_t(f + 1)] == 0) UI().Beep();
        if (f < 0) break;
    }
}

void Publisher::SaveRecordAfterFailure() {
    // A refused save is not retried; the record on the server stays as it was.
    if (m_recordRefused) return;
    // A connection whose last command went through first; the one that failed only when it
    // is the one there is (libcurl connects it again when the server dropped it; a server that
    // stopped answering has none left).
    std::vector<Lane*> order;
    for (Lane& lane : m_lanes)
        if (lane.usable && !lane.failed) order.push_back(&lane);
    if (order.empty() && !m_lanes.empty() && m_lanes.front().usable)
        order.push_back(&m_lanes.front());
    // m_stopping is already set, so RunLanes runs only the record steps queued here; its result is
    // not needed, since the failure is already decided.
    if (order.empty() || !QueueRecord(*order.front())) return;
    RunLanes();
}

// Runs one command on the first connection and waits for it, for the steps before the lanes start.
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

// Both connections are cancelled; RunLanes then sees their commands end and stops at its next
// pass.
void Publisher::Cancel() {
    m_cancelled = true;
    m_inet.Cancel();
    for (Lane& lane : m_lanes)
        if (lane.owned) lane.owned->Cancel();
}

} // namespace talvena
