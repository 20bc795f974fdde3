#include "panels/PublishPanel.h"

#include "gui/Controls.h"
#include "gui/Pictures.h"
#include "gui/Twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalBlocker>

namespace talvena {

PublishPanel::PublishPanel(QWidget* parent) : Panel(9, parent) {
    SetPicture(ArtPicture(QStringLiteral("background9.png")));
    NewHeading(this, QStringLiteral("lblLabel(9)"), QStringLiteral("Esportazione dei file"), 2520,
               120);
    NewLabel(this, QStringLiteral("lblPublishIntro1"),
             QStringLiteral("Per poter visualizzare le tue pagine in Internet è necessario "
                            "effettuare il caricamento dei file del sito sul server."),
             2580, 840, 6345, 495);
    NewLabel(this, QStringLiteral("lblPublishIntro2"),
             QStringLiteral("Scegli il provider al quale vuoi collegarti selezionandolo "
                            "dall'elenco di quelli disponibili.        Nel campo in grigio è "
                            "riportato l'indirizzo Internet del sito pubblicato."),
             2580, 1320, 6435, 495);
    NewLabel(this, QStringLiteral("lblProviderCaption"),
             QStringLiteral("Nome del provider che fornisce il servizio:"), 3180, 2100);
    cboProvider = new QComboBox(this);
    cboProvider->setObjectName(QStringLiteral("cboProvider"));
    PlaceTwips(cboProvider, 3180, 2400, 5120, 315);
    NewLabel(this, QStringLiteral("lblURLCaption"), QStringLiteral("Indirizzo del sito:"), 3180,
             2940);
    txtURL = NewTextBox(this, QStringLiteral("txtURL"), 4500, 2880, 3795, 315);
    txtURL->setReadOnly(true);
    SetBackground(txtURL, LightGrey());
    txtURL->setFocusPolicy(Qt::NoFocus);
    NewLabel(this, QStringLiteral("lblFTPCaption"), QStringLiteral("Indirizzo FTP:"), 3180, 3360);
    txtFTP = NewTextBox(this, QStringLiteral("txtFTP"), 4500, 3300, 3795, 315);
    NewLabel(this, QStringLiteral("lblLoginCaption"), QStringLiteral("Login:"), 3180, 3780);
    txtLogin = NewTextBox(this, QStringLiteral("txtLogin"), 4500, 3720, 1935, 315);
    txtLogin->setText(QStringLiteral("LOGIN"));
    NewLabel(this, QStringLiteral("lblPasswordCaption"), QStringLiteral("Password:"), 3180, 4200);
    txtPassword = NewTextBox(this, QStringLiteral("txtPassword"), 4500, 4140, 1935, 315);
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));

    lblUpload = NewLabel(this, QStringLiteral("lblUpload"), QStringLiteral("Operazione in corso:"),
                         3180, 4800);
    lblUpload->hide();
    lblInet = NewLabel(this, QStringLiteral("lblInet"), QStringLiteral("Wait"), 4740, 4800);
    lblInet->hide();
    pgsUpload = new QProgressBar(this);
    pgsUpload->setObjectName(QStringLiteral("pgsUpload"));
    pgsUpload->setTextVisible(false);
    PlaceTwips(pgsUpload, 3180, 5100, 5115, 255);
    pgsUpload->hide();

    connect(cboProvider, &QComboBox::activated, this, [this] { cboProvider_Click(); });
    connect(txtLogin, &QLineEdit::textChanged, this, [this] { txtLogin_Change(); });
}

void PublishPanel::SelectFirstProvider() {
    {
        const QSignalBlocker quiet(cboProvider);
        cboProvider->setCurrentIndex(cboProvider->count() > 0 ? 0 : -1);
    }
    cboProvider_Click();
}

void PublishPanel::LoadProviders() {
    // The provider table of the publishing fills the list here.
}

void PublishPanel::cboProvider_Click() {
    // The publishing fills the FTP and site addresses for the chosen provider here.
}

void PublishPanel::txtLogin_Change() {
    cboProvider_Click();
}

void PublishPanel::PublishSite() {
    // The upload of the publishing runs here.
}

void PublishPanel::CancelTransfer() {
    // The publishing cancels a running transfer here.
}

} // namespace talvena
