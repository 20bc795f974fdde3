#include "panels/PublishPanel.h"

#include "gui/Controls.h"
#include "gui/Pictures.h"
#include "gui/ShellDialogs.h"
#include "gui/Twips.h"
#include "model/Site.h"
#include "panels/WizardState.h"
#include "publish/CertificatePin.h"
#include "util/Strings.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <algorithm>

namespace talvena {

namespace {

std::string S(const QString& text) {
    return text.toStdString();
}

// The right edge of the fields and of the progress bar, which the label of the upload keeps
// to, clear of the picture on the panel's right.
constexpr int kLabelRightEdge = 8295;

} // namespace

PublishPanel::PublishPanel(QWidget* parent, WizardState& state)
    : Panel(9, parent, state,
            {.logo = true,
             .next = QStringLiteral("&Avvia"),
             .back = QStringLiteral("<< &Inizio"),
             .backRestarts = true}) {
    SetPicture(ArtPicture(QStringLiteral("background9.ppm")));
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
    // It shows what a server answers: never markup to be read as rich text.
    lblInet->setTextFormat(Qt::PlainText);
    lblInet->hide();
    pgsUpload = new QProgressBar(this);
    pgsUpload->setObjectName(QStringLiteral("pgsUpload"));
    pgsUpload->setTextVisible(false);
    PlaceTwips(pgsUpload, 3180, 5100, 5115, 255);
    pgsUpload->hide();

    connect(cboProvider, &QComboBox::activated, this, [this] { cboProvider_Click(); });
    connect(txtLogin, &QLineEdit::textChanged, this, [this] { txtLogin_Change(); });
}

PublishPanel::~PublishPanel() = default;

void PublishPanel::Show() {
    lblInet->hide();
    pgsUpload->hide();
    lblUpload->hide();
    SelectFirstProvider();
}

bool PublishPanel::Commit() {
    if (Trim(S(txtFTP->text())).empty())
        return Refuse(nullptr, "L'indirizzo FTP specificato non è corretto.");
    if (Trim(S(txtLogin->text())).empty())
        return Refuse(nullptr, "Il login specificato non è corretto.");
    if (Trim(S(txtPassword->text())).empty())
        return Refuse(nullptr, "La password specificato non è corretta.");
    return true;
}

Panel::Onward PublishPanel::LeaveForward() {
    PublishSite();
    return Onward::Stay;
}

void PublishPanel::SelectFirstProvider() {
    {
        const QSignalBlocker quiet(cboProvider);
        cboProvider->setCurrentIndex(cboProvider->count() > 0 ? 0 : -1);
    }
    cboProvider_Click();
}

void PublishPanel::LoadProviders(ProviderTable providers) {
    m_providers = std::move(providers);
    const QSignalBlocker quiet(cboProvider);
    cboProvider->clear();
    for (const std::string& text : m_providers.ListTexts())
        cboProvider->addItem(QString::fromStdString(text));
    cboProvider->setCurrentIndex(-1);
}

void PublishPanel::cboProvider_Click() {
    const auto fields =
        m_providers.cboProvider_Click(cboProvider->currentIndex(), S(txtLogin->text()));
    if (!fields) return;
    txtFTP->setText(QString::fromStdString(fields->txtFTP));
    txtURL->setText(QString::fromStdString(fields->txtURL));
}

void PublishPanel::txtLogin_Change() {
    cboProvider_Click();
}

void PublishPanel::PublishSite() {
    PublishFields fields{S(txtFTP->text()), S(txtLogin->text()), S(txtPassword->text()),
                         S(txtURL->text()), cboProvider->currentIndex()};
    const std::string exportDir = State().Site().ExportDir();
    // Read at every upload, so that a pin set while the program runs counts at once.
    inetFTP.SetCertificatePin(UserCertificatePin());
    m_publisher.PublishSite(fields, exportDir);
    std::fill(fields.txtPassword.begin(), fields.txtPassword.end(), '\0');
}

void PublishPanel::CancelTransfer() {
    m_publisher.Cancel();
}

void PublishPanel::ShowProgress() {
    lblInet->show();
    pgsUpload->show();
    lblUpload->show();
}

void PublishPanel::SetLabel(std::string_view text) {
    // A long path or server answer would run past the window's edge: the middle gives way, and
    // the whole text stays in the tooltip.
    // The line breaks of a longer answer (CR, as in the messages) become blanks on the one
    // line of the label and line breaks in the tooltip.
    // A tooltip takes rich text whenever it looks like some, so the server's text goes in
    // escaped, its control characters visible.
    const std::string visible = VisibleText(text);
    QString whole = QString::fromUtf8(visible.data(), qsizetype(visible.size()));
    QString line = whole;
    line.replace(QRegularExpression(QStringLiteral("[\r\n]+")), QStringLiteral(" "));
    whole.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const int room = TwipsToPixels(kLabelRightEdge) - lblInet->x();
    lblInet->setText(lblInet->fontMetrics().elidedText(line, Qt::ElideMiddle, room));
    lblInet->setToolTip(QStringLiteral("<p style=\"white-space:pre-wrap\">") +
                        whole.toHtmlEscaped() + QStringLiteral("</p>"));
    lblInet->adjustSize();
}

void PublishPanel::SetProgressMax(int max) {
    // An empty range would turn the bar into a busy indicator that never ends.
    pgsUpload->setMaximum(std::max(max, 1));
}

void PublishPanel::SetProgressValue(int value) {
    pgsUpload->setValue(value);
}

bool PublishPanel::OpenSite(std::string_view url) {
    return Dialogs().OpenAddress(window(), std::string(url));
}

void PublishPanel::TransferError() {
    if (QApplication::overrideCursor()) QApplication::changeOverrideCursor(Qt::ArrowCursor);
    emit transferFailed();
}

} // namespace talvena
