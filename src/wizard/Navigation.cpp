#include "wizard/Navigation.h"

#include "model/Page.h"
#include "model/Site.h"
#include "panels/Panel.h"
#include "panels/WizardState.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>

namespace talvena {

Navigation::Navigation(WizardFrame frame, WizardState& state)
    : m_frame(std::move(frame)), m_state(state) {}

Navigation::~Navigation() = default;

int Navigation::CurrentPage() const {
    return m_state.CurrentPage;
}

int Navigation::CurrentObject() const {
    return m_state.CurrentObject;
}

classPage& Navigation::EditPage() const {
    return *m_state.EditPage;
}

classObject* Navigation::EditObject() const {
    return m_state.EditObject;
}

template <typename Step> void Navigation::RunStep(Step step) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Disabling the strip would hand the focus of its button on to some other control: it is
    // put back afterwards, unless the step gave the focus to a control of its own.
    QPointer<QWidget> focusBefore = QApplication::focusWidget();
    if (focusBefore && m_frame.picButtons->isAncestorOf(focusBefore)) focusBefore->clearFocus();
    m_frame.picButtons->setEnabled(false);
    step();
    m_frame.picButtons->setEnabled(true);
    // The window's own focus, which a step gave to a field: a message box that has just closed
    // may still hold the application's focus until the window is active again.
    const QWidget* focus = m_frame.picButtons->window()->focusWidget();
    if (!focus || !focus->isVisible() || !focus->isEnabled()) {
        if (focusBefore && focusBefore->isVisible() && focusBefore->isEnabled())
            focusBefore->setFocus();
        else
            m_frame.cmdNext->setFocus();
    }
    QApplication::restoreOverrideCursor();
}

void Navigation::cmdNext_Click() {
    // One long step at a time: Next while one still runs (possible once an error state of the
    // upload gave the buttons back) does nothing at all.
    if (PanelAt(m_currentPanel).Busy()) return;
    RunStep([this] {
        if (CommitPanel()) GoNext();
    });
}

void Navigation::cmdBack_Click() {
    RunStep([this] { GoBack(); });
}

int Navigation::AfterLastObject() {
    if (m_state.CurrentPage < m_state.Site().TotalPages()) {
        ++m_state.CurrentPage;
        m_state.CurrentObject = 1;
        return kStructurePanel;
    }
    return kCreationPanel;
}

void Navigation::GoNext() {
    const int left = m_currentPanel;
    m_panelHistory += char('0' + left);
    switch (PanelAt(left).LeaveForward()) {
    case Panel::Onward::Refused:
        // Nothing moved: the step leaves no trace.
        m_panelHistory.pop_back();
        return;
    case Panel::Onward::Stay:
        return;
    case Panel::Onward::Next:
        break;
    }
    int next = left + 1;
    const classPage& page = *m_state.EditPage;
    if (left == kStructurePanel && page.Object.Count() == 0) {
        // A page whose structure defines no object (a damaged structure file) has no object
        // panel: the step goes on as after its last object.
        next = AfterLastObject();
    } else if (left == kObjectPanel) {
        if (m_state.CurrentObject < page.TotalObjects() &&
            m_state.CurrentObject < page.Object.Count()) {
            ++m_state.CurrentObject;
            next = kObjectPanel;
        } else {
            next = AfterLastObject();
        }
    }
    m_currentPanel = next;
    ShowInstead(next, left);
}

void Navigation::GoBack() {
    if (m_panelHistory.empty()) return;
    const int left = m_currentPanel;
    m_currentPanel = m_panelHistory.back() - '0';
    m_panelHistory.pop_back();
    if (left == kStructurePanel) {
        if (m_state.CurrentPage > 1) {
            --m_state.CurrentPage;
            m_state.CurrentObject = m_state.Site().Page.Item(m_state.CurrentPage).TotalObjects();
        }
    } else if (left == kObjectPanel) {
        if (m_state.CurrentObject > 1) --m_state.CurrentObject;
    } else if (PanelAt(left).WindowFrame().backRestarts) {
        m_panelHistory.clear();
        m_currentPanel = 1;
        m_state.Restart();
    }
    ShowInstead(m_currentPanel, left);
}

void Navigation::ShowInstead(int n, int left) {
    Panel& panel = PanelAt(n);
    panel.lower();
    panel.show();
    ShowPanel(n);
    if (n != left) {
        Panel& previous = PanelAt(left);
        previous.Leave();
        previous.hide();
    }
}

void Navigation::ShowPanel(int n) {
    Panel& panel = PanelAt(n);
    const PanelFrame& frame = panel.WindowFrame();
    m_frame.cmdNext->setText(frame.next);
    m_frame.cmdBack->setText(frame.back);
    m_frame.cmdNext->setEnabled(true);
    m_frame.cmdBack->setEnabled(frame.backEnabled);
    if (!panel.HasPicture()) panel.SetPicture(PanelAt(1).Picture());
    m_frame.picLogo->setVisible(frame.logo);
    panel.Show();
}

bool Navigation::CommitPanel() {
    return PanelAt(m_currentPanel).Commit();
}

} // namespace talvena
