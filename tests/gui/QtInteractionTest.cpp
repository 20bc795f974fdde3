#include "gui/QtInteraction.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <gtest/gtest.h>

namespace talvena {
namespace {

// Presses the named button of the message box once it is up, noting what it showed.
struct BoxPresser {
    QString title, text, defaultButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    void PressLater(const QString& button) {
        QTimer::singleShot(0, [this, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            format = box->textFormat();
            defaultButton = box->defaultButton() ? box->defaultButton()->objectName() : QString();
            auto* b = box->findChild<QAbstractButton*>(button);
            ASSERT_NE(b, nullptr) << button.toStdString();
            b->click();
        });
    }
};

TEST(QtInteraction, MessageBoxesCarryTheApplicationTitleAndAnswer) {
    QtInteraction ui;
    struct Case {
        int style;
        const char* button;
        int answer;
        QMessageBox::Icon icon;
        const char* defaultButton; // what Enter would press
    } cases[] = {
        {vbYesNo + vbQuestion, "yes", vbYes, QMessageBox::Question, "yes"},
        {vbYesNo + vbQuestion, "no", vbNo, QMessageBox::Question, "yes"},
        {vbYesNo + vbQuestion + vbDefaultButton2, "yes", vbYes, QMessageBox::Question, "no"},
        {vbOKCancel + vbQuestion, "cancel", vbCancel, QMessageBox::Question, "ok"},
        {vbOKCancel + vbQuestion + vbDefaultButton2, "ok", vbOK, QMessageBox::Question, "cancel"},
        {vbOKOnly + vbExclamation, "ok", vbOK, QMessageBox::Warning, "ok"},
        {vbCritical, "ok", vbOK, QMessageBox::Critical, "ok"},
        {vbInformation, "ok", vbOK, QMessageBox::Information, "ok"},
    };
    for (const auto& c : cases) {
        BoxPresser presser;
        presser.PressLater(QString::fromLatin1(c.button));
        EXPECT_EQ(
            ui.MsgBox("C:\\Progetti\\Sito.tvp\r\rErrore durante la lettura del file.", c.style),
            c.answer);
        EXPECT_EQ(presser.title, QStringLiteral("Talvena 1.0"));
        EXPECT_EQ(presser.text,
                  QStringLiteral("C:\\Progetti\\Sito.tvp\n\nErrore durante la lettura del file."));
        EXPECT_EQ(presser.icon, c.icon);
        EXPECT_EQ(presser.defaultButton, QLatin1String(c.defaultButton)) << c.style;
    }
}

// Enter presses the box's default button, Escape gives the safe answer; the default is the
// first button unless the question names another one.
TEST(QtInteraction, EnterAndEscapeGiveEachBoxItsDefaultAndItsSafeAnswer) {
    QtInteraction ui;
    struct Case {
        int style;
        int key;
        int answer;
    } cases[] = {
        {vbYesNo + vbQuestion, Qt::Key_Return, vbYes},
        {vbYesNo + vbQuestion, Qt::Key_Escape, vbNo},
        {vbYesNo + vbQuestion + vbDefaultButton2, Qt::Key_Return, vbNo},
        {vbYesNo + vbQuestion + vbDefaultButton2, Qt::Key_Escape, vbNo},
        {vbYesNoCancel + vbQuestion, Qt::Key_Return, vbYes},
        {vbYesNoCancel + vbQuestion, Qt::Key_Escape, vbCancel},
        {vbYesNoCancel + vbQuestion + vbDefaultButton2, Qt::Key_Enter, vbNo},
        {vbYesNoCancel + vbQuestion + vbDefaultButton3, Qt::Key_Return, vbCancel},
        {vbOKCancel + vbQuestion, Qt::Key_Return, vbOK},
        {vbOKCancel + vbQuestion, Qt::Key_Escape, vbCancel},
        {vbOKOnly + vbExclamation, Qt::Key_Return, vbOK},
        {vbOKOnly + vbExclamation, Qt::Key_Escape, vbOK},
    };
    for (const auto& c : cases) {
        QStringList captions;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* button : box->buttons())
                captions << button->text();
            QTest::keyClick(box, Qt::Key(c.key));
        });
        EXPECT_EQ(ui.MsgBox("Domanda", c.style), c.answer) << c.style << " key " << c.key;
        // What the core takes for the box's default and safe answers agrees with the box.
        EXPECT_EQ(c.key == Qt::Key_Escape ? SafeAnswer(c.style) : DefaultAnswer(c.style), c.answer);
        if (MsgBoxButtons(c.style) == vbYesNoCancel) {
            captions.sort();
            EXPECT_EQ(captions.join(QLatin1Char('|')), QStringLiteral("&No|&Sì|Annulla"));
        }
    }
}

// A server's answer quoted in a message is shown as it is: no markup taken as rich text, no
// control character acted on.
TEST(QtInteraction, AQuotedServerAnswerIsPlainVisibleText) {
    QtInteraction ui;
    BoxPresser presser;
    presser.PressLater(QStringLiteral("ok"));
    ui.MsgBox("Errore nella trasmissione.\r\r<b>550</b> \x1b[2J\a<img src=x>", vbExclamation);
    EXPECT_EQ(presser.format, Qt::PlainText);
    EXPECT_EQ(presser.text,
              QStringLiteral("Errore nella trasmissione.\n\n<b>550</b> \\x1B[2J\\x07<img src=x>"));
}

} // namespace
} // namespace talvena

namespace talvena {
namespace {

// While a step shows the hourglass, a message box shows the normal pointer; afterwards the
// hourglass is back and the owner window has the keyboard again.
TEST(QtInteraction, AMessageBoxShowsTheNormalPointerOverTheHourglass) {
    QWidget owner;
    owner.show();
    QtInteraction ui(&owner);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int shape = -1;
    QTimer::singleShot(0, [&] {
        shape = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : -1;
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->findChild<QAbstractButton*>(QStringLiteral("ok"))->click();
    });
    EXPECT_EQ(ui.MsgBox("Messaggio", vbExclamation), vbOK);
    EXPECT_EQ(shape, Qt::ArrowCursor);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QApplication::restoreOverrideCursor();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&owner));
}

} // namespace
} // namespace talvena
