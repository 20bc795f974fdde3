// What the upload shows while it runs: the progress controls of the upload panel (the label
// "Operazione in corso:", the label with the command and the server's answer, the progress
// bar), the browser on the published site, and the pointer and buttons after a transfer error.
// The wizard's panel implements it with its widgets; the command-line tool prints.
#pragma once

#include <string_view>

namespace talvena {

class UploadDisplay {
public:
    virtual ~UploadDisplay() = default;
    // Shows lblUpload, lblInet and pgsUpload.
    virtual void ShowProgress() = 0;
    // The text of lblInet: a command, then the server's answer to it.
    virtual void SetLabel(std::string_view text) = 0;
    // The same from connection 1 or 2 of an upload that runs two at once; a display that shows
    // one label at a time need not tell them apart.
    virtual void SetConnectionLabel(int /*connection*/, std::string_view text) { SetLabel(text); }
    // The maximum and the value of pgsUpload.
    virtual void SetProgressMax(int max) = 0;
    virtual void SetProgressValue(int value) = 0;
    // Opens the site address in the default browser; false when that cannot be started.
    virtual bool OpenSite(std::string_view url) = 0;
    // The transfer client entered its error state: the pointer goes back to the arrow and the
    // button strip is enabled again (an upload still waiting is not stopped by it).
    virtual void TransferError() = 0;
};

} // namespace talvena
