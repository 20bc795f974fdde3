// Panel 3, the general settings of the site: author, e-mail, description, keywords, the
// background music and the number of pages, with a hint for each field under the mouse.
#pragma once

#include "panels/Panel.h"

#include <QHash>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace talvena {

class UpDownArrows;

class SettingsPanel : public Panel {
    Q_OBJECT
public:
    SettingsPanel(QWidget* parent, WizardState& state);

    // The site's settings in the fields, the focus on the author's name.
    void Show() override;
    // An e-mail with "@" (or none) and a sound track that exists (or none); then every field.
    bool Commit() override;

    // The text the hint frame shows while the mouse is over the panel's own background.
    static QString DefaultHint();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdSiteSoundTrack_Click();
    void vsbSiteTotalPages_Change();
    // The mouse moved to a point of the panel: the hint of the control there, the default one
    // over the background, no change over any other control.
    void MouseMovedTo(const QPoint& panelPoint);

    QLabel* lblAuthorName;
    QLineEdit* txtAuthorName;
    QLabel* lblAuthorEmail;
    QLineEdit* txtAuthorEmail;
    QLabel* lblSiteDescription;
    QLineEdit* txtSiteDescription;
    QLabel* lblSiteKeywords;
    QLineEdit* txtSiteKeywords;
    QLabel* lblSiteSoundTrack;
    QLineEdit* txtSiteSoundTrack;
    QPushButton* cmdSiteSoundTrack;
    QLabel* lblSiteTotalPages;
    QLineEdit* txtSiteTotalPages;
    UpDownArrows* vsbSiteTotalPages;
    QGroupBox* fmeInfo;
    QLabel* lblInfo;

    QHash<const QWidget*, QString> m_hints;
};

} // namespace talvena
