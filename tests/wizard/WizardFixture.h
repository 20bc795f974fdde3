// The real wizard window on the offscreen platform, with drive C: a temporary folder, the
// program folder C:\Programma holding the shipped data, and every message and dialog answered
// by a script the test writes.
#pragma once

#include "gui/FormatButton.h"
#include "gui/QtInteraction.h"
#include "panels/CreationPanel.h"
#include "panels/ObjectPanel.h"
#include "panels/PublishPanel.h"
#include "panels/StructurePanel.h"
#include "panels/StylePanel.h"
#include "richtext/RichTextControl.h"
#include "support/BoxAnswerer.h"
#include "support/ExpectedInteraction.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "wizard/MainWindow.h"

#include <QApplication>
#include <QtTest>
#include <memory>
#include <stdexcept>

class QTreeWidgetItem;

// Texts of Qt in test failures.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace talvena::test {

class WizardTest : public HostTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the window, loads it and shows it with the command line given; waits until the
    // first showing is done.
    void Start(const std::string& commandLine = "");
    frmMain& Window() { return *m_window; }
    Navigation& Wizard() { return m_window->Wizard(); }

    // The control of the window named so; fails the test when there is none.
    template <typename T> T* Find(const QString& name) {
        T* found = m_window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    template <typename T = QWidget> T* Control(const char* name) {
        return Find<T>(QString::fromLatin1(name));
    }
    // Panel n (picPanel(n)), for the operations it offers besides its controls.
    template <typename T> T& PanelNo(int n) {
        T* panel = Find<T>(QStringLiteral("picPanel(%1)").arg(n));
        if (!panel) throw std::logic_error("no panel " + std::to_string(n));
        return *panel;
    }

    void Next();
    void Back();
    // The panel on screen: the engine's number, checked against the one panel that shows.
    int Shown();
    // Replaces the text of a text box as a person does: select all, type.
    void Type(const QString& box, const QString& text);
    // Types the text into the control key by key, accented letters included.
    static void TypeKeys(QWidget* control, const QString& text);
    // A key as the keyboard sends it: to the control that has the focus.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Alt and a letter, pressing the visible button whose caption underlines it; waits for the
    // button's click, which Qt gives after showing the button pressed for a moment.
    void Accelerator(char letter);

    // One click on the up or the down arrow of the page counter of panel 3.
    void ClickPageArrow(bool up);

    // Entries of the style tree as the catalogue would give them: a category and its models.
    QTreeWidgetItem* AddStyleCategory(const QString& text);
    QTreeWidgetItem* AddStyleModel(QTreeWidgetItem* category, const QString& text);
    void SelectStyle(QTreeWidgetItem* entry);

    // Clicks thumbnail n of panel 5 where a person sees it, first scrolling the grid with the
    // arrow keys when it lies out of view.
    void ClickThumbnail(int n);
    // Chooses the picture of the image object on screen through the file dialog.
    void ChoosePicture(const std::string& modelPath);
    // Button `index` (2 to 12) of the text toolbar.
    FormatButton* ToolbarButton(int index);
    // Clicks button `index` (2 to 12) of the text toolbar.
    void ClickToolbar(int index);
    // The text editor of panel 6 as the rich-text control the panel reads and fills.
    RichTextControl& EditorControl();
    // Every entry of the style tree, parents before their children.
    QList<QTreeWidgetItem*> StyleEntries();
    // Selects `length` characters of the text editor from character `start` with the keyboard,
    // as Qt counts them (a paragraph break is one character).
    void SelectInEditor(int start, int length);

    // From the welcome panel through a new project's settings to the style panel.
    void WalkNewSiteToStyle(const QString& title, int pages);
    // Through the style panel, picking the model "Arte\Galleria" of the shipped catalogue.
    void PassStylePanel();
    // A page's title and structure on panel 5, then Next.
    void PassStructurePanel(const QString& title, int structure);
    // Next through the remaining pages (structure 1, a text) and objects up to panel 7.
    void WalkToCreation();
    // From the welcome panel, a new site of one page generated into `folder`: on panel 8.
    void WalkNewSiteToFinish(const QString& title, const QString& folder);
    // The heading of panel 5 or 6.
    QString Heading();

    // From here on the window's own message boxes open for real, answered by `boxes`.
    void UseRealMessageBoxes();

    ExpectedInteraction messages;
    ScriptedDialogs dialogs;
    BoxAnswerer boxes;

private:
    std::unique_ptr<ScopedUI> m_scopedMessages;
    std::unique_ptr<QtInteraction> m_realMessages;
    std::unique_ptr<ScopedUI> m_scopedRealMessages;
    std::unique_ptr<frmMain> m_window;
};

} // namespace talvena::test
