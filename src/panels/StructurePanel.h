// Panel 5, the title and the structure of one page: the fifteen structures as thumbnails in a
// grid of five columns that scrolls by rows, with a red frame on the chosen one.
#pragma once

#include "panels/Panel.h"

#include <QPoint>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace talvena {

class ShapeFrame;

class StructurePanel : public Panel {
    Q_OBJECT
public:
    explicit StructurePanel(QWidget* parent);

    // Loads the fifteen thumbnails; false after a failure it has reported, which ends the
    // program.
    bool LoadPageStructures();
    // A click on thumbnail n: the frame moves onto it and n becomes the selected structure.
    void imgPage_Click(int n);
    // Thumbnail n (imgPage(n)), 1 to 15, once loaded; nullptr otherwise.
    QLabel* Thumbnail(int n) const;
    // Scrolls the thumbnails to the scroll bar's position.
    void vsbPageStyle_Change();

    int SelectedStructure() const { return m_selectedStructure; }
    void SetSelectedStructure(int n) { m_selectedStructure = n; }
    // Where thumbnail n lies in the container, in twips: five to a row, 75 twips between the
    // columns and 120 between the rows.
    static QPoint ThumbnailPlace(int n);
    // Moves the frame onto thumbnail n, keeping its size.
    void MoveFrameTo(int n);

    static constexpr int ThumbnailWidth = 1590;
    static constexpr int ThumbnailHeight = 1260;

    QLabel* lblPageNo;
    QLineEdit* txtPageTitle;
    QFrame* picPageContainer;
    QFrame* picContainer;
    QScrollBar* vsbPageStyle;
    ShapeFrame* shpPage;
    QLabel* imgPageTemplate; // imgPage(0): the thumbnail the others are made from, never shown

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_selectedStructure = 1;
    std::vector<QLabel*> m_thumbnails; // imgPage(1) to imgPage(15)
};

} // namespace talvena
