/*
 * A help window holding a browser that resolves local pages against the current one and sends
 * every other address to the program's address opener. ShowTopic and the Index button turn a page
 * name into a host path through the host file system; a page with no host path, or one missing or
 * unreadable, gets the page saying it is not available. The first ShowTopic places the window
 * beside its owner, and later ones leave it where it is.
 */
#include "gui/HelpWindow.h"

#include "gui/Fonts.h"
#include "gui/ShellDialogs.h"
#include "util/HostFileSystem.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

namespace talvena {

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    setObjectName(QStringLiteral("brwHelp"));
    // Nothing beside it says what it is: a screen reader would hear only "text".
    setAccessibleName(QStringLiteral("Pagina della guida"));
    setOpenLinks(true);
    // Off, so an external link also reaches doSetSource instead of Qt's desktop services, and is
    // opened there through Dialogs().OpenAddress.
    setOpenExternalLinks(false);
}

void HelpBrowser::ShowMissing(const QString& what) {
    setHtml(
        QStringLiteral("<h2>Pagina non disponibile</h2><p>La pagina della guida <b>%1</b> non è "
                       "stata trovata. La guida di Talvena potrebbe non essere installata "
                       "correttamente: le sue pagine si trovano nella cartella "
                       "<b>Guida</b> accanto al programma.</p>")
            .arg(what.toHtmlEscaped()));
}

void HelpBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
    // Relative links count as local: they are resolved against the current page, or taken as they
    // stand while no page is shown yet.
    if (name.isLocalFile() || name.isRelative()) {
        const QUrl resolved = source().isValid() ? source().resolved(name) : name;
        const QFileInfo file(resolved.toLocalFile());
        // A name that resolves to no local path goes to Qt unchanged. Only a named file that is
        // absent, is a folder or cannot be read shows the missing page, under its file name.
        if (!resolved.toLocalFile().isEmpty() && (!file.isFile() || !file.isReadable())) {
            ShowMissing(file.fileName());
            return;
        }
        QTextBrowser::doSetSource(name, type);
        return;
    }
    // An address outside the help (a provider's site) opens in the browser of the system.
    Dialogs().OpenAddress(window(), name.toString().toStdString());
}

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), m_browser(new HelpBrowser(this)) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Guida di Talvena"));
    setFont(SansSerifFont(9));
    resize(560, 520);

    auto* back = new QPushButton(QStringLiteral("< Indietro"), this);
    back->setObjectName(QStringLiteral("cmdHelpBack"));
    auto* forward = new QPushButton(QStringLiteral("Avanti >"), this);
    forward->setObjectName(QStringLiteral("cmdHelpForward"));
    auto* index = new QPushButton(QStringLiteral("Indice"), this);
    index->setObjectName(QStringLiteral("cmdHelpIndex"));
    auto* close = new QPushButton(QStringLiteral("Chiudi"), this);
    close->setObjectName(QStringLiteral("cmdHelpClose"));
    // These stay disabled until the browser reports history through the backwardAvailable and
    // forwardAvailable connections below.
    back->setEnabled(false);
    forward->setEnabled(false);
    for (QPushButton* b : {back, forward, index, close})
        b->setAutoDefault(false);

    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(index, &QPushButton::clicked, this, [this] {
        // When ToHost gives no host path, the missing page is shown under the name indice.html.
        const auto host = HostFileSystem::Instance().ToHost(m_folder + "\\indice.html");
        if (host)
            m_browser->setSource(QUrl::fromLocalFile(QString::fromStdString(PathToUtf8(*host))));
        else
            m_browser->ShowMissing(QStringLiteral("indice.html"));
    });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addWidget(index);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);
}

QTextBrowser* HelpWindow::Browser() const {
    return m_browser;
}

void HelpWindow::ShowTopic(int topic) {
    // Topic 40 becomes the model path of the help folder followed by "\40.html".
    const std::string page = std::to_string(topic) + ".html";
    const auto host = HostFileSystem::Instance().ToHost(m_folder + "\\" + page);
    if (host)
        m_browser->setSource(QUrl::fromLocalFile(QString::fromStdString(PathToUtf8(*host))));
    else
        m_browser->ShowMissing(QString::fromStdString(page));
    // Placed only once: m_placed is set even when PlaceBesideOwner returns early, so after the
    // first show the window stays wherever the user leaves it.
    if (!m_placed) PlaceBesideOwner();
    show();
    raise();
    activateWindow();
}

void HelpWindow::PlaceBesideOwner() {
    m_placed = true;
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible()) return;
    const QScreen* screen = owner->screen();
    if (!screen) return;
    // Beside the wizard when the screen has room, so that the panel stays readable; otherwise
    // over its right half.
    const QRect area = screen->availableGeometry();
    const QRect wizard = owner->frameGeometry();
    // The first choice is 8 pixels to the right of the wizard's frame, level with its top.
    QPoint place(wizard.right() + 8, wizard.top());
    // With no room on the right, it goes 8 pixels to the left of the wizard.
    if (place.x() + width() > area.right()) place.setX(wizard.left() - width() - 8);
    // With no room on either side, its left edge goes to the wizard's middle, so it covers the
    // wizard's right half.
    if (place.x() < area.left()) place.setX(wizard.left() + wizard.width() / 2);
    // Then it is kept inside the available area; std::max keeps the range valid when the window is
    // wider than the area. Example: area 0 to 1919, width 560, wizard 1000 to 1599 gives 1607,
    // which overflows, so x becomes 432.
    place.setX(std::clamp(place.x(), area.left(), std::max(area.left(), area.right() - width())));
    place.setY(std::clamp(place.y(), area.top(), std::max(area.top(), area.bottom() - height())));
    move(place);
}

} // namespace talvena
