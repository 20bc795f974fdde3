#include "gui/QtInteraction.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <gtest/gtest.h>

namespace talvena {
namespace {

// Presses the named button of the message box once it is up, noting what it showed.
struct BoxPresser {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    void PressLater(const QString& button) {
        QTimer::singleShot(0, [this, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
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
    } cases[] = {
        {vbYesNo + vbQuestion, "yes", vbYes, QMessageBox::Question},
        {vbYesNo + vbQuestion, "no", vbNo, QMessageBox::Question},
        {vbOKCancel + vbQuestion, "cancel", vbCancel, QMessageBox::Question},
        {vbOKOnly + vbExclamation, "ok", vbOK, QMessageBox::Warning},
        {vbCritical, "ok", vbOK, QMessageBox::Critical},
        {vbInformation, "ok", vbOK, QMessageBox::Information},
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
    }
}

} // namespace
} // namespace talvena
