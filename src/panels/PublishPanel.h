// Panel 9, the publishing of the site: the provider, the account, and the progress of the
// upload.
#pragma once

#include "panels/Panel.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;

namespace talvena {

class PublishPanel : public Panel {
    Q_OBJECT
public:
    explicit PublishPanel(QWidget* parent);

    // What the publishing does on its own: the provider list, the addresses that follow the
    // provider and the login, the upload, and its cancelling when the program ends.
    void LoadProviders();
    void cboProvider_Click();
    void txtLogin_Change();
    void PublishSite();
    void CancelTransfer();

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
};

} // namespace talvena
