#include "wizard/Navigation.h"

#include "generator/SiteExport.h"
#include "gui/InputBlock.h"
#include "gui/UpDownArrows.h"
#include "model/Page.h"
#include "model/Site.h"
#include "panels/CreationPanel.h"
#include "panels/FinishPanel.h"
#include "panels/ObjectPanel.h"
#include "panels/ProjectPanel.h"
#include "panels/PublishPanel.h"
#include "panels/SettingsPanel.h"
#include "panels/StructurePanel.h"
#include "panels/StylePanel.h"
#include "panels/WelcomePanel.h"
#include "richtext/RichTextControl.h"
#include "util/CodePage.h"
#include "util/Files.h"
#include "util/Interaction.h"
#include "util/Strings.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>

namespace talvena {
namespace {

QString Q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

std::string S(const QString& text) {
    return text.toStdString();
}

} // namespace

Panel* WizardPanels::Get(int n) const {
    switch (n) {
    case 1:
        return welcome;
    case 2:
        return project;
    case 3:
        return settings;
    case 4:
        return style;
    case 5:
        return structure;
    case 6:
        return object;
    case 7:
        return creation;
    case 8:
        return finish;
    case 9:
        return publish;
    default:
        return nullptr;
    }
}

Navigation::Navigation(WizardFrame frame, WizardPanels panels)
    : m_frame(std::move(frame)), m_panels(panels), m_looseEditPage(std::make_unique<classPage>()),
      m_editPage(m_looseEditPage.get()) {}

Navigation::~Navigation() = default;

void Navigation::SiteReplaced() {
    m_editPage = m_looseEditPage.get();
    m_editObject = nullptr;
}

template <typename Step> void Navigation::RunStep(Step step) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Disabling the strip would hand the focus of its button on to some other control: it is
    // put back afterwards, unless the step gave the focus to a control of its own.
    QPointer<QWidget> focusBefore = QApplication::focusWidget();
    if (focusBefore && m_frame.picButtons->isAncestorOf(focusBefore)) focusBefore->clearFocus();
    m_frame.picButtons->setEnabled(false);
    step();
    m_frame.picButtons->setEnabled(true);
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || !focus->isVisible()) {
        if (focusBefore && focusBefore->isVisible() && focusBefore->isEnabled())
            focusBefore->setFocus();
        else
            m_frame.cmdNext->setFocus();
    }
    QApplication::restoreOverrideCursor();
}

void Navigation::cmdNext_Click() {
    // One upload at a time: Next while one still waits (possible once an error state gave the
    // buttons back) does nothing at all.
    if (m_currentPanel == 9 && m_panels.publish->Uploading()) return;
    RunStep([this] {
        if (CommitPanel()) GoNext();
    });
}

void Navigation::cmdBack_Click() {
    RunStep([this] { GoBack(); });
}

int Navigation::AfterLastObject() {
    if (m_currentPage < Site().TotalPages()) {
        ++m_currentPage;
        m_currentObject = 1;
        return 5;
    }
    return 7;
}

void Navigation::Export() {
    m_panels.creation->lblProgress->show();
    m_panels.creation->pgbProgress->show();
    m_frame.cmdNext->setEnabled(false);
    {
        // The whole window takes no input while the site is written; only the progress moves.
        const InputBlock block(m_frame.form);
        talvena::Export(Site());
    }
    m_frame.cmdNext->setEnabled(true);
}

void Navigation::GoNext() {
    const int left = m_currentPanel;
    m_panelHistory += char('0' + left);
    int next = left;
    switch (left) {
    case 1:
    case 2:
    case 3:
    case 4:
        next = left + 1;
        break;
    case 5:
        // A page whose structure defines no object (a damaged structure file) has no object
        // panel: the step goes on as after its last object.
        next = m_editPage->Object.Count() > 0 ? 6 : AfterLastObject();
        break;
    case 6:
        if (m_currentObject < m_editPage->TotalObjects() &&
            m_currentObject < m_editPage->Object.Count()) {
            ++m_currentObject;
            next = 6;
        } else {
            next = AfterLastObject();
        }
        break;
    case 7:
        Export();
        next = 8;
        break;
    case 8:
        next = 9;
        break;
    case 9:
        m_panels.publish->PublishSite();
        return;
    default:
        return;
    }
    m_currentPanel = next;
    ShowInstead(next, left);
}

void Navigation::GoBack() {
    if (m_panelHistory.empty()) return;
    const int left = m_currentPanel;
    m_currentPanel = m_panelHistory.back() - '0';
    m_panelHistory.pop_back();
    switch (left) {
    case 5:
        if (m_currentPage > 1) {
            --m_currentPage;
            m_currentObject = Site().Page.Item(m_currentPage).TotalObjects();
        }
        break;
    case 6:
        if (m_currentObject > 1) --m_currentObject;
        break;
    case 8:
    case 9:
        m_panelHistory.clear();
        m_currentPanel = m_currentPage = m_currentObject = 1;
        break;
    default:
        break;
    }
    ShowInstead(m_currentPanel, left);
}

void Navigation::ShowInstead(int n, int left) {
    Panel* panel = m_panels.Get(n);
    panel->lower();
    panel->show();
    ShowPanel(n);
    if (n != left) m_panels.Get(left)->hide();
}

void Navigation::GiveFocus(QWidget* control) {
    control->setFocus();
}

void Navigation::ShowPanel(int n) {
    m_frame.cmdNext->setText(QStringLiteral("&Avanti >"));
    m_frame.cmdBack->setText(QStringLiteral("< &Indietro"));
    m_frame.cmdNext->setEnabled(true);
    m_frame.cmdBack->setEnabled(true);
    m_panels.object->tmrTimer->stop();
    Panel* panel = m_panels.Get(n);
    if (!panel->HasPicture()) panel->SetPicture(m_panels.welcome->Picture());
    m_frame.picLogo->hide();

    classSite& site = Site();
    const QString pageOf =
        QStringLiteral("Pagina %1/%2: ").arg(m_currentPage).arg(site.TotalPages());
    switch (n) {
    case 1:
        m_frame.picLogo->show();
        m_frame.cmdBack->setEnabled(false);
        break;
    case 2: {
        ProjectPanel& p = *m_panels.project;
        m_frame.picLogo->show();
        p.SelectCreateOption();
        GiveFocus(p.optPrjCreate);
        p.txtSiteTitle->setText(Q(site.Title()));
        p.LoadProjectList();
        break;
    }
    case 3: {
        SettingsPanel& p = *m_panels.settings;
        GiveFocus(p.txtAuthorName);
        p.txtAuthorName->setText(Q(site.AuthorName()));
        p.txtAuthorEmail->setText(Q(site.AuthorEmail()));
        p.txtSiteDescription->setText(Q(site.Description()));
        p.txtSiteKeywords->setText(Q(site.KeyWords()));
        p.txtSiteSoundTrack->setText(Q(site.SoundTrack()));
        p.vsbSiteTotalPages->setValue(site.TotalPages());
        break;
    }
    case 4: {
        StylePanel& p = *m_panels.style;
        for (QTreeWidgetItem* entry : p.Entries()) {
            if (StylePanel::FullPath(entry) == site.StylePath()) {
                p.tvwSiteStyle_NodeClick(entry);
                p.tvwSiteStyle->setCurrentItem(entry);
            }
        }
        GiveFocus(p.tvwSiteStyle);
        break;
    }
    case 5: {
        StructurePanel& p = *m_panels.structure;
        while (site.Page.Count() < m_currentPage)
            site.Page.Add();
        m_editPage = &site.Page.Item(m_currentPage);
        p.lblPageNo->setText(pageOf + QStringLiteral("Struttura della pagina"));
        p.lblPageNo->adjustSize();
        GiveFocus(p.txtPageTitle);
        p.txtPageTitle->setText(Q(m_editPage->Title()));
        // A structure number no structure has (a damaged project) shows as the first one.
        int style = m_editPage->Style();
        if (style < 1 || style > 15) style = 1;
        p.MoveFrameTo(style);
        p.SetSelectedStructure(style);
        p.vsbPageStyle->setValue((style - 1) / 10 + 1);
        break;
    }
    case 6: {
        ObjectPanel& p = *m_panels.object;
        m_editPage = &site.Page.Item(m_currentPage);
        if (m_editPage->Object.Count() == 0) break;
        m_currentObject = std::clamp(m_currentObject, 1, m_editPage->Object.Count());
        m_editObject = &m_editPage->Object.Item(m_currentObject);
        p.lblPageObject->setText(pageOf +
                                 QStringLiteral("Inserimento oggetto %1").arg(m_currentObject));
        p.lblPageObject->adjustSize();
        p.ShowStructurePicture(m_editPage->Style());
        p.PlaceObjectFrame(m_editObject->ShpLeft, m_editObject->ShpTop, m_editObject->ShpWidth,
                           m_editObject->ShpHeight);
        p.tmrTimer->start();
        if (m_editObject->ObjectType() == otText) {
            RichTextControl& rich = p.RichText();
            rich.SetTextRTF(m_editObject->Info());
            rich.SetSelStart(0);
            rich.SetSelLength(0);
            p.rchText_SelChange();
            p.picObjImage->hide();
            p.picObjText->show();
            GiveFocus(p.rchText);
        } else if (m_editObject->ObjectType() == otImage) {
            p.imgPreview->hide();
            p.picObjImage->show();
            p.picObjText->hide();
            const QString path = Q(m_editObject->Info());
            if (path != p.txtObjImage->text()) {
                p.txtObjImage->setText(path);
                UI().DoEvents();
                p.ShowImagePreview(m_editObject->Info());
            }
            p.imgPreview->show();
        }
        break;
    }
    case 7: {
        CreationPanel& p = *m_panels.creation;
        m_frame.picLogo->show();
        p.lblProgress->hide();
        p.pgbProgress->hide();
        GiveFocus(p.cmdExportDir);
        p.txtExportDir->setText(Q(site.ExportDir()));
        m_frame.cmdNext->setText(QStringLiteral("&Avvia"));
        break;
    }
    case 8:
        m_frame.picLogo->show();
        m_frame.cmdBack->setText(QStringLiteral("<< &Inizio"));
        break;
    case 9: {
        PublishPanel& p = *m_panels.publish;
        m_frame.picLogo->show();
        m_frame.cmdBack->setText(QStringLiteral("<< &Inizio"));
        p.lblInet->hide();
        p.pgsUpload->hide();
        p.lblUpload->hide();
        p.SelectFirstProvider();
        m_frame.cmdNext->setText(QStringLiteral("&Avvia"));
        break;
    }
    default:
        break;
    }
}

bool Navigation::Refuse(QWidget* focus, const char* message) {
    if (focus) focus->setFocus();
    UI().MsgBox(message, vbExclamation);
    return false;
}

bool Navigation::CommitPanel() {
    switch (m_currentPanel) {
    case 2: {
        ProjectPanel& p = *m_panels.project;
        if (p.optPrjCreate->isChecked()) {
            if (Trim(S(p.txtSiteTitle->text())).empty())
                return Refuse(p.txtSiteTitle, "Per poter proseguire è necessario specificare il "
                                              "titolo da assegnare al sito Internet.");
            Site().SetTitle(S(p.txtSiteTitle->text()));
        } else {
            classSite& site = m_frame.newSite();
            SiteReplaced();
            site.SetTitle(S(p.cboProject->currentText()));
            if (!site.Load()) return false;
        }
        Site().SetRTFControl(m_frame.rchConvert);
        return true;
    }
    case 3: {
        SettingsPanel& p = *m_panels.settings;
        const QString email = p.txtAuthorEmail->text();
        if (!Trim(S(email)).empty() && !email.contains(QLatin1Char('@')))
            return Refuse(p.txtAuthorEmail,
                          "L'indirizzo di posta elettronica specificato non è corretto!");
        const std::string sound = S(p.txtSiteSoundTrack->text());
        if (!sound.empty() && !FileExists(sound))
            return Refuse(p.txtSiteSoundTrack,
                          "Il file specificato per la colonna sonora non è stato trovato. "
                          "Verificare il percorso o eliminare il file.");
        classSite& site = Site();
        site.SetAuthorName(S(p.txtAuthorName->text()));
        site.SetAuthorEmail(S(email));
        site.SetDescription(S(p.txtSiteDescription->text()));
        site.SetKeyWords(S(p.txtSiteKeywords->text()));
        site.SetSoundTrack(sound);
        std::int16_t pages = 0;
        ToInt16(std::trunc(Val(S(p.txtSiteTotalPages->text()))), pages);
        site.SetTotalPages(pages);
        return true;
    }
    case 4: {
        StylePanel& p = *m_panels.style;
        const QTreeWidgetItem* selected = p.tvwSiteStyle->currentItem();
        if (!selected || selected->childCount() > 0)
            return Refuse(p.tvwSiteStyle,
                          "E' necessario scegliere lo stile del proprio sito prima di procedere.");
        Site().SetStylePath(StylePanel::FullPath(selected));
        return true;
    }
    case 5: {
        StructurePanel& p = *m_panels.structure;
        if (Trim(S(p.txtPageTitle->text())).empty())
            return Refuse(p.txtPageTitle,
                          "Per poter proseguire è necessario specificare il titolo della pagina.");
        m_editPage->SetTitle(S(p.txtPageTitle->text()));
        m_editPage->SetStyle(std::int16_t(p.SelectedStructure()));
        m_editPage->ReadPropFromFile();
        return true;
    }
    case 6: {
        ObjectPanel& p = *m_panels.object;
        if (!m_editObject) return true;
        if (m_editObject->ObjectType() == otImage) {
            const std::string path = S(p.txtObjImage->text());
            if (!path.empty() && !FileExists(path))
                return Refuse(p.txtObjImage,
                              "Il file specificato come immagine non è stato trovato. Verificare "
                              "il percorso o eliminare il file.");
            m_editObject->SetInfo(path);
        } else {
            RichTextControl& rich = p.RichText();
            rich.SetSelStart(0);
            rich.SetSelLength(long(CharCount(rich.Text())));
            m_editObject->SetInfo(rich.SelRTF());
            rich.SetSelLength(0);
        }
        return true;
    }
    case 7: {
        CreationPanel& p = *m_panels.creation;
        const std::string folder = FixTrailingSlash(S(p.txtExportDir->text()), true);
        p.txtExportDir->setText(Q(folder));
        if (folder.size() < 3 || folder[1] != ':' || folder[2] != '\\')
            return Refuse(nullptr, "E' necessario specificare correttamente sia il nome del "
                                   "disco che della cartella da creare (es: C:\\MioLavoro).");
        if (!MakeFolderTree(folder)) return false;
        Site().SetExportDir(folder);
        return true;
    }
    case 9: {
        PublishPanel& p = *m_panels.publish;
        if (Trim(S(p.txtFTP->text())).empty())
            return Refuse(nullptr, "L'indirizzo FTP specificato non è corretto.");
        if (Trim(S(p.txtLogin->text())).empty())
            return Refuse(nullptr, "Il login specificato non è corretto.");
        if (Trim(S(p.txtPassword->text())).empty())
            return Refuse(nullptr, "La password specificato non è corretta.");
        return true;
    }
    default:
        return true;
    }
}

} // namespace talvena
