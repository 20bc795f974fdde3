// What the upload needs of an FTP client: set the server and the account, start one command
// (its text), poll until it ends, read the server's last answer, cancel. The commands are
//   PWD                       connect and log in; the upload starts in the login folder
//   SEND "local" "name"       store the file given by SetSendSource (its model path is
//                             "local") under that name
//   MKDIR "name"              create a folder in the current remote folder
//   CD "name"                 enter it
//   CDUP                      return to the parent folder
#pragma once

#include "util/FolderTree.h"

#include <functional>
#include <string>
#include <string_view>

namespace talvena {

class TransferClient {
public:
    // The state numbers that StateChanged reports.
    enum State : int {
        icNone = 0,
        icConnecting = 3,
        icRequesting = 5,
        icError = 11,
        icResponseCompleted = 12,
    };

    // What an FTP connection may send in the clear. Nothing, unless the user agreed: TLS is
    // then required for the login and for every file.
    enum class ClearText {
        Nothing,
        Files,      // a server that refuses to protect the data connection
        Everything, // a server that offers no TLS: the login and the password too
    };

    virtual ~TransferClient() = default;

    // The FTP field's text: a bare host (FTP on port 21 with TLS, AUTH TLS),
    // "ftps://host[:port]" (implicit TLS) or "sftp://host[:port]" (SSH).
    virtual void SetURL(std::string_view url) = 0;
    virtual void SetUserName(std::string_view user) = 0;
    virtual void SetPassword(std::string_view password) = 0;

    // Starts one command and returns at once; false when it cannot be started (the reason is
    // in ResponseInfo).
    virtual bool Execute(std::string_view operation) = 0;
    // Moves the running command on; true while it has not ended.
    virtual bool StillExecuting() = 0;
    // Whether the last command that ended failed (refused by the server, broken connection,
    // time-out, cancelled).
    virtual bool LastCommandFailed() const = 0;
    // The server's last answer, or why the last command failed.
    virtual std::string ResponseInfo() const = 0;
    // Stops whatever is running; the connection is closed.
    virtual void Cancel() = 0;

    // The file that the next SEND stores: opened by the caller, read by the client to its end.
    virtual void SetSendSource(TreeFile file) = 0;
    // What the next connections may send in the clear (from the next PWD on).
    virtual void AllowClearText(ClearText what) = 0;
    // After a PWD that failed because the server would not protect it: what it would have had
    // to go in the clear; Nothing after any other outcome.
    virtual ClearText ClearTextNeeded() const = 0;

    // Raised as the state changes while a command runs.
    std::function<void(int state)> StateChanged;
};

} // namespace talvena
