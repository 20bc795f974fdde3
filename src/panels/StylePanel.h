// Panel 4, the choice of the site's style from the catalogue: the tree of categories and
// models, and the preview area beside it.
#pragma once

#include "panels/Panel.h"

#include <QIcon>

#include <string>

class QFrame;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace talvena {

class StyleCatalogue;

class StylePanel : public Panel {
    Q_OBJECT
public:
    // The tree filled from the catalogue read at start-up, its first entry selected.
    StylePanel(QWidget* parent, WizardState& state, const StyleCatalogue& catalogue);

    // The entry of the site's style chosen and previewed (when the tree has it), the focus on
    // the tree.
    void Show() override;
    // A model, not a category, becomes the site's style.
    bool Commit() override;
    // Ctrl+E opens every folder, Ctrl+R closes them, Space opens or closes the chosen one; any
    // other chord with Ctrl is taken too. The other keys go to the tree, whose entry reached
    // by keys is previewed as a click previews it.
    bool KeyDown(QKeyEvent* key) override;

    // The texts of the entry's ancestors and its own, from the top, joined by backslashes.
    static std::string FullPath(const QTreeWidgetItem* node);

private:
    // The tree's click on an entry; showing the panel runs it for the site's style too.
    void tvwSiteStyle_NodeClick(QTreeWidgetItem* node);
    // A folder opened shows the open folder, a folder closed the closed one.
    void tvwSiteStyle_Expand(QTreeWidgetItem* node);
    void tvwSiteStyle_Collapse(QTreeWidgetItem* node);
    // Every entry of the tree, parents before their children, in the tree's order.
    QList<QTreeWidgetItem*> Entries() const;
    // The keys: expand all (from the last entry to the first), collapse all, toggle the
    // selected folder (or the folder of the selected model); each ends with the first entry in
    // view.
    void ExpandAll();
    void CollapseAll();
    void ToggleSelected();

    QTreeWidget* tvwSiteStyle;
    QFrame* picStyle;
    QLabel* imgSiteStyle;
    QLabel* imgDir;
    QLabel* lblStyleInfo;
    QLabel* lblStyleDir;
    QLabel* lblNoPreview;

    // The pictures of ilsImageList: closed folder, open folder, model.
    QIcon m_pictures[3];
    // The entry the preview area shows: a click that also makes the entry current, and the
    // panel shown again on it, read its picture once.
    const QTreeWidgetItem* m_previewed = nullptr;
};

} // namespace talvena
