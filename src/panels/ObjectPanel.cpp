#include "panels/ObjectPanel.h"

#include "gui/Controls.h"
#include "gui/Display.h"
#include "gui/Fonts.h"
#include "gui/FormatButton.h"
#include "gui/PictureFile.h"
#include "gui/PictureReader.h"
#include "gui/Pictures.h"
#include "gui/QtRichTextControl.h"
#include "gui/RichTextEdit.h"
#include "gui/ShapeFrame.h"
#include "gui/ShellDialogs.h"
#include "gui/Twips.h"
#include "model/Page.h"
#include "model/Site.h"
#include "panels/WizardState.h"
#include "util/AppPath.h"
#include "util/CodePage.h"
#include "util/FailureMessage.h"
#include "util/Files.h"
#include "util/HostFileSystem.h"
#include "util/Interaction.h"
#include "util/PictureFormat.h"
#include "util/Strings.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

namespace talvena {
namespace {

struct ToolbarEntry {
    int index;
    const char* name;
    const char* tip;
    const char* keys; // the keys that press it too, named after the tip
    const char* picture;
    bool checkable;
};

// The buttons of the text toolbar by index; the other indexes are the blank placeholder at
// the left (1) and the separators (4, 8, 11). Bold takes Ctrl+G as Italian word processors
// have it, and Ctrl+B as the others do.
const ToolbarEntry kToolbar[] = {
    {2, "tlbTextBold", "Grassetto", " (Ctrl+G, Ctrl+B)", "bold.png", true},
    {3, "tlbTextItalic", "Corsivo", " (Ctrl+I)", "italic.png", true},
    {5, "tlbTextLeft", "Allineamento a sinistra", "", "align-left.png", true},
    {6, "tlbTextCenter", "Allineamento centrato", "", "align-center.png", true},
    {7, "tlbTextRight", "Allineamento a destra", "", "align-right.png", true},
    {9, "tlbTextSizeUp", "Aumenta dimensione", "", "size-up.png", false},
    {10, "tlbTextSizeDown", "Diminuisci dimensione", "", "size-down.png", false},
    {12, "tlbTextColor", "Colore", "", "color.png", false},
};

// The size steps of the two size buttons: seven sizes of two digits each.
constexpr std::string_view kSizeSteps = "09101214182436";

QWidget* WhiteBox(QWidget* parent, const QString& name) {
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    SetBackground(box, Qt::white);
    PlaceTwips(box, 5460, 1440, 3615, 3855);
    return box;
}

// A twips value of the preview as whole pixels.
int PreviewPixels(double twips) {
    return int(std::lround(twips / TwipsPerScreenPixel));
}

} // namespace

int ObjectPanel::SizeStep(double points) {
    // The size written with at least two digits, rounded to a whole number; only whole entries
    // of the table count, never two digits across the border of two entries.
    const long rounded = std::lround(points);
    if (rounded < 0) return 0;
    const std::string text = rounded < 10 ? "0" + std::to_string(rounded) : std::to_string(rounded);
    for (std::size_t p = 0; p + 2 <= kSizeSteps.size(); p += 2)
        if (kSizeSteps.substr(p, 2) == text) return int(p) + 1;
    return 0;
}

double ObjectPanel::SizeAt(int step) {
    return std::stoi(std::string(kSizeSteps.substr(std::size_t(step - 1), 2)));
}

ObjectPanel::PreviewPlace ObjectPanel::PreviewFit(double width, double height) {
    if (width > height) {
        height = height * 2415 / width;
        width = 2415;
    } else {
        width = width * 1755 / height;
        height = 1755;
    }
    return {300 + (3015 - width) / 2, 360 + (2475 - height) / 2, width, height};
}

std::string ObjectPanel::KilobytesText(long long bytes) {
    // A whole number with the user's thousands separator; nothing at all below one half.
    const long long kilobytes = std::llround(double(bytes) / 1024.0);
    if (kilobytes == 0) return {};
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(kilobytes).toStdString();
}

ObjectPanel::ObjectPanel(QWidget* parent, WizardState& state) : Panel(6, parent, state) {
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
        auto* button = new FormatButton(tlbText);
        button->setObjectName(QString::fromLatin1(entry.name));
        button->setIcon(ArtIcon(QString::fromLatin1(entry.picture)));
        button->setIconSize(QSize(16, 16));
        button->setToolTip(QString::fromUtf8(entry.tip) + QString::fromUtf8(entry.keys));
        button->setAccessibleName(QString::fromUtf8(entry.tip));
        button->setCheckable(entry.checkable);
        tlbText->addWidget(button);
        // Raised until the start-up gives the toolbar its flat look (the toolbar makes the
        // buttons it takes flat of its own accord).
        button->setAutoRaise(false);
        m_buttons[entry.index] = button;
        const int index = entry.index;
        connect(button, &QToolButton::clicked, this, [this, index] { tlbText_ButtonClick(index); });
        next = entry.index + 1;
    }

    rchText = new RichTextEdit(picObjText);
    rchText->setObjectName(QStringLiteral("rchText"));
    rchText->setFont(ArialFont(9.75));
    rchText->document()->setDefaultFont(ArialFont(9.75));
    // Tab leaves the editor as it leaves every other field, so the keyboard never stays caught.
    rchText->setTabChangesFocus(true);
    // 3090 twips high at 780 it would end a pixel below its box, which cuts its bottom border.
    PlaceTwips(rchText, 0, 780, 3615, 3855 - 780);
    m_richText = new QtRichTextControl(rchText);
    m_richText->setObjectName(QStringLiteral("rchTextControl"));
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
    txtObjImage->installEventFilter(this);
    // The toolbar's flat look, as the window's start-up gives it.
    FlattenToolbar(tlbText);
}

ObjectPanel::~ObjectPanel() = default;

void ObjectPanel::Show() {
    WizardState& state = State();
    classPage& page = state.Site().Page.Item(state.CurrentPage);
    state.EditPage = &page;
    tmrTimer->stop();
    // A page whose structure defines no object (a damaged structure file) has nothing to show.
    if (page.Object.Count() == 0) return;
    state.CurrentObject = std::clamp(state.CurrentObject, 1, page.Object.Count());
    classObject& object = page.Object.Item(state.CurrentObject);
    state.EditObject = &object;
    lblPageObject->setText(QStringLiteral("Pagina %1/%2: Inserimento oggetto %3")
                               .arg(state.CurrentPage)
                               .arg(state.Site().TotalPages())
                               .arg(state.CurrentObject));
    lblPageObject->adjustSize();
    ShowStructurePicture(page.Style());
    PlaceObjectFrame(object.ShpLeft, object.ShpTop, object.ShpWidth, object.ShpHeight);
    tmrTimer->start();
    if (object.ObjectType() == otText) {
        m_richText->SetTextRTF(object.Info());
        m_richText->SetSelStart(0);
        m_richText->SetSelLength(0);
        rchText_SelChange();
        picObjImage->hide();
        picObjText->show();
        rchText->setFocus();
    } else if (object.ObjectType() == otImage) {
        imgPreview->hide();
        picObjImage->show();
        picObjText->hide();
        const QString path = QString::fromStdString(object.Info());
        if (path != txtObjImage->text()) {
            txtObjImage->setText(path);
            UI().DoEvents();
            ShowImagePreview(object.Info());
        }
        imgPreview->setVisible(!imgPreview->pixmap().isNull());
    }
}

bool ObjectPanel::Commit() {
    classObject* object = State().EditObject;
    if (!object) return true;
    if (object->ObjectType() == otImage) {
        const std::string path = txtObjImage->text().toStdString();
        if (!path.empty() && !FileExists(path))
            return Refuse(txtObjImage, "Il file specificato come immagine non è stato trovato. "
                                       "Verificare il percorso o eliminare il file.");
        // A file that is no picture, or a picture that browsers do not show, would be a broken
        // picture on the page: told from its first bytes, whatever its size.
        std::string head;
        if (!path.empty() && (HostFileSystem::Instance().ReadHead(path, PictureHeadLength, head) ||
                              !IsWebPictureHead(head)))
            return Refuse(txtObjImage,
                          "Il file specificato come immagine non è un'immagine JPEG, PNG o GIF, "
                          "gli unici formati che tutti i browser e i programmi di posta "
                          "elettronica mostrano. Scegliere un'altra immagine, oppure salvarla in "
                          "uno di questi formati con un programma di grafica.");
        object->SetInfo(path);
    } else {
        m_richText->SetSelStart(0);
        m_richText->SetSelLength(long(CharCount(m_richText->Text())));
        object->SetInfo(m_richText->SelRTF());
        m_richText->SetSelLength(0);
    }
    return true;
}

void ObjectPanel::Leave() {
    tmrTimer->stop();
}

bool ObjectPanel::KeyDown(QKeyEvent* key) {
    // The keys of bold and italic, where the text and its toolbar have the focus.
    const QWidget* focus = QApplication::focusWidget();
    const Qt::KeyboardModifiers mods =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (mods != Qt::ControlModifier || !picObjText->isVisible() || !focus ||
        !picObjText->isAncestorOf(focus))
        return false;
    switch (key->key()) {
    case Qt::Key_B:
    case Qt::Key_G:
        tlbText_ButtonClick(2);
        return true;
    case Qt::Key_I:
        tlbText_ButtonClick(3);
        return true;
    default:
        return false;
    }
}

void ObjectPanel::ShowStructurePicture(int n) {
    if (n == m_shownStructure) return;
    QImage picture;
    if (!LoadPicture(AppPath() + "\\Strutture\\PageStyle" + ZeroPad(n, 2) + ".bmp", picture))
        imgObjects->setPixmap(QPixmap::fromImage(picture));
    m_shownStructure = n;
}

void ObjectPanel::PlaceObjectFrame(int left, int top, int width, int height) {
    PlaceInside(picObjectsContainer, shpObject, left, top, width, height);
    shpObject->show();
    shpObject->raise();
}

void ObjectPanel::tmrTimer_Timer() {
    if (!shpObject->isHidden()) {
        const QColor red(Qt::red);
        shpObject->SetBorderColor(shpObject->BorderColor() == red ? QColor(Qt::yellow) : red);
    } else {
        tmrTimer->stop();
    }
}

void ObjectPanel::rchText_SelChange() {
    const RichTextControl& rich = *m_richText;
    const auto showToggle = [](FormatButton* button, std::optional<bool> on) {
        button->SetMixed(!on);
        button->setChecked(on.value_or(false));
    };
    showToggle(m_buttons[2], rich.SelBold());
    showToggle(m_buttons[3], rich.SelItalic());
    if (const auto size = rich.SelFontSize()) {
        m_buttons[9]->setEnabled(*size != 36);
        m_buttons[10]->setEnabled(*size != 9);
    }
    const auto alignment = rich.SelAlignment();
    const std::pair<int, int> alignments[] = {{5, rtfLeft}, {6, rtfCenter}, {7, rtfRight}};
    for (const auto& [index, value] : alignments) {
        m_buttons[index]->SetMixed(!alignment);
        m_buttons[index]->setChecked(alignment == value);
    }
}

void ObjectPanel::tlbText_ButtonClick(int index) {
    QtRichTextControl& rich = *m_richText;
    switch (index) {
    case 2:
    case 3: {
        // A selection partly in the format takes it whole, as the pressed look then promises.
        const auto on = index == 2 ? rich.SelBold() : rich.SelItalic();
        const bool set = on ? !*on : true;
        if (index == 2)
            rich.SetSelBold(set);
        else
            rich.SetSelItalic(set);
        rchText_SelChange();
        break;
    }
    case 5:
        rich.SetSelAlignment(rtfLeft);
        rchText_SelChange();
        break;
    case 6:
        rich.SetSelAlignment(rtfCenter);
        rchText_SelChange();
        break;
    case 7:
        rich.SetSelAlignment(rtfRight);
        rchText_SelChange();
        break;
    case 9:
    case 10:
        StepSize(index == 9 ? 1 : -1);
        break;
    case 12: {
        std::int32_t color = rich.SelColor().value_or(0);
        if (Dialogs().PickColor(window(), color)) rich.SetSelColor(color);
        break;
    }
    default:
        break;
    }
}

void ObjectPanel::StepSize(int direction) {
    QtRichTextControl& rich = *m_richText;
    FormatButton* pressed = m_buttons[direction > 0 ? 9 : 10];
    FormatButton* other = m_buttons[direction > 0 ? 10 : 9];
    const int last = int(kSizeSteps.size()) - 1;
    const auto stepped = [&](double size) -> std::optional<double> {
        const int p = SizeStep(size);
        if (p == 0 || p == (direction > 0 ? last : 1)) return std::nullopt;
        return SizeAt(p + 2 * direction);
    };
    const auto size = rich.SelFontSize();
    if (!size) {
        // Mixed sizes: each piece takes its own next step; the pieces at the end of the table,
        // or not in it, keep theirs.
        if (!rich.StepSelFontSizes(stepped)) {
            UI().Beep();
            pressed->setEnabled(false);
            return;
        }
        other->setEnabled(true);
        rchText_SelChange();
        return;
    }
    const auto next = stepped(*size);
    if (!next) {
        UI().Beep();
        pressed->setEnabled(false);
        return;
    }
    rich.SetSelFontSize(*next);
    pressed->setEnabled(direction > 0 ? *next < 36 : *next > 9);
    other->setEnabled(true);
}

void ObjectPanel::cmdObjImage_Click() {
    const std::string chosen =
        Dialogs().FileDialog(window(), FileDialogOpen, "Scegli l'immagine da inserire", "",
                             {{"Tutti i file", "*.jpg;*.gif"},
                              {"File di interscambio JPEG (*.jpg)", "*.jpg"},
                              {"GIF", "*.gif"}},
                             HostFileSystem::Instance().CurrentFolder(), "jpg");
    UI().DoEvents();
    if (chosen.empty()) return;
    txtObjImage->setText(QString::fromStdString(chosen));
    ShowImagePreview(chosen);
}

void ObjectPanel::ShowImagePreview(const std::string& path) {
    imgPreview->hide();
    lblPreview->show();
    lblImageInfo->hide();
    if (path.empty()) {
        imgPreview->clear();
        return;
    }
    const auto failed = [&](const FileError& error) {
        UI().MsgBox(path + "\r" +
                        FailureSentence("Errore nel caricamento dell'immagine specificata.", error),
                    vbExclamation);
        imgPreview->clear();
    };
    // The picture as a person sees it: a photograph turned as its camera says.
    PictureReader reader;
    if (const FileError error = reader.Open(path)) return failed(error);
    const QSize size = reader.Size();
    lblImageInfo->setText(QStringLiteral("Dim. %1 x %2 pixel (%3 KB)")
                              .arg(size.width())
                              .arg(size.height())
                              .arg(QString::fromStdString(KilobytesText(reader.Length()))));
    // Stretched into the box with its proportions kept, small pictures enlarged too; the
    // place is kept in twips with its fractions and drawn at the nearest pixels.
    m_previewPlace = PreviewFit(PixelsToTwips(size.width()), PixelsToTwips(size.height()));
    const int left = PreviewPixels(m_previewPlace.left), top = PreviewPixels(m_previewPlace.top);
    const QSize shown(PreviewPixels(m_previewPlace.left + m_previewPlace.width) - left,
                      PreviewPixels(m_previewPlace.top + m_previewPlace.height) - top);
    // A photograph is decoded straight at the size it is shown at, never whole.
    const qreal ratio = devicePixelRatioF();
    const bool shrunk =
        size.width() > shown.width() * ratio || size.height() > shown.height() * ratio;
    const QSize decoded = shrunk ? shown * ratio : size;
    if (!reader.CanRead(decoded)) {
        // Too large to decode whole, in a format that cannot decode smaller: its size without
        // a picture.
        imgPreview->clear();
        lblImageInfo->show();
        return;
    }
    QImage picture;
    if (const FileError error = reader.Read(decoded, picture)) return failed(error);
    if (shrunk) picture.setDevicePixelRatio(ratio);
    imgPreview->setScaledContents(true);
    imgPreview->setPixmap(QPixmap::fromImage(picture));
    imgPreview->setGeometry(QRect(QPoint(left, top), shown));
    imgPreview->show();
    lblImageInfo->show();
    lblPreview->hide();
}

bool ObjectPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtObjImage && event->type() == QEvent::KeyPress) {
        // The path cannot be typed: Delete or Backspace empties it, and the preview with it,
        // so that the preview always shows the picture of the path (and the next object with
        // no picture shows none).
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            txtObjImage->clear();
            ShowImagePreview({});
            return true;
        }
    }
    return Panel::eventFilter(watched, event);
}

} // namespace talvena
