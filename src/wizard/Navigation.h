// The navigation engine of the wizard: Next and Back, the forward and backward steps with the
// loops over the pages and their objects, the commit of the panel on screen (validate, then
// store into the site) and the preparation of the panel shown. It reads and fills the panels'
// controls and calls the operations the panels offer; it never draws anything itself.
#pragma once

#include <functional>
#include <memory>
#include <string>

class QPushButton;
class QWidget;

namespace talvena {

class classObject;
class classPage;
class classSite;
class CreationPanel;
class FinishPanel;
class ObjectPanel;
class Panel;
class ProjectPanel;
class PublishPanel;
class RichTextControl;
class SettingsPanel;
class StructurePanel;
class StylePanel;
class WelcomePanel;

// The nine panels of the window.
struct WizardPanels {
    WelcomePanel* welcome = nullptr;
    ProjectPanel* project = nullptr;
    SettingsPanel* settings = nullptr;
    StylePanel* style = nullptr;
    StructurePanel* structure = nullptr;
    ObjectPanel* object = nullptr;
    CreationPanel* creation = nullptr;
    FinishPanel* finish = nullptr;
    PublishPanel* publish = nullptr;

    // Panel n, 1 to 9.
    Panel* Get(int n) const;
};

// The parts of the main window the engine reaches besides the panels.
struct WizardFrame {
    QWidget* form = nullptr;       // the window, taking no input while the site is generated
    QWidget* picLogo = nullptr;    // the logo strip
    QWidget* picButtons = nullptr; // the button strip
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdBack = nullptr;
    RichTextControl* rchConvert = nullptr; // the generator's hidden converter
    // The site in force, and the replacement of it by a fresh one (opening a saved project).
    std::function<classSite&()> site;
    std::function<classSite&()> newSite;
};

class Navigation {
public:
    Navigation(WizardFrame frame, WizardPanels panels);
    ~Navigation();

    // The buttons: with the button strip disabled and the hourglass pointer, Next commits the
    // panel on screen and, when it accepts, steps forward; Back steps back without storing.
    void cmdNext_Click();
    void cmdBack_Click();

    // One forward step from the panel on screen, without committing it.
    void GoNext();
    // One backward step along the panels visited.
    void GoBack();
    // Validates the panel on screen and stores its values; false (after its message) to stay.
    bool CommitPanel();
    // Prepares the controls of panel n from the site.
    void ShowPanel(int n);

    int CurrentPanel() const { return m_currentPanel; }
    int CurrentPage() const { return m_currentPage; }
    int CurrentObject() const { return m_currentObject; }
    // One decimal digit per forward step: the panel it left.
    const std::string& PanelHistory() const { return m_panelHistory; }
    classPage& EditPage() const { return *m_editPage; }
    classObject* EditObject() const { return m_editObject; }

    // Forgets the pages of a site that has just been replaced.
    void SiteReplaced();

private:
    // Shows panel n in place of the panel that was on screen (`left`).
    void ShowInstead(int n, int left);
    // The step after the last object of a page: the next page's structure or the creation.
    int AfterLastObject();
    void Export();
    template <typename Step> void RunStep(Step step);
    bool Refuse(QWidget* focus, const char* message);
    void GiveFocus(QWidget* control);
    classSite& Site() const { return m_frame.site(); }

    WizardFrame m_frame;
    WizardPanels m_panels;

    int m_currentPanel = 1;
    int m_currentPage = 1;
    int m_currentObject = 1;
    std::string m_panelHistory;
    std::unique_ptr<classPage> m_looseEditPage; // the page edited before any of the site's
    classPage* m_editPage;
    classObject* m_editObject = nullptr;
};

} // namespace talvena
