// The upload of a generated site: PublishSite counts the site's files, proves the connection
// with "PWD", walks the export folder sending each file and recreating each sub-folder, and
// ends with the completion message. Every command goes through WaitTransfer, which shows the
// command and the server's answer, keeps the window alive while it waits and reports a
// failure once. One upload runs at a time.
#pragma once

#include "publish/TransferClient.h"
#include "publish/UploadDisplay.h"

#include <string>
#include <string_view>

namespace talvena {

// The texts of the upload panel that the upload reads.
struct PublishFields {
    std::string txtFTP, txtLogin, txtPassword;
    std::string txtURL;       // the site address, opened on request at the end
    int providerPosition = 0; // the position in the provider list
};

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

    // Adds to count every file of the folder and of its sub-folders (hidden ones left out).
    static void CountFiles(std::string_view folder, int& count);
    // Sends the folder's files, then each sub-folder; false once a command has failed.
    bool UploadFolder(std::string_view folder);
    // Runs one command to its end; false (after telling the user) when it failed.
    bool WaitTransfer(std::string_view command);

    // Stops a running upload without a message (the program is closing).
    void Cancel();
    bool Busy() const { return m_busy; }
    // Files sent by the last upload.
    int FilesSent() const { return m_sent; }

private:
    TransferClient& m_inet;
    UploadDisplay& m_display;
    bool m_busy = false;
    bool m_cancelled = false;
    int m_sent = 0;
    int m_max = 0;
};

// The first entry below the folder (a model path) whose name cannot be sent: one holding a
// carriage return or a line feed (a server would read the rest as a command of its own) or a
// double quote (it would end the quoted name of the command early); "" when there is none.
std::string FirstUnsendableName(std::string_view folder);

} // namespace talvena
