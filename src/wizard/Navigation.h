// The navigation engine of the wizard: Next and Back, the forward and backward steps along the
// panels visited with the loops over the pages and their objects, and the step guard (the
// button strip disabled and the hourglass while a step runs). It calls the panels through
// their steps (show, commit, leave forward) and never reaches into their controls.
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
class Panel;
class WizardState;

// The parts of the main window the engine reaches besides the panels.
struct WizardFrame {
    QWidget* picLogo = nullptr;    // the logo strip
    QWidget* picButtons = nullptr; // the button strip
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdBack = nullptr;
    // Panel n, 1 to 9.
    std::function<Panel&(int n)> panel;
};

class Navigation {
public:
    Navigation(WizardFrame frame, WizardState& state);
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
    // Prepares panel n and the window around it from the site.
    void ShowPanel(int n);

    int CurrentPanel() const { return m_currentPanel; }
    int CurrentPage() const;
    int CurrentObject() const;
    // One decimal digit per forward step: the panel it left.
    const std::string& PanelHistory() const { return m_panelHistory; }
    classPage& EditPage() const;
    classObject* EditObject() const;

private:
    // Shows panel n in place of the panel that was on screen (`left`).
    void ShowInstead(int n, int left);
    // The step after the last object of a page: the next page's structure or the creation.
    int AfterLastObject();
    template <typename Step> void RunStep(Step step);
    Panel& PanelAt(int n) const { return m_frame.panel(n); }

    // The two panels of the loops, a page's structure and then each of its objects, and the
    // panel that follows the last object of the last page.
    static constexpr int kStructurePanel = 5;
    static constexpr int kObjectPanel = 6;
    static constexpr int kCreationPanel = 7;

    WizardFrame m_frame;
    WizardState& m_state;
    int m_currentPanel = 1;
    std::string m_panelHistory;
};

} // namespace talvena
