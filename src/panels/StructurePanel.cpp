#include "panels/StructurePanel.h"

#include "gui/AnsiValidator.h"
#include "gui/Controls.h"
#include "gui/ShapeFrame.h"
#include "gui/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace talvena {

StructurePanel::StructurePanel(QWidget* parent) : Panel(5, parent) {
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
    vsbPageStyle->setRange(1, 2);
    vsbPageStyle->setPageStep(1);
    vsbPageStyle->setValue(1);
    PlaceInside(picPageContainer, vsbPageStyle, 8340, 0, 255, 2835);

    imgPageTemplate = new QLabel(picContainer);
    imgPageTemplate->setObjectName(QStringLiteral("imgPage(0)"));
    imgPageTemplate->setScaledContents(true);
    PlaceTwips(imgPageTemplate, 0, 0, ThumbnailWidth, ThumbnailHeight);
    imgPageTemplate->hide();

    shpPage = new ShapeFrame(picContainer);
    shpPage->setObjectName(QStringLiteral("shpPage"));
    shpPage->SetBorderColor(Qt::red);
    shpPage->SetBorderWidth(4);
    PlaceTwips(shpPage, 75, 120, ThumbnailWidth, ThumbnailHeight);

    connect(vsbPageStyle, &QScrollBar::valueChanged, this, &StructurePanel::vsbPageStyle_Change);
}

bool StructurePanel::LoadPageStructures() {
    // The thumbnails are made by the structure chooser.
    return true;
}

QPoint StructurePanel::ThumbnailPlace(int n) {
    return {((n - 1) % 5) * (ThumbnailWidth + 75) + 75,
            (((n + 4) / 5) - 1) * (ThumbnailHeight + 120) + 120};
}

void StructurePanel::MoveFrameTo(int n) {
    const QPoint place = ThumbnailPlace(n);
    MoveTwips(shpPage, place.x(), place.y());
    shpPage->raise();
}

void StructurePanel::imgPage_Click(int n) {
    MoveFrameTo(n);
    m_selectedStructure = n;
}

void StructurePanel::vsbPageStyle_Change() {
    MoveTwips(picContainer, 0, -(vsbPageStyle->value() - 1) * (ThumbnailHeight + 150));
    picContainer->move(picContainer->pos() +
                       QPoint(picPageContainer->frameWidth(), picPageContainer->frameWidth()));
}

} // namespace talvena
