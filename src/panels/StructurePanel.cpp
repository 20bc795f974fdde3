/*
 * Builds the panel where one page of the site gets its title and one of the structures, shown as a
 * grid of thumbnail pictures read from the program folder. The scroll bar moves the grid in steps,
 * and a left click on a thumbnail moves the red frame there and records the structure. Show must
 * run before Commit, because it makes the page for CurrentPage and points EditPage at it, and
 * Commit writes the title and the chosen structure into that page.
 */
#include "panels/StructurePanel.h"

#include "gui/AnsiValidator.h"
#include "gui/Controls.h"
#include "gui/PictureFile.h"
#include "gui/ShapeFrame.h"
#include "gui/Twips.h"
#include "model/Page.h"
#include "model/PageStructure.h"
#include "model/Site.h"
#include "panels/WizardState.h"
#include "util/AppPath.h"
#include "util/FailureMessage.h"
#include "util/HostFileSystem.h"
#include "util/Interaction.h"
#include "util/Strings.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

namespace talvena {

// Positions and sizes are given in twips.
StructurePanel::StructurePanel(QWidget* parent, WizardState& state) : Panel(5, parent, state) {
    lblPageNo = NewHeading(this, QStringLiteral("lblPageNo"), QString(), 360, 120);
    NewLabel(this, QStringLiteral("lblStructureIntro"),
             QStringLiteral("Ogni pagina del sito può contenere, oltre ad un titolo, immagini e "
                            "testi: le icone sottostanti mostrano come questi elementi si possono "
                            "combinare. Inserisci quindi il titolo della pagina e scegli una delle "
                            "strutture proposte dal riquadro sottostante. Questa finestra verrà "
                            "riproposta per consentirti di specificare la struttura delle altre "
                            "pagine che compongono il sito."),
             360, 840, 8700, 615);
    NewLabel(this, QStringLiteral("lblPageTitleCaption"),
             QStringLiteral("Titolo di questa pagina: "), 360, 1740);
    txtPageTitle = NewTextBox(this, QStringLiteral("txtPageTitle"), 2220, 1680, 6795, 315);
    AcceptAnsiOnly(txtPageTitle);
    NewLabel(this, QStringLiteral("lblStructureCaption"),
             QStringLiteral("Struttura di questa pagina: "), 360, 2280);

    picPageContainer = new QFrame(this);
    picPageContainer->setObjectName(QStringLiteral("picPageContainer"));
    picPageContainer->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    PlaceTwips(picPageContainer, 360, 2580, 8655, 2895);

    picContainer = new QFrame(picPageContainer);
    picContainer->setObjectName(QStringLiteral("picContainer"));
    SetBackground(picContainer, LightGrey());
    PlaceInside(picPageContainer, picContainer, 0, 0, 8355, 2835);

    vsbPageStyle = new QScrollBar(Qt::Vertical, picPageContainer);
    vsbPageStyle->setObjectName(QStringLiteral("vsbPageStyle"));
    // The maximum is reset by LoadPageStructures once the number of structures is known.
    vsbPageStyle->setRange(1, 2);
    vsbPageStyle->setPageStep(1);
    vsbPageStyle->setValue(1);
    // Dragging the scroll box moves the thumbnails when it is let go.
    vsbPageStyle->setTracking(false);
    PlaceInside(picPageContainer, vsbPageStyle, 8340, 0, 255, 2835);

    imgPageTemplate = new QLabel(picContainer);
    // Hidden and used only to give the other thumbnails their pixel size and scaling.
    imgPageTemplate->setObjectName(QStringLiteral("imgPage(0)"));
    imgPageTemplate->setScaledContents(true);
    PlaceTwips(imgPageTemplate, 0, 0, ThumbnailWidth, ThumbnailHeight);
    imgPageTemplate->hide();

    shpPage = new ShapeFrame(picContainer);
    shpPage->setObjectName(QStringLiteral("shpPage"));
    shpPage->SetBorderColor(Qt::red);
    shpPage->SetBorderWidth(4);
    // 75, 120 is ThumbnailPlace(1), so the frame starts on the first structure.
    PlaceTwips(shpPage, 75, 120, ThumbnailWidth, ThumbnailHeight);

    // Connected before the thumbnails are made, so later value changes move the grid.
    connect(vsbPageStyle, &QScrollBar::valueChanged, this, &StructurePanel::vsbPageStyle_Change);
    LoadPageStructures();
}

namespace {

std::string ThumbnailPath(int n) {
    // The picture of structure n, in the "Strutture" folder under the program path.
    return AppPath() + "\\Strutture\\pPageStyle" + ZeroPad(n, 2) + ".bmp";
}

void ReportThumbnailFailure(const std::string& path, const FileError& error) {
    // The path, a carriage return, then the sentence describing the failure, in an exclamation
    // box.
    UI().MsgBox(path + "\r" +
                    FailureSentence("Errore nel caricamento delle strutture delle pagine.", error),
                vbExclamation);
}

} // namespace

bool StructurePanel::CheckPageStructures() {
    for (int n = 1; n <= PageStructureCount; ++n) {
        // There and a bitmap, as its first bytes tell: the pictures are read when the panel is
        // first shown.
        const std::string path = ThumbnailPath(n);
        std::string head;
        // A missing or unreadable file comes back as an error; a readable file whose first two
        // bytes are not the "BM" bitmap signature is turned into an invalid-picture error.
        FileError error = HostFileSystem::Instance().ReadHead(path, 2, head);
        if (!error && head != "BM") error = FileError::FromCode(ErrInvalidPicture);
        // Stops at the first bad file, so only one failure is reported.
        if (error) {
            ReportThumbnailFailure(path, error);
            return false;
        }
    }
    return true;
}

void StructurePanel::LoadPageStructures() {
    // The template's size is in pixels, so each thumbnail is sized in pixels and then placed in
    // twips.
    const int w = imgPageTemplate->width(), h = imgPageTemplate->height();
    for (int n = 1; n <= PageStructureCount; ++n) {
        auto* thumbnail = new QLabel(picContainer);
        thumbnail->setObjectName(QStringLiteral("imgPage(%1)").arg(n));
        thumbnail->setScaledContents(imgPageTemplate->hasScaledContents());
        thumbnail->setGeometry(QRect(QPoint(0, 0), QSize(w, h)));
        MoveTwips(thumbnail, ThumbnailPlace(n).x(), ThumbnailPlace(n).y());
        // Clicks on the thumbnail arrive through eventFilter.
        thumbnail->installEventFilter(this);
        m_thumbnails.push_back(thumbnail);

        const std::string path = ThumbnailPath(n);
        QImage picture;
        if (const FileError error = LoadPicture(path, picture))
            ReportThumbnailFailure(path, error);
        else
            thumbnail->setPixmap(QPixmap::fromImage(picture));
        thumbnail->show();
    }
    // Thumbnails made after the frame would cover it, so the frame is raised back above them.
    shpPage->raise();
    // With fifteen structures: (15 + 5) / 5 = 4, so the height is 4 * (1260 + 75) + 150 = 5490
    // twips.
    const int rows = (PageStructureCount + 5) / 5;
    picContainer->resize(picContainer->width(), TwipsToPixels(rows * (ThumbnailHeight + 75) + 150));
    // With fifteen structures: (15 - 1) / 10 + 1 = 2 scroll positions, with ten structures to each
    // position.
    vsbPageStyle->setMaximum((PageStructureCount - 1) / 10 + 1);
}

void StructurePanel::Show() {
    WizardState& state = State();
    classSite& site = state.Site();
    // Pages are appended until the site has one for CurrentPage.
    while (site.Page.Count() < state.CurrentPage)
        site.Page.Add();
    classPage& page = site.Page.Item(state.CurrentPage);
    state.EditPage = &page;
    lblPageNo->setText(QStringLiteral("Pagina %1/%2: Struttura della pagina")
                           .arg(state.CurrentPage)
                           .arg(site.TotalPages()));
    lblPageNo->adjustSize();
    txtPageTitle->setFocus();
    txtPageTitle->setText(QString::fromStdString(page.Title()));
    // A structure number no structure has (a damaged project) shows as the first one.
    int style = page.Style();
    if (style < 1 || style > PageStructureCount) style = 1;
    MoveFrameTo(style);
    m_selectedStructure = style;
    // Structure 12 gives position 2 and structure 10 gives position 1. The grid moves only when
    // the value actually changes; otherwise it is already in that place.
    vsbPageStyle->setValue((style - 1) / 10 + 1);
}

bool StructurePanel::Commit() {
    // A title of blanks only is refused, but the untrimmed text is what gets stored.
    if (Trim(txtPageTitle->text().toStdString()).empty())
        return Refuse(txtPageTitle,
                      "Per poter proseguire è necessario specificare il titolo della pagina.");
    classPage& page = *State().EditPage;
    page.SetTitle(txtPageTitle->text().toStdString());
    // The style is set before the page reads its properties, so the objects are rebuilt for the
    // newly chosen structure.
    page.SetStyle(std::int16_t(m_selectedStructure));
    page.ReadPropFromFile();
    return true;
}

bool StructurePanel::KeyDown(QKeyEvent* key) {
    if (key->key() == Qt::Key_Down && vsbPageStyle->value() + 1 <= vsbPageStyle->maximum())
        vsbPageStyle->setValue(vsbPageStyle->value() + 1);
    else if (key->key() == Qt::Key_Up && vsbPageStyle->value() - 1 >= vsbPageStyle->minimum())
        vsbPageStyle->setValue(vsbPageStyle->value() - 1);
    // False in every case, so the arrow key still reaches the focused control.
    return false;
}

bool StructurePanel::eventFilter(QObject* watched, QEvent* event) {
    // A thumbnail is clicked when the button goes up over it, as a button is.
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        for (std::size_t i = 0; i < m_thumbnails.size(); ++i) {
            // A release away from the thumbnail, after dragging off it, does not count as a click.
            if (m_thumbnails[i] == watched && mouse->button() == Qt::LeftButton &&
                m_thumbnails[i]->rect().contains(mouse->position().toPoint())) {
                // Thumbnail index 0 is structure 1.
                imgPage_Click(int(i) + 1);
                return true;
            }
        }
    }
    return Panel::eventFilter(watched, event);
}

QPoint StructurePanel::ThumbnailPlace(int n) {
    // For n = 7: column (6 % 5) = 1 gives x = 1 * 1665 + 75 = 1740, and row 11 / 5 - 1 = 1 gives y
    // = 1 * 1380 + 120 = 1500.
    return {((n - 1) % 5) * (ThumbnailWidth + 75) + 75,
            (((n + 4) / 5) - 1) * (ThumbnailHeight + 120) + 120};
}

void StructurePanel::MoveFrameTo(int n) {
    const QPoint place = ThumbnailPlace(n);
    MoveTwips(shpPage, place.x(), place.y());
    // Raised again so the frame stays above the thumbnail it now sits on.
    shpPage->raise();
}

void StructurePanel::imgPage_Click(int n) {
    MoveFrameTo(n);
    m_selectedStructure = n;
}

void StructurePanel::vsbPageStyle_Change() {
    // Position 2 moves the grid up by 1 * (1260 + 150) = 1410 twips; position 1 puts it back at
    // the top.
    MoveTwips(picContainer, 0, -(vsbPageStyle->value() - 1) * (ThumbnailHeight + 150));
    // The new position is shifted by the outer frame's border width on both axes, in pixels, so
    // the grid stays inside that border.
    picContainer->move(picContainer->pos() +
                       QPoint(picPageContainer->frameWidth(), picPageContainer->frameWidth()));
}

} // namespace talvena
