// The upload of a generated site: PublishSite lists the export folder once into a plan (the
// counts, the pre-check and the transfers all work from it), refuses before the first command
// what it cannot send, proves the connection with "PWD", walks the plan sending each file and
// recreating each sub-folder, and ends with the completion message. Every command goes through
// WaitTransfer, which shows the command and the server's answer, keeps the window alive while
// it waits and reports a failure once. One upload runs at a time.
//
// Two questions guard a risk and default to No: whether to go on without the entries that are
// not regular files (links, FIFOs, devices, sockets: never sent), and whether to go on in the
// clear with a server that refuses TLS for the login or for the files. A caller without a
// person to ask (the command-line tool) answers them ahead from its options.
#pragma once

#include "publish/TransferClient.h"
#include "publish/UploadDisplay.h"
#include "publish/UploadPlan.h"

#include <optional>
#include <string>
#include <string_view>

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
    Done,   // every file sent, the completion message shown
    Failed, // stopped (and said why), or cancelled
    Busy,   // another upload is still running: nothing was done
};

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

    // Sends the files of a folder of the plan (-1 for the export folder), then each
    // sub-folder; false once a command has failed.
    bool UploadFolder(int folder);
    // Runs one command to its end; false (after telling the user) when it failed.
    bool WaitTransfer(std::string_view command);

    // Stops a running upload without a message (the program is closing).
    void Cancel();
    bool Busy() const { return m_busy; }
    // Files sent by the last upload.
    int FilesSent() const { return m_sent; }

private:
    // The checks of the plan before the first command; false after telling the user.
    bool CheckPlan();
    // "PWD", and the question when the server refuses TLS; false after telling the user.
    bool Connect();
    // A question that guards a risk, or its answer given ahead; true to go on.
    bool AskRisk(const std::string& risk, const std::string& question, std::optional<bool> ahead,
                 RiskRefused refusal);

    TransferClient& m_inet;
    UploadDisplay& m_display;
    UploadPlan m_plan;
    std::string m_host;
    RiskAnswers m_answers;
    RiskRefused m_refused = RiskRefused::None;
    bool m_busy = false;
    bool m_cancelled = false;
    int m_sent = 0;
    int m_max = 0;
};

} // namespace talvena
