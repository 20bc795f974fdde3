// The user-interaction service of the wizard: message boxes with the application title, the
// system beep, and letting pending window events run.
#pragma once

#include "util/Interaction.h"

class QWidget;

namespace talvena {

class QtInteraction : public Interaction {
public:
    explicit QtInteraction(QWidget* owner = nullptr) : m_owner(owner) {}
    void SetOwner(QWidget* owner) { m_owner = owner; }

    int MsgBox(std::string_view text, int style) override;
    int MsgBoxWithTitle(std::string_view text, int style, std::string_view title) override;
    void Beep() override;
    void DoEvents() override;

private:
    QWidget* m_owner;
};

} // namespace talvena
