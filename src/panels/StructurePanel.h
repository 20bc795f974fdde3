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
    // Makes the fifteen thumbnails from the pictures of the program folder.
    StructurePanel(QWidget* parent, WizardState& state);

    // The start-up's check of the fifteen thumbnail files: each is there and is a bitmap. False
    // after a failure it has reported, which ends the program.
    static bool CheckPageStructures();

    // The page of CurrentPage (made when the site has none yet) becomes the page edited: its
    // heading, title and structure, the focus on the title.
    void Show() override;
    // A page title; then the title and the structure go into the page, whose objects are made
    // anew from the structure, their contents carried over.
    bool Commit() override;
    // Up and Down scroll the thumbnails by a row of positions; the key goes on to the control.
    bool KeyDown(QKeyEvent* key) override;

    // The structure last clicked, or the page's when the panel was shown.
    int SelectedStructure() const { return m_selectedStructure; }
    // Where thumbnail n lies in the container, in twips: five to a row, 75 twips between the
    // columns and 120 between the rows.
    static QPoint ThumbnailPlace(int n);

    static constexpr int ThumbnailWidth = 1590;
    static constexpr int ThumbnailHeight = 1260;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Places the fifteen thumbnails and loads their pictures; a picture that cannot be read
    // (damaged after the start-up's check) is reported and its thumbnail stays empty.
    void LoadPageStructures();
    // A click on thumbnail n: the frame moves onto it and n becomes the selected structure.
    void imgPage_Click(int n);
    // Scrolls the thumbnails to the scroll bar's position.
    void vsbPageStyle_Change();
    // Moves the frame onto thumbnail n, keeping its size.
    void MoveFrameTo(int n);

    QLabel* lblPageNo;
    QLineEdit* txtPageTitle;
    QFrame* picPageContainer;
    QFrame* picContainer;
    QScrollBar* vsbPageStyle;
    ShapeFrame* shpPage;
    QLabel* imgPageTemplate; // imgPage(0): the thumbnail the others are made from, never shown

    int m_selectedStructure = 1;
    std::vector<QLabel*> m_thumbnails; // imgPage(1) to imgPage(15)
};

} // namespace talvena
