// Panel 9, the publishing of the site: the provider, the account, and the progress of the
// upload. The panel owns the transfer client and shows the upload's progress; the upload runs
// on the window's thread and keeps the window alive while it waits for the server.
#pragma once

#include "panels/Panel.h"
#include "publish/CurlTransferClient.h"
#include "publish/Providers.h"
#include "publish/Publisher.h"
#include "publish/UploadDisplay.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;

namespace talvena {

class PublishPanel : public Panel, public UploadDisplay {
    Q_OBJECT
public:
    PublishPanel(QWidget* parent, WizardState& state);
    ~PublishPanel() override;

    // The progress hidden, the first provider chosen with its addresses.
    void Show() override;
    // An FTP address, a login and a password.
    bool Commit() override;
    // Uploads the site; the wizard stays on the panel.
    Onward LeaveForward() override;
    bool Busy() const override { return Uploading(); }

    // What the publishing does on its own: the provider list, the upload, and its cancelling
    // when the program ends.
    void LoadProviders(ProviderTable providers);
    void PublishSite();
    void CancelTransfer();
    // An upload is running (waiting for the server, or showing one of its messages).
    bool Uploading() const { return m_publisher.Busy(); }

    // What the upload shows on the panel.
    void ShowProgress() override;
    void SetLabel(std::string_view text) override;
    void SetProgressMax(int max) override;
    void SetProgressValue(int value) override;
    bool OpenSite(std::string_view url) override;
    void TransferError() override;

    CurlTransferClient inetFTP;

signals:
    // The transfer client met an error while the step of Next runs: the button strip, which
    // the step disabled, is to be enabled again.
    void transferFailed();

private:
    void cboProvider_Click();
    void txtLogin_Change();
    // Selects the first provider as the user's choice does, running its click handling also
    // when it was selected already.
    void SelectFirstProvider();

    QComboBox* cboProvider;
    QLineEdit* txtURL;
    QLineEdit* txtFTP;
    QLineEdit* txtLogin;
    QLineEdit* txtPassword;
    QLabel* lblUpload;
    QLabel* lblInet;
    QProgressBar* pgsUpload;

    ProviderTable m_providers;
    Publisher m_publisher{inetFTP, *this};
};

} // namespace talvena
