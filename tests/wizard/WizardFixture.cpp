/*
 * Drives the real main window the way a person would for wizard tests. SetUp installs the program
 * data and routes messages and dialogs to the scripted answerers, and Start builds and shows the
 * window. The other methods locate controls by object name to click, type and walk panels. Most
 * steps assert what must be on screen before acting, so a walk stops at the first panel that
 * differs. TearDown destroys the window first, checks that every script was used, and then undoes
 * SetUp in reverse order.
 */
#include "WizardFixture.h"

#include "gui/QtRichTextControl.h"
#include "panels/Panel.h"
#include "panels/StylePanel.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <fstream>

namespace fs = std::filesystem;

namespace talvena::test {

void WizardTest::SetUp() {
    HostTest::SetUp();
    InstallProgramData();
    m_scopedMessages = std::make_unique<ScopedUI>(messages);
    SetDialogs(&dialogs);
}

void WizardTest::TearDown() {
    // The window goes first, so anything it raises while closing is still met by the scripts
    // before they are verified.
    m_window.reset();
    // The scope refers to *m_realMessages, so it is released before the object it points at.
    m_scopedRealMessages.reset();
    m_realMessages.reset();
    boxes.VerifyAllAnswered();
    messages.VerifyAllShown();
    dialogs.VerifyAllAsked();
    // Dialogs are unset before the scoped messages end, the reverse of SetUp.
    SetDialogs(nullptr);
    m_scopedMessages.reset();
    HostTest::TearDown();
}

void WizardTest::Start(const std::string& commandLine) {
    m_window = std::make_unique<frmMain>();
    // Boxes kept from an earlier UseRealMessageBoxes get this new window as owner.
    if (m_realMessages) m_realMessages->SetOwner(m_window.get());
    m_window->SetCommandLine(commandLine);
    // An ASSERT in a void helper returns only from that helper; callers learn of it through
    // HasFailure.
    ASSERT_TRUE(m_window->Load());
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    // The first showing runs once the window is up.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // Either panel 1 or panel 2 counts; qWaitFor polls until one is visible or its timeout
        // passes.
        for (int n : {1, 2}) {
            const auto* panel =
                m_window->findChild<QWidget*>(QStringLiteral("picPanel(%1)").arg(n));
            if (panel && panel->isVisible()) return true;
        }
        return false;
    }));
}

void WizardTest::UseRealMessageBoxes() {
    if (m_realMessages) return; // in force already, its owner the window of each Start
    m_realMessages = std::make_unique<QtInteraction>(m_window.get());
    m_scopedRealMessages = std::make_unique<ScopedUI>(*m_realMessages);
}

void WizardTest::Next() {
    auto* next = Find<QPushButton>(QStringLiteral("cmdNext"));
    // A missing or a disabled button fails here, so a walk never clicks past a panel that refuses
    // to advance.
    ASSERT_TRUE(next && next->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
}

void WizardTest::Back() {
    auto* back = Find<QPushButton>(QStringLiteral("cmdBack"));
    ASSERT_TRUE(back && back->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
}

// Scans panels 1 to 9 and returns the last visible one, or 0 with none. With panels 4 and 6 both
// visible it returns 6 and records a count failure.
int WizardTest::Shown() {
    int visible = 0, count = 0;
    for (int n = 1; n <= 9; ++n) {
        const auto* panel = m_window->findChild<QWidget*>(QStringLiteral("picPanel(%1)").arg(n));
        if (panel && panel->isVisible()) {
            visible = n;
            ++count;
        }
    }
    EXPECT_EQ(count, 1) << "panels on screen";
    EXPECT_EQ(visible, Wizard().CurrentPanel());
    return visible;
}

void WizardTest::Type(const QString& box, const QString& text) {
    auto* edit = Find<QLineEdit>(box);
    if (!edit) return;
    edit->setFocus();
    edit->selectAll();
    // Typing nothing would leave the selection in place, so an empty text is made by deleting the
    // selection.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        TypeKeys(edit, text);
    // Confirms the box kept every key that was sent.
    EXPECT_EQ(edit->text(), text) << box.toStdString();
}

void WizardTest::TypeKeys(QWidget* control, const QString& text) {
    for (const QChar c : text) {
        // ASCII goes through keyClick with the character. Any other character is sent with the key
        // code of its upper case and itself as text, e.g. 'è' with the code of 'È' and text "è".
        if (c.unicode() < 128)
            QTest::keyClick(control, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, control, Qt::Key(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
    }
}

void WizardTest::Key(int key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    // Falls back to the window when nothing has focus or the focus lies in another window.
    if (!target || target->window() != m_window.get()) target = m_window.get();
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

void WizardTest::ClickPageArrow(bool up) {
    auto* arrows = Find<QWidget>(QStringLiteral("vsbSiteTotalPages"));
    // Horizontally centred, 2 pixels inside the top or bottom edge: on a 20-pixel control, y 2 or
    // y 18.
    const QPoint at(arrows->width() / 2, up ? 2 : arrows->height() - 2);
    QTest::mouseClick(arrows, Qt::LeftButton, {}, at);
}

void WizardTest::Accelerator(char letter) {
    QAbstractButton* pressed = nullptr;
    const QString mnemonic = QStringLiteral("&") + QChar::fromLatin1(letter);
    // When several buttons carry the mnemonic, the last one found is the one expected to react.
    for (QAbstractButton* button : m_window->findChildren<QAbstractButton*>())
        if (button->isVisible() && button->isEnabled() &&
            button->text().contains(mnemonic, Qt::CaseInsensitive))
            pressed = button;
    ASSERT_NE(pressed, nullptr) << "no button for Alt+" << letter;
    // The spy exists before the key is sent, so a click delivered later is still counted.
    QSignalSpy clicked(pressed, &QAbstractButton::clicked);
    // Letter key codes run consecutively from Qt::Key_A, so 'n' is raised to 'N' and gives Key_A +
    // 13, which is Key_N.
    Key(Qt::Key_A + (QChar::fromLatin1(letter).toUpper().unicode() - 'A'), Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return clicked.count() == 1; }))
        << "Alt+" << letter << " did not press " << pressed->objectName().toStdString();
}

QTreeWidgetItem* WizardTest::AddStyleCategory(const QString& text) {
    return new QTreeWidgetItem(Find<QTreeWidget>(QStringLiteral("tvwSiteStyle")), {text});
}

QTreeWidgetItem* WizardTest::AddStyleModel(QTreeWidgetItem* category, const QString& text) {
    return new QTreeWidgetItem(category, {text});
}

QList<QTreeWidgetItem*> WizardTest::StyleEntries() {
    QList<QTreeWidgetItem*> entries;
    // The iterator walks depth first, so each category precedes its models.
    for (QTreeWidgetItemIterator it(Find<QTreeWidget>(QStringLiteral("tvwSiteStyle"))); *it; ++it)
        entries << *it;
    return entries;
}

void WizardTest::SelectStyle(QTreeWidgetItem* entry) {
    QTreeWidget* tree = Find<QTreeWidget>(QStringLiteral("tvwSiteStyle"));
    // A collapsed parent gives its child no visible rectangle, so it is expanded before scrolling.
    if (entry->parent()) entry->parent()->setExpanded(true);
    tree->scrollToItem(entry);
    const QRect place = tree->visualItemRect(entry);
    // visualItemRect is in viewport coordinates, hence the click goes to the viewport.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, place.center());
    EXPECT_EQ(tree->currentItem(), entry);
}

void WizardTest::ClickThumbnail(int n) {
    auto* thumbnail = Find<QLabel>(QStringLiteral("imgPage(%1)").arg(n));
    auto* container = Find<QWidget>(QStringLiteral("picContainer"));
    auto* frame = Find<QFrame>(QStringLiteral("picPageContainer"));
    ASSERT_TRUE(thumbnail && container && frame) << "thumbnail " << n;
    // Recomputed on each call because scrolling moves the container. Adding the container's
    // position turns the thumbnail's geometry into frame coordinates, the ones contentsRect and
    // childAt use.
    const auto place = [&] { return thumbnail->geometry().translated(container->pos()); };
    const QRect view = frame->contentsRect();
    // At most four arrow presses, each one up while the thumbnail lies above the view and down
    // otherwise.
    for (int guard = 0; guard < 4 && !view.contains(place()); ++guard)
        Key(place().top() < view.top() ? Qt::Key_Up : Qt::Key_Down);
    ASSERT_TRUE(view.contains(place())) << "thumbnail " << n << " out of view";
    // Where the mouse lands: the frame above the thumbnails lets clicks through.
    const QPoint at = place().center();
    QWidget* under = frame->childAt(at);
    ASSERT_EQ(under, thumbnail) << "thumbnail " << n << " is covered";
    // mouseClick takes a position local to the clicked widget, so the point is mapped from the
    // frame.
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(frame, at));
}

void WizardTest::ChoosePicture(const std::string& modelPath) {
    // The answer is queued first because the file dialog is asked while the click is handled.
    dialogs.AnswerFile(modelPath);
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("cmdObjImage")), Qt::LeftButton);
    EXPECT_EQ(Find<QLineEdit>(QStringLiteral("txtObjImage"))->text(),
              QString::fromStdString(modelPath));
}

FormatButton* WizardTest::ToolbarButton(int index) {
    // Unlisted indices such as 1, 4, 8 and 11 yield nullptr without a Find failure.
    static const std::map<int, const char*> names = {
        {2, "tlbTextBold"},  {3, "tlbTextItalic"}, {5, "tlbTextLeft"},      {6, "tlbTextCenter"},
        {7, "tlbTextRight"}, {9, "tlbTextSizeUp"}, {10, "tlbTextSizeDown"}, {12, "tlbTextColor"},
    };
    const auto name = names.find(index);
    return name == names.end() ? nullptr : Find<FormatButton>(QString::fromLatin1(name->second));
}

RichTextControl& WizardTest::EditorControl() {
    auto* control = Find<QtRichTextControl>(QStringLiteral("rchTextControl"));
    // A reference cannot be null, so a missing editor throws.
    if (!control) throw std::logic_error("no editor");
    return *control;
}

void WizardTest::ClickToolbar(int index) {
    QToolButton* button = ToolbarButton(index);
    ASSERT_NE(button, nullptr) << "toolbar button " << index;
    ASSERT_TRUE(button->isEnabled()) << "toolbar button " << index;
    QTest::mouseClick(button, Qt::LeftButton);
}

void WizardTest::SelectInEditor(int start, int length) {
    auto* editor = Find<QTextEdit>(QStringLiteral("rchText"));
    editor->setFocus();
    // Ctrl+Home fixes the starting point. Start 3 and length 2 then give three Right presses and
    // two Shift+Right presses, selecting 3 to 5.
    Key(Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < start; ++i)
        Key(Qt::Key_Right);
    for (int i = 0; i < length; ++i)
        Key(Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(editor->textCursor().selectionStart(), start);
    ASSERT_EQ(editor->textCursor().selectionEnd(), start + length);
}

void WizardTest::WalkNewSiteToStyle(const QString& title, int pages) {
    ASSERT_EQ(Shown(), 1);
    Next();
    ASSERT_EQ(Shown(), 2);
    Type(QStringLiteral("txtSiteTitle"), title);
    Next();
    ASSERT_EQ(Shown(), 3);
    Type(QStringLiteral("txtAuthorName"), QStringLiteral("Anna Rossi"));
    Type(QStringLiteral("txtAuthorEmail"), QStringLiteral("anna@esempio.it"));
    // The text is reread after every click: going from 1 to 4 takes three up clicks, and 20 clicks
    // at most.
    auto* counter = Find<QLineEdit>(QStringLiteral("txtSiteTotalPages"));
    // The counter moves one step per arrow click, as a person would press it.
    for (int guard = 0; guard < 20 && counter->text().toInt() != pages; ++guard)
        ClickPageArrow(counter->text().toInt() < pages);
    Next();
    ASSERT_EQ(Shown(), 4);
}

void WizardTest::PassStylePanel() {
    ASSERT_EQ(Shown(), 4);
    QTreeWidget* tree = Find<QTreeWidget>(QStringLiteral("tvwSiteStyle"));
    QTreeWidgetItem* model = nullptr;
    // An existing entry with that full path is reused, the last match winning; otherwise it is
    // added, so there is always one to select.
    for (QTreeWidgetItem* entry : StyleEntries())
        if (StylePanel::FullPath(entry) == "Arte\\Galleria") model = entry;
    if (!model)
        model = AddStyleModel(AddStyleCategory(QStringLiteral("Arte")), QStringLiteral("Galleria"));
    SelectStyle(model);
    EXPECT_EQ(tree->currentItem(), model);
    Next();
}

void WizardTest::PassStructurePanel(const QString& title, int structure) {
    ASSERT_EQ(Shown(), 5);
    Type(QStringLiteral("txtPageTitle"), title);
    ClickThumbnail(structure);
    EXPECT_EQ(PanelNo<StructurePanel>(5).SelectedStructure(), structure);
    Next();
}

void WizardTest::WalkToCreation() {
    // Bounded at 200 steps so a wizard that never reaches panel 7 cannot loop forever.
    for (int guard = 0; guard < 200 && Wizard().CurrentPanel() != 7; ++guard) {
        // A failed assertion only leaves the helper that raised it, so the walk stops here
        // instead.
        if (HasFailure()) return;
        // Panel 5 with an empty page title gets a title built from the page number and structure
        // 1. Every other step is a plain Next.
        if (Wizard().CurrentPanel() == 5 &&
            Find<QLineEdit>(QStringLiteral("txtPageTitle"))->text().isEmpty())
            PassStructurePanel(QStringLiteral("Pagina %1").arg(Wizard().CurrentPage()), 1);
        else
            Next();
    }
    EXPECT_EQ(Shown(), 7);
}

void WizardTest::WalkNewSiteToFinish(const QString& title, const QString& folder) {
    // One page, so only a single structure panel lies between style and creation.
    WalkNewSiteToStyle(title, 1);
    PassStylePanel();
    WalkToCreation();
    Type(QStringLiteral("txtExportDir"), folder);
    Next();
    ASSERT_EQ(Shown(), 8);
}

QString WizardTest::Heading() {
    return Find<QLabel>(Wizard().CurrentPanel() == 5 ? QStringLiteral("lblPageNo")
                                                     : QStringLiteral("lblPageObject"))
        ->text();
}

} // namespace talvena::test
