#include "WizardFixture.h"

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
    m_window.reset();
    messages.VerifyAllShown();
    dialogs.VerifyAllAsked();
    SetDialogs(nullptr);
    m_scopedMessages.reset();
    HostTest::TearDown();
}

void WizardTest::Start(const std::string& commandLine) {
    m_window = std::make_unique<frmMain>();
    m_window->SetCommandLine(commandLine);
    ASSERT_TRUE(m_window->Load());
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    // The first showing runs once the window is up.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Panels().welcome->isVisible() || Panels().project->isVisible(); }));
}

void WizardTest::Next() {
    auto* next = Find<QPushButton>(QStringLiteral("cmdNext"));
    ASSERT_TRUE(next && next->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
}

void WizardTest::Back() {
    auto* back = Find<QPushButton>(QStringLiteral("cmdBack"));
    ASSERT_TRUE(back && back->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
}

int WizardTest::Shown() {
    int visible = 0, count = 0;
    for (int n = 1; n <= 9; ++n) {
        if (Panels().Get(n)->isVisible()) {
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
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        TypeKeys(edit, text);
    EXPECT_EQ(edit->text(), text) << box.toStdString();
}

void WizardTest::TypeKeys(QWidget* control, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(control, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, control, Qt::Key(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
    }
}

void WizardTest::Key(int key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != m_window.get()) target = m_window.get();
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

void WizardTest::ClickPageArrow(bool up) {
    auto* arrows = Find<QWidget>(QStringLiteral("vsbSiteTotalPages"));
    const QPoint at(arrows->width() / 2, up ? 2 : arrows->height() - 2);
    QTest::mouseClick(arrows, Qt::LeftButton, {}, at);
}

void WizardTest::Accelerator(char letter) {
    QAbstractButton* pressed = nullptr;
    const QString mnemonic = QStringLiteral("&") + QChar::fromLatin1(letter);
    for (QAbstractButton* button : m_window->findChildren<QAbstractButton*>())
        if (button->isVisible() && button->isEnabled() &&
            button->text().contains(mnemonic, Qt::CaseInsensitive))
            pressed = button;
    ASSERT_NE(pressed, nullptr) << "no button for Alt+" << letter;
    QSignalSpy clicked(pressed, &QAbstractButton::clicked);
    Key(Qt::Key_A + (QChar::fromLatin1(letter).toUpper().unicode() - 'A'), Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return clicked.count() == 1; }))
        << "Alt+" << letter << " did not press " << pressed->objectName().toStdString();
}

QTreeWidgetItem* WizardTest::AddStyleCategory(const QString& text) {
    return new QTreeWidgetItem(Panels().style->tvwSiteStyle, {text});
}

QTreeWidgetItem* WizardTest::AddStyleModel(QTreeWidgetItem* category, const QString& text) {
    return new QTreeWidgetItem(category, {text});
}

void WizardTest::SelectStyle(QTreeWidgetItem* entry) {
    QTreeWidget* tree = Panels().style->tvwSiteStyle;
    if (entry->parent()) entry->parent()->setExpanded(true);
    tree->scrollToItem(entry);
    const QRect place = tree->visualItemRect(entry);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, place.center());
    EXPECT_EQ(tree->currentItem(), entry);
}

void WizardTest::ClickThumbnail(int n) {
    StructurePanel& panel = *Panels().structure;
    QLabel* thumbnail = panel.Thumbnail(n);
    ASSERT_NE(thumbnail, nullptr) << "thumbnail " << n;
    const auto place = [&] { return thumbnail->geometry().translated(panel.picContainer->pos()); };
    const QRect view = panel.picPageContainer->contentsRect();
    for (int guard = 0; guard < 4 && !view.contains(place()); ++guard)
        Key(place().top() < view.top() ? Qt::Key_Up : Qt::Key_Down);
    ASSERT_TRUE(view.contains(place())) << "thumbnail " << n << " out of view";
    // Where the mouse lands: the frame above the thumbnails lets clicks through.
    const QPoint at = place().center();
    QWidget* under = panel.picPageContainer->childAt(at);
    ASSERT_EQ(under, thumbnail) << "thumbnail " << n << " is covered";
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(panel.picPageContainer, at));
}

void WizardTest::ChoosePicture(const std::string& modelPath) {
    dialogs.AnswerFile(modelPath);
    QTest::mouseClick(Panels().object->cmdObjImage, Qt::LeftButton);
    EXPECT_EQ(Panels().object->txtObjImage->text(), QString::fromStdString(modelPath));
}

void WizardTest::ClickToolbar(int index) {
    QToolButton* button = Panels().object->ToolbarButton(index);
    ASSERT_NE(button, nullptr) << "toolbar button " << index;
    ASSERT_TRUE(button->isEnabled()) << "toolbar button " << index;
    QTest::mouseClick(button, Qt::LeftButton);
}

void WizardTest::SelectInEditor(int start, int length) {
    QTextEdit* editor = Panels().object->rchText;
    editor->setFocus();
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
    auto* counter = Find<QLineEdit>(QStringLiteral("txtSiteTotalPages"));
    // The counter moves one step per arrow click, as a person would press it.
    for (int guard = 0; guard < 20 && counter->text().toInt() != pages; ++guard)
        ClickPageArrow(counter->text().toInt() < pages);
    Next();
    ASSERT_EQ(Shown(), 4);
}

void WizardTest::PassStylePanel() {
    ASSERT_EQ(Shown(), 4);
    QTreeWidget* tree = Panels().style->tvwSiteStyle;
    QTreeWidgetItem* model = nullptr;
    for (QTreeWidgetItem* entry : Panels().style->Entries())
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
    EXPECT_EQ(Panels().structure->SelectedStructure(), structure);
    Next();
}

void WizardTest::WalkToCreation() {
    for (int guard = 0; guard < 200 && Wizard().CurrentPanel() != 7; ++guard) {
        if (HasFailure()) return;
        if (Wizard().CurrentPanel() == 5 && Panels().structure->txtPageTitle->text().isEmpty())
            PassStructurePanel(QStringLiteral("Pagina %1").arg(Wizard().CurrentPage()), 1);
        else
            Next();
    }
    EXPECT_EQ(Shown(), 7);
}

QString WizardTest::Heading() {
    return Wizard().CurrentPanel() == 5 ? Panels().structure->lblPageNo->text()
                                        : Panels().object->lblPageObject->text();
}

} // namespace talvena::test
