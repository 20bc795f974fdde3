#include "panels/ObjectPanel.h"

#include "gui/Controls.h"
#include "gui/Fonts.h"
#include "gui/Pictures.h"
#include "gui/QtRichTextControl.h"
#include "gui/RichTextEdit.h"
#include "gui/ShapeFrame.h"
#include "gui/Twips.h"
#include "util/AppPath.h"
#include "util/HostFileSystem.h"
#include "util/Strings.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace talvena {
namespace {

struct ToolbarEntry {
    int index;
    const char* name;
    const char* tip;
    const char* picture;
    bool checkable;
};

// The buttons of the text toolbar by index; the other indexes are the blank placeholder at
// the left (1) and the separators (4, 8, 11).
const ToolbarEntry kToolbar[] = {
    {2, "tlbTextBold", "Grassetto", "bold.png", true},
    {3, "tlbTextItalic", "Corsivo", "italic.png", true},
    {5, "tlbTextLeft", "Allineamento a sinistra", "align-left.png", true},
    {6, "tlbTextCenter", "Allineamento centrato", "align-center.png", true},
    {7, "tlbTextRight", "Allineamento a destra", "align-right.png", true},
    {9, "tlbTextSizeUp", "Aumenta dimensione", "size-up.png", false},
    {10, "tlbTextSizeDown", "Diminuisci dimensione", "size-down.png", false},
    {12, "tlbTextColor", "Colore", "color.png", false},
};

QWidget* WhiteBox(QWidget* parent, const QString& name) {
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    SetBackground(box, Qt::white);
    PlaceTwips(box, 5460, 1440, 3615, 3855);
    return box;
}

} // namespace

ObjectPanel::ObjectPanel(QWidget* parent) : Panel(6, parent) {
    lblPageObject = NewHeading(this, QStringLiteral("lblPageObject"), QString(), 360, 120);
    NewLabel(this, QStringLiteral("lblObjectIntro"),
             QStringLiteral("Il riquadro lampeggiante indica l'oggetto sul quale si sta "
                            "lavorando. Definisci le impostazioni relative, specificando quale "
                            "file grafico utilizzare nel caso di un oggetto Immagine, oppure "
                            "digitando il testo nel caso di un oggetto Testo."),
             360, 840, 8610, 435);

    picObjectsContainer = new QFrame(this);
    picObjectsContainer->setObjectName(QStringLiteral("picObjectsContainer"));
    picObjectsContainer->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    SetBackground(picObjectsContainer, LightGrey());
    PlaceTwips(picObjectsContainer, 360, 1440, 4935, 3855);
    imgObjects = new QLabel(picObjectsContainer);
    imgObjects->setObjectName(QStringLiteral("imgObjects"));
    imgObjects->setScaledContents(true);
    PlaceInside(picObjectsContainer, imgObjects, 75, 60, 4725, 3690);
    shpObject = new ShapeFrame(picObjectsContainer);
    shpObject->setObjectName(QStringLiteral("shpObject"));
    shpObject->SetBorderColor(Qt::red);
    shpObject->SetBorderWidth(5);
    shpObject->hide();

    picObjText = WhiteBox(this, QStringLiteral("picObjText"));
    NewLabel(picObjText, QStringLiteral("lblObjTextCaption"),
             QStringLiteral("Scrivi il testo da inserire nella pagina:"), 0, 0);
    tlbText = new QToolBar(picObjText);
    tlbText->setObjectName(QStringLiteral("tlbText"));
    tlbText->setIconSize(QSize(16, 16));
    tlbText->setMovable(false);
    tlbText->setFloatable(false);
    PlaceTwips(tlbText, 0, 300, 3615, 390);
    int next = 1;
    for (const ToolbarEntry& entry : kToolbar) {
        for (; next < entry.index; ++next) {
            if (next == 1) {
                auto* blank = new QWidget(tlbText);
                blank->setObjectName(QStringLiteral("tlbTextPlaceholder"));
                blank->setFixedWidth(4);
                tlbText->addWidget(blank);
            } else {
                tlbText->addSeparator();
            }
        }
        QAction* action = tlbText->addAction(ArtIcon(QString::fromLatin1(entry.picture)),
                                             QString::fromUtf8(entry.tip));
        action->setObjectName(QString::fromLatin1(entry.name));
        action->setToolTip(QString::fromUtf8(entry.tip));
        action->setCheckable(entry.checkable);
        QWidget* button = tlbText->widgetForAction(action);
        button->setObjectName(QString::fromLatin1(entry.name));
        static_cast<QToolButton*>(button)->setAutoRaise(false);
        const int index = entry.index;
        connect(action, &QAction::triggered, this, [this, index] { tlbText_ButtonClick(index); });
        next = entry.index + 1;
    }

    rchText = new RichTextEdit(picObjText);
    rchText->setObjectName(QStringLiteral("rchText"));
    rchText->setFont(ArialFont(9.75));
    rchText->document()->setDefaultFont(ArialFont(9.75));
    // Tab leaves the editor as it leaves every other field, so the keyboard never stays caught.
    rchText->setTabChangesFocus(true);
    PlaceTwips(rchText, 0, 780, 3615, 3090);
    m_richText = std::make_unique<QtRichTextControl>(rchText);
    m_richText->SelChange = [this] { rchText_SelChange(); };

    picObjImage = WhiteBox(this, QStringLiteral("picObjImage"));
    NewLabel(picObjImage, QStringLiteral("lblObjImageCaption"),
             QStringLiteral("Scegli l'immagine da visualizzare:"), 0, 0);
    txtObjImage = NewTextBox(picObjImage, QStringLiteral("txtObjImage"), 0, 300, 2655, 315);
    txtObjImage->setReadOnly(true);
    cmdObjImage = NewButton(picObjImage, QStringLiteral("cmdObjImage"),
                            QStringLiteral("&Scegli..."), 2700, 300, 855, 315);
    fmePreview = new QGroupBox(QStringLiteral("Anteprima"), picObjImage);
    fmePreview->setObjectName(QStringLiteral("fmePreview"));
    fmePreview->setFont(SansSerifFont(8.25, true));
    SetBackground(fmePreview, Qt::white);
    PlaceTwips(fmePreview, 0, 720, 3615, 3135);
    imgPreview = new QLabel(fmePreview);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    MoveTwips(imgPreview, 300, 360);
    imgPreview->hide();
    lblPreview = NewLabel(fmePreview, QStringLiteral("lblPreview"),
                          QStringLiteral("Anteprima non disponibile"), 900, 1380);
    lblPreview->setFont(SansSerifFont());
    lblPreview->adjustSize();
    lblImageInfo =
        NewLabel(fmePreview, QStringLiteral("lblImageInfo"), QString(), 345, 2800, 2910, 195);
    lblImageInfo->setFont(SansSerifFont());
    lblImageInfo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblImageInfo->hide();
    picObjImage->hide();

    tmrTimer = new QTimer(this);
    tmrTimer->setObjectName(QStringLiteral("tmrTimer"));
    tmrTimer->setInterval(333);
    connect(tmrTimer, &QTimer::timeout, this, &ObjectPanel::tmrTimer_Timer);
    connect(cmdObjImage, &QPushButton::clicked, this, &ObjectPanel::cmdObjImage_Click);
}

ObjectPanel::~ObjectPanel() = default;

RichTextControl& ObjectPanel::RichText() {
    return *m_richText;
}

QToolButton* ObjectPanel::ToolbarButton(int index) const {
    for (const ToolbarEntry& entry : kToolbar)
        if (entry.index == index)
            return tlbText->findChild<QToolButton*>(QString::fromLatin1(entry.name));
    return nullptr;
}

void ObjectPanel::ShowStructurePicture(int n) {
    if (n == m_shownStructure) return;
    const auto host = HostFileSystem::Instance().ToHost(AppPath() + "\\Strutture\\PageStyle" +
                                                        ZeroPad(n, 2) + ".bmp");
    QPixmap picture;
    if (host && picture.load(QString::fromStdString(PathToUtf8(*host))))
        imgObjects->setPixmap(picture);
    m_shownStructure = n;
}

void ObjectPanel::PlaceObjectFrame(int left, int top, int width, int height) {
    PlaceInside(picObjectsContainer, shpObject, left, top, width, height);
    shpObject->show();
    shpObject->raise();
}

void ObjectPanel::tmrTimer_Timer() {
    // The blinking of the frame belongs to the object editor.
}

void ObjectPanel::rchText_SelChange() {
    // The object editor sets the toolbar's states from the selection here.
}

void ObjectPanel::tlbText_ButtonClick(int index) {
    // The object editor applies the toolbar's formats here.
    (void)index;
}

void ObjectPanel::cmdObjImage_Click() {
    // The object editor's picture chooser lands here.
}

void ObjectPanel::ShowImagePreview(const std::string& path) {
    // The object editor's preview lands here.
    (void)path;
}

} // namespace talvena
