// Panel 9, the publishing of the site: the provider, the account, and the progress of the
// upload. The panel owns the transfer client and shows the upload's progress; the upload runs
// on the window's thread and keeps the window alive while it waits for the server.
#pragma once

#include "panels/Panel.h"
#include "publish/CurlTransferClient.h"
#include "publish/Providers.h"
#include "publish/Publisher.h"
#include "publish/UploadDisplay.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;

namespace talvena {

class classSite;

class PublishPanel : public Panel, public UploadDisplay {
    Q_OBJECT
public:
    // `site` gives the site in force, whose export folder is uploaded.
    PublishPanel(QWidget* parent, std::function<classSite&()> site);
    ~PublishPanel() override;

    // What the publishing does on its own: the provider list, the addresses that follow the
    // provider and the login, the upload, and its cancelling when the program ends.
    void LoadProviders();
    void cboProvider_Click();
    void txtLogin_Change();
    void PublishSite();
    void CancelTransfer();
    // An upload is running (waiting for the server, or showing one of its messages).
    bool Uploading() const { return m_publisher.Busy(); }

    // Selects the first provider as the user's choice does, running its click handling also
    // when it was selected already.
    void SelectFirstProvider();

    // What the upload shows on the panel.
    void ShowProgress() override;
    void SetLabel(std::string_view text) override;
    void SetProgressMax(int max) override;
    void SetProgressValue(int value) override;
    bool OpenSite(std::string_view url) override;
    void TransferError() override;

    QComboBox* cboProvider;
    QLineEdit* txtURL;
    QLineEdit* txtFTP;
    QLineEdit* txtLogin;
    QLineEdit* txtPassword;
    QLabel* lblUpload;
    QLabel* lblInet;
    QProgressBar* pgsUpload;
    CurlTransferClient inetFTP;

signals:
    // The transfer client met an error while the step of Next runs: the button strip, which
    // the step disabled, is to be enabled again.
    void transferFailed();

private:
    std::function<classSite&()> m_site;
    ProviderTable m_providers;
    Publisher m_publisher{inetFTP, *this};
};

} // namespace talvena
