/*
 * Builds the panel where the site's style is chosen from a tree of folders and models filled from
 * the catalogue, with a preview area beside it. Clicking an entry, or reaching it with the keys,
 * runs one handler: for a folder it shows the folder picture and path; for a model it loads the
 * preview picture from the model's folder, or shows a note that there is none. m_previewed keeps
 * one entry from being loaded twice in a row. Commit accepts only an entry without children and
 * stores its backslash-joined path, the same path that Show looks for to select the style again.
 */
#include "panels/StylePanel.h"

#include "generator/StyleFolder.h"
#include "gui/Controls.h"
#include "gui/Fonts.h"
#include "gui/PictureFile.h"
#include "gui/Pictures.h"
#include "gui/Twips.h"
#include "model/Site.h"
#include "model/StyleCatalogue.h"
#include "panels/WizardState.h"
#include "util/CodePage.h"
#include "util/Files.h"

#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

namespace talvena {
namespace {

// A picture of the tree, shown as it is also on the selected entry.
QIcon TreePicture(const QString& name) {
    // Pictures come from the application's resources under ":/art/".
    const QString path = QStringLiteral(":/art/") + name;
    QIcon icon;
    icon.addFile(path, QSize(), QIcon::Normal);
    icon.addFile(path, QSize(), QIcon::Selected);
    return icon;
}

} // namespace

StylePanel::StylePanel(QWidget* parent, WizardState& state, const StyleCatalogue& catalogue)
    : Panel(4, parent, state) {
    NewHeading(this, QStringLiteral("lblLabel(4)"), QStringLiteral("Scelta dello stile del sito"),
               360, 120);
    NewLabel(this, QStringLiteral("lblStyleIntro"),
             QStringLiteral("Sfoglia l'elenco dei modelli di stile che Talvena mette a tua "
                            "disposizione: cerca quello che meglio si adatta all'argomento di cui "
                            "il sito tratta e che più si avvicina ai tuoi gusti."),
             360, 840, 8850, 540);
    QLabel* lblStyleList = NewLabel(this, QStringLiteral("lblStyleList"),
                                    QStringLiteral("Elenco degli stili disponibili:"), 360, 1440);
    NewLabel(this, QStringLiteral("lblStylePreview"), QStringLiteral("Anteprima:"), 3840, 1440);

    tvwSiteStyle = new QTreeWidget(this);
    tvwSiteStyle->setObjectName(QStringLiteral("tvwSiteStyle"));
    tvwSiteStyle->setHeaderHidden(true);
    tvwSiteStyle->setColumnCount(1);
    tvwSiteStyle->setRootIsDecorated(true);
    tvwSiteStyle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvwSiteStyle->setIconSize(QSize(16, 16));
    PlaceTwips(tvwSiteStyle, 360, 1740, 3315, 4085);
    NameAfter(lblStyleList, tvwSiteStyle);

    picStyle = new QFrame(this);
    picStyle->setObjectName(QStringLiteral("picStyle"));
    picStyle->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    SetBackground(picStyle, LightGrey());
    PlaceTwips(picStyle, 3840, 1740, 5295, 4095);

    imgSiteStyle = new QLabel(picStyle);
    imgSiteStyle->setObjectName(QStringLiteral("imgSiteStyle"));
    imgSiteStyle->setScaledContents(true);
    PlaceInside(picStyle, imgSiteStyle, 0, 0, 5235, 4035);
    // Empty until a model is clicked: the folder view shows first.
    imgSiteStyle->hide();

    imgDir = new QLabel(picStyle);
    imgDir->setObjectName(QStringLiteral("imgDir"));
    imgDir->setPixmap(ArtPicture(QStringLiteral("folder-large.png")));
    imgDir->setAlignment(Qt::AlignCenter);
    PlaceInside(picStyle, imgDir, 420, 1320, 1230, 1140);

    lblStyleInfo = NewLabel(picStyle, QStringLiteral("lblStyleInfo"),
                            QStringLiteral("Fai doppio clic sulla cartella per visualizzarne il "
                                           "contenuto. Seleziona quindi lo stile del sito che "
                                           "preferisci."),
                            1860, 1440, 2895, 1095);
    lblStyleInfo->setFont(ArialFont(9.75, true));
    PlaceInside(picStyle, lblStyleInfo, 1860, 1440, 2895, 1095);
    lblStyleDir = NewLabel(picStyle, QStringLiteral("lblStyleDir"),
                           QStringLiteral("Cartella selezionata: ARTE"), 540, 3540);
    lblStyleDir->setFont(ArialFont(9.75));
    lblStyleDir->adjustSize();
    PlaceInside(picStyle, lblStyleDir, 540, 3540);
    lblNoPreview =
        NewLabel(picStyle, QStringLiteral("lblNoPreview"), QString(), 780, 1440, 3735, 960);
    lblNoPreview->setFont(ArialFont(9.75, true));
    lblNoPreview->setAlignment(Qt::AlignCenter);
    PlaceInside(picStyle, lblNoPreview, 780, 1440, 3735, 960);
    lblNoPreview->hide();

    // Indexed by picture number minus one: 1 is the closed folder, 2 the open folder and 3 the
    // model.
    m_pictures[0] = TreePicture(QStringLiteral("folder-closed.png"));
    m_pictures[1] = TreePicture(QStringLiteral("folder-open.png"));
    m_pictures[2] = TreePicture(QStringLiteral("model.png"));
    connect(tvwSiteStyle, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { tvwSiteStyle_NodeClick(node); });
    // An entry reached with the keys is previewed as a click previews it.
    connect(tvwSiteStyle, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { tvwSiteStyle_NodeClick(node); });
    // Opening or closing a folder swaps its picture.
    connect(tvwSiteStyle, &QTreeWidget::itemExpanded, this, &StylePanel::tvwSiteStyle_Expand);
    connect(tvwSiteStyle, &QTreeWidget::itemCollapsed, this, &StylePanel::tvwSiteStyle_Collapse);

    std::vector<QTreeWidgetItem*> items;
    // A node's Parent indexes items made earlier, so the catalogue must list each parent before
    // its children; a negative Parent makes a top-level entry.
    for (const StyleNode& node : catalogue.Nodes()) {
        const QStringList text{QString::fromStdString(node.Text)};
        auto* item = node.Parent < 0 ? new QTreeWidgetItem(tvwSiteStyle, text)
                                     : new QTreeWidgetItem(items[std::size_t(node.Parent)], text);
        // The node's key is kept in the item's user data.
        item->setData(0, Qt::UserRole, QString::fromStdString(node.Key));
        // Out-of-range picture numbers are clamped: 0 gives the closed folder and 5 gives the
        // model.
        item->setIcon(0, m_pictures[std::clamp(node.Image, 1, 3) - 1]);
        items.push_back(item);
    }
    // The first node is selected without a click: the preview keeps its first look.
    if (!items.empty()) {
        // Without the blocker, currentItemChanged would run the click handler and load a preview
        // at once.
        const QSignalBlocker quiet(tvwSiteStyle);
        tvwSiteStyle->setCurrentItem(items.front());
    }
}

void StylePanel::Show() {
    const std::string& stylePath = State().Site().StylePath();
    // Every entry whose path matches is clicked and made current, so if two match, the last one
    // wins. If none matches, the selection stays as it was.
    for (QTreeWidgetItem* entry : Entries()) {
        if (FullPath(entry) == stylePath) {
            // The direct call previews the entry even when it is already current, which emits no
            // signal. The signal that setCurrentItem then emits returns early, because the entry
            // has already been previewed.
            tvwSiteStyle_NodeClick(entry);
            tvwSiteStyle->setCurrentItem(entry);
        }
    }
    tvwSiteStyle->setFocus();
}

bool StylePanel::Commit() {
    const QTreeWidgetItem* selected = tvwSiteStyle->currentItem();
    // Refuses when nothing is selected or the entry has children. A top-level entry with no
    // children passes as a model.
    if (!selected || selected->childCount() > 0)
        return Refuse(tvwSiteStyle,
                      "E' necessario scegliere lo stile del proprio sito prima di procedere.");
    State().Site().SetStylePath(FullPath(selected));
    return true;
}

bool StylePanel::KeyDown(QKeyEvent* key) {
    const int code = key->key();
    const Qt::KeyboardModifiers mods =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Ctrl+Shift+E does not match here; it falls through to the Ctrl rule below and is taken
    // without expanding anything.
    if (mods == Qt::ControlModifier && code == Qt::Key_E) {
        ExpandAll();
        return true;
    }
    if (mods == Qt::ControlModifier && code == Qt::Key_R) {
        CollapseAll();
        return true;
    }
    if (code == Qt::Key_Space) {
        ToggleSelected();
        return true;
    }
    // Any other chord with Ctrl is kept from the tree. Chords with Alt (which press buttons),
    // moving between the controls and Enter pass; so does the rest, which is the tree's as a
    // tree takes keys everywhere: the arrows, Home and End, and the first letters of a name.
    const bool passes = code == Qt::Key_Tab || code == Qt::Key_Backtab || code == Qt::Key_Return ||
                        code == Qt::Key_Enter || (mods & Qt::AltModifier);
    // True means the key is kept from the tree. Ctrl+A is taken, while Ctrl+Tab and Ctrl+Alt+X
    // pass on.
    return !passes && (mods & Qt::ControlModifier);
}

void StylePanel::tvwSiteStyle_NodeClick(QTreeWidgetItem* node) {
    // Returns on a null entry, which a change of current item can report, and on the entry already
    // shown.
    if (!node || node == m_previewed) return;
    m_previewed = node;
    if (node->childCount() > 0) {
        // A folder, whatever its record said: the folder picture and its path.
        lblNoPreview->hide();
        imgDir->show();
        imgSiteStyle->hide();
        lblStyleInfo->show();
        lblStyleDir->setText(QStringLiteral("Cartella selezionata: ") +
                             QString::fromStdString(UCase(FullPath(node))));
        lblStyleDir->adjustSize();
        lblStyleDir->show();
        return;
    }
    // A model: its preview stretched over the whole area, or the note that it has none. A
    // catalogue text that would lead out of "Modelli" has no preview to look for.
    lblStyleInfo->hide();
    lblStyleDir->hide();
    // StyleFolder gives an empty string for a path it does not accept, and that case goes to the
    // no-preview note.
    const std::string folder = StyleFolder(FullPath(node));
    const std::string preview = folder.empty() ? std::string() : folder + "\\pPreview.bmp";
    if (!preview.empty() && FileExists(preview)) {
        lblNoPreview->hide();
        QImage picture;
        // A non-null FileError means the load failed. m_previewed is already set, so clicking the
        // same entry again does not retry.
        if (LoadPicture(preview, picture)) {
            // A preview that is no picture leaves the area empty grey, without a message.
            imgDir->hide();
            imgSiteStyle->hide();
            imgSiteStyle->clear();
            imgSiteStyle->setAccessibleName(QString());
            return;
        }
        // Scaled contents stretch the picture over the whole area.
        imgSiteStyle->setPixmap(QPixmap::fromImage(picture));
        imgSiteStyle->setAccessibleName(QStringLiteral("Anteprima dello stile ") + node->text(0));
    } else {
        lblNoPreview->setText(QStringLiteral("Anteprima non disponibile per questo modello."));
        lblNoPreview->show();
        // The empty image stays shown under the note, which is made later and so lies above it.
        imgSiteStyle->clear();
        imgSiteStyle->setAccessibleName(QString());
    }
    imgDir->hide();
    imgSiteStyle->show();
}

void StylePanel::tvwSiteStyle_Expand(QTreeWidgetItem* node) {
    // Only folders open and close: a model keeps its picture whatever the tree says of it.
    if (node->childCount() == 0) return;
    // StyleImageOpenFolder is a picture number, hence the minus one.
    node->setIcon(0, m_pictures[StyleImageOpenFolder - 1]);
}

void StylePanel::tvwSiteStyle_Collapse(QTreeWidgetItem* node) {
    if (node->childCount() == 0) return;
    node->setIcon(0, m_pictures[StyleImageFolder - 1]);
}

std::string StylePanel::FullPath(const QTreeWidgetItem* node) {
    std::string path;
    for (const QTreeWidgetItem* at = node; at; at = at->parent())
        path = at->text(0).toStdString() + (path.empty() ? "" : "\\" + path);
    return path;
}

QList<QTreeWidgetItem*> StylePanel::Entries() const {
    QList<QTreeWidgetItem*> entries;
    // The iterator goes depth-first and also visits the children of closed folders.
    for (QTreeWidgetItemIterator it(tvwSiteStyle); *it; ++it)
        entries << *it;
    return entries;
}

void StylePanel::ExpandAll() {
    const QList<QTreeWidgetItem*> entries = Entries();
    for (auto it = entries.crbegin(); it != entries.crend(); ++it)
        (*it)->setExpanded(true);
    if (!entries.isEmpty()) tvwSiteStyle->scrollToItem(entries.constFirst());
}

void StylePanel::CollapseAll() {
    const QList<QTreeWidgetItem*> entries = Entries();
    // Each collapse sends itemCollapsed, which gives that folder the closed picture.
    for (QTreeWidgetItem* entry : entries)
        entry->setExpanded(false);
    if (!entries.isEmpty()) tvwSiteStyle->scrollToItem(entries.constFirst());
}

void StylePanel::ToggleSelected() {
    QTreeWidgetItem* selected = tvwSiteStyle->currentItem();
    if (!selected) return;
    // A top-level entry without children has no folder to toggle.
    QTreeWidgetItem* folder = selected->childCount() == 0 ? selected->parent() : selected;
    // The expand or collapse signal that follows updates the folder's picture.
    if (folder) folder->setExpanded(!folder->isExpanded());
}

} // namespace talvena
