// The upload of a generated site: PublishSite lists the export folder once into a plan (the
// counts, the pre-check, the comparison with the record and the transfers all work from it),
// refuses before the first command what it cannot send, proves the connection with "PWD",
// reads the record of what the server holds (PublishRecord) and sends only the files that are
// new or changed, creating the folders that the server lacks, and ends with the number of files
// sent and of those already up to date, then the completion message. Every command shows
// itself and the server's answer, the window stays alive while the upload waits, and a failure
// is reported once. One upload runs at a time.
//
// Two transfers run at once when the server takes a second login (it is asked once there are
// two files to send); a server that refuses it gets the whole upload over one connection. The
// record is brought up to date as files arrive (every few seconds' worth, and at the end,
// after a failure too when a connection still works), written under a temporary name and
// renamed over the old one, so that an upload cut half-way sends only what is still missing the
// next time. A file the record vouches for is never overwritten while the record still says
// so: the record goes first. Nothing on the server is ever deleted but the record.
//
// Two questions guard a risk and default to No: whether to go on without the entries that are
// not regular files (links, FIFOs, devices, sockets: never sent), and whether to go on in the
// clear with a server that refuses TLS for the login or for the files. A caller without a
// person to ask (the command-line tool) answers them ahead from its options.
#pragma once

#include "publish/PublishRecord.h"
#include "publish/TransferClient.h"
#include "publish/UploadDisplay.h"
#include "publish/UploadPlan.h"

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvena {

// The texts of the upload panel that the upload reads.
struct PublishFields {
    std::string txtFTP, txtLogin, txtPassword;
    std::string txtURL;       // the site address, opened on request at the end
    int providerPosition = 0; // the position in the provider list
};

// Answers given ahead to the questions that guard a risk; a question without one is asked.
struct RiskAnswers {
    std::optional<bool> leaveOut;  // go on without the entries that are not regular files
    std::optional<bool> clearText; // go on in the clear with a server that refuses TLS
};

// Which question stopped the last upload, when one did.
enum class RiskRefused { None, LeaveOut, ClearText };

enum class PublishOutcome {
    Done,   // every file sent or already up to date, the completion message shown
    Failed, // stopped (and said why), or cancelled
    Busy,   // another upload is still running: nothing was done
};

// "3 file inviati, 79 già aggiornati sul server.": what an upload did, as the panel and the
// command-line tool say it at the end.
std::string UploadSummary(int sent, int upToDate);

class Publisher {
public:
    Publisher(TransferClient& inetFTP, UploadDisplay& display);
    ~Publisher();
    Publisher(const Publisher&) = delete;
    Publisher& operator=(const Publisher&) = delete;

    // Uploads the export folder (a model path) into the folder where the login lands.
    PublishOutcome PublishSite(const PublishFields& fields, std::string_view exportDir);

    void SetRiskAnswers(RiskAnswers answers) { m_answers = answers; }
    RiskRefused Refused() const { return m_refused; }
    // Sends every file, whatever the record says (the record is written anew all the same).
    void SetSendAll(bool all) { m_sendAll = all; }
    // How often at most the record is brought up to date while files arrive (every five
    // seconds unless set).
    void SetSaveEvery(std::chrono::milliseconds every) { m_saveEvery = every; }

    // Runs one command on the first connection to its end; false (after telling the user)
    // when it failed.
    bool WaitTransfer(std::string_view command);

    // Stops a running upload without a message (the program is closing).
    void Cancel();
    bool Busy() const { return m_busy; }
    // Files sent by the last upload, and files it found up to date on the server.
    int FilesSent() const { return m_sent; }
    int FilesUpToDate() const { return m_upToDate; }

private:
    // One command of a connection's work in hand, and what it is for.
    struct Step {
        enum class Purpose { Connect, Move, Mkdir, Send, DeleteRecord, PutRecord, RenameRecord };
        Purpose purpose = Purpose::Move;
        std::string command;
        int index = -1; // the plan entry a MKDIR makes or a SEND sends
    };
    struct Lane {
        TransferClient* client = nullptr;
        std::unique_ptr<TransferClient> owned; // a second connection
        // Plan folders down to where the client will stand after its steps, and stands now.
        std::vector<int> folder, at;
        std::deque<Step> steps;
        std::optional<Step> running;
        bool usable = true;
        bool failed = false; // its last command failed
    };

    // The checks of the plan before the first command; false after telling the user.
    bool CheckPlan();
    // "PWD", and the question when the server refuses TLS; false after telling the user.
    bool Connect();
    // A question that guards a risk, or its answer given ahead; true to go on.
    bool AskRisk(const std::string& risk, const std::string& question, std::optional<bool> ahead,
                 RiskRefused refusal);
    // Reads the record on the server and decides what to send; false after telling the user.
    bool Compare();
    // Runs the steps of the connections until none is left; false once one failed.
    bool RunLanes();
    // Gives an idle connection its next work: the record when it is due, else the next file.
    void Assign(Lane& lane);
    // A command or an answer of one connection, told apart while two run.
    void LaneLabel(const Lane& lane, std::string_view text);
    void StartStep(Lane& lane);
    void EndStep(Lane& lane);
    // Stops the upload: `message` is what the user is told at the end, `label` what the
    // progress label keeps.
    void Fail(const std::string& message, const std::string& label);
    // The moves that bring a connection to a plan folder (-1 for the export folder).
    void MoveTo(Lane& lane, int folder);
    // The steps that write the record, when it differs from the one on the server.
    bool QueueRecord(Lane& lane);
    // After a failure: the record written through a connection that may still work.
    void SaveRecordAfterFailure();
    void FileDone(int index);

    TransferClient& m_inet;
    UploadDisplay& m_display;
    UploadPlan m_plan;
    std::string m_host, m_siteKey;
    RiskAnswers m_answers;
    RiskRefused m_refused = RiskRefused::None;
    bool m_sendAll = false;
    bool m_busy = false;
    bool m_cancelled = false;
    int m_sent = 0, m_upToDate = 0, m_max = 0;

    std::vector<Lane> m_lanes;
    std::vector<int> m_toSend; // plan files, in the order they go
    std::size_t m_nextSend = 0;
    std::vector<int> m_pending; // files still to send below each folder ([0] the export folder)
    bool m_prepared = false;    // the record gone when it had to, the folders made
    bool m_stopping = false;    // a command failed: no new work
    std::string m_failure;      // what the user is told of it
    std::string m_failureLabel;
    PublishRecord m_record; // what the server holds of the plan, as far as this upload knows
    std::optional<std::string> m_onServer; // the text of our record on the server, if any
    std::string m_saving;                  // the text being written
    bool m_savingNow = false, m_recordRefused = false;
    std::chrono::steady_clock::time_point m_lastSave;
    std::chrono::milliseconds m_saveEvery{5000};
};

} // namespace talvena
