// What an upload in a benchmark shows and asks: nothing. The last message is kept, so that a
// failed upload can say why; a question is answered OK (the benchmarks answer the questions
// that guard a risk ahead, so none is asked).
#pragma once

#include "publish/UploadDisplay.h"
#include "util/Interaction.h"

#include <string>
#include <string_view>

namespace talvena::bench {

class QuietDisplay : public UploadDisplay {
public:
    void ShowProgress() override {}
    void SetLabel(std::string_view) override {}
    void SetProgressMax(int) override {}
    void SetProgressValue(int) override {}
    bool OpenSite(std::string_view) override { return true; }
    void TransferError() override {}
};

class QuietInteraction : public Interaction {
public:
    int MsgBox(std::string_view text, int) override {
        last = std::string(text);
        return vbOK;
    }
    void Beep() override {}
    void DoEvents() override {}
    std::string last;
};

} // namespace talvena::bench
