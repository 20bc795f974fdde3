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

class StylePanel : public Panel {
    Q_OBJECT
public:
    explicit StylePanel(QWidget* parent);

    // Fills the tree from the catalogue of the program folder; false after a failure it has
    // reported, which ends the program.
    bool LoadStyleCatalogue();
    // The tree's click on an entry; the engine calls it too when it shows the panel.
    void tvwSiteStyle_NodeClick(QTreeWidgetItem* node);
    // A folder opened shows the open folder, a folder closed the closed one.
    void tvwSiteStyle_Expand(QTreeWidgetItem* node);
    void tvwSiteStyle_Collapse(QTreeWidgetItem* node);

    // The texts of the entry's ancestors and its own, from the top, joined by backslashes.
    static std::string FullPath(const QTreeWidgetItem* node);
    // Every entry of the tree, parents before their children, in the tree's order.
    QList<QTreeWidgetItem*> Entries() const;

    // The keys of the window on this panel: expand all (from the last entry to the first),
    // collapse all, toggle the selected folder (or the folder of the selected model); each
    // ends with the first entry in view.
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

private:
    // The pictures of ilsImageList: closed folder, open folder, model.
    QIcon m_pictures[3];
};

} // namespace talvena
