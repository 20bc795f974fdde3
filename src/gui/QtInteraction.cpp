/*
 * Shows the wizard's messages as Qt message boxes. The style's icon, button set and default button
 * pick the box's look, and the object name of the pressed button maps back to a vb answer code.
 * Beep and DoEvents hand on to Qt.
 */
#include "gui/QtInteraction.h"

#include "gui/DialogScope.h"
#include "util/ProductNames.h"
#include "util/Strings.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

namespace talvena {

int QtInteraction::MsgBox(std::string_view text, int style) {
    return MsgBoxWithTitle(text, style, AppTitle);
}

int QtInteraction::MsgBoxWithTitle(std::string_view text, int style, std::string_view title) {
    // Texts break lines with CR alone, which a label would not show as a break. A message may
    // quote a server or a file's name: it is shown as plain text, its control characters
    // visible.
    const std::string visible = VisibleText(text);
    QString body = QString::fromUtf8(visible.data(), qsizetype(visible.size()));
    // CRLF is replaced first and a lone CR second, so a CRLF pair becomes one line break and not
    // two.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));

    // m_owner may be null, and the box then has no parent window.
    QMessageBox box(m_owner);
    box.setWindowTitle(QString::fromUtf8(title.data(), qsizetype(title.size())));
    box.setTextFormat(Qt::PlainText);
    box.setText(body);
    switch (MsgBoxIcon(style)) {
    case vbCritical:
        box.setIcon(QMessageBox::Critical);
        break;
    case vbQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case vbExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case vbInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    auto add = [&box](const QString& caption, QMessageBox::ButtonRole role, const char* name) {
        QPushButton* button = box.addButton(caption, role);
        button->setObjectName(QLatin1String(name));
        return button;
    };
    // The buttons in their order; Escape and the window's close button give the safe answer.
    QList<QPushButton*> buttons;
    QPushButton* escape = nullptr;
    switch (MsgBoxButtons(style)) {
    case vbYesNo:
        buttons << add(QStringLiteral("&Sì"), QMessageBox::YesRole, "yes");
        buttons << (escape = add(QStringLiteral("&No"), QMessageBox::NoRole, "no"));
        break;
    case vbYesNoCancel:
        buttons << add(QStringLiteral("&Sì"), QMessageBox::YesRole, "yes");
        buttons << add(QStringLiteral("&No"), QMessageBox::NoRole, "no");
        buttons << (escape = add(QStringLiteral("Annulla"), QMessageBox::RejectRole, "cancel"));
        break;
    case vbOKCancel:
        buttons << add(QStringLiteral("OK"), QMessageBox::AcceptRole, "ok");
        buttons << (escape = add(QStringLiteral("Annulla"), QMessageBox::RejectRole, "cancel"));
        break;
    default:
        buttons << (escape = add(QStringLiteral("OK"), QMessageBox::AcceptRole, "ok"));
        break;
    }
    // The default is taken as 1-based and capped at the number of buttons: asking for the third
    // button of a Yes/No box chooses No.
    const int preferred = std::min(MsgBoxDefaultButton(style), int(buttons.size()));
    box.setDefaultButton(buttons[preferred - 1]);
    // The escape button is the last one of each set: No, Cancel, or the lone OK.
    box.setEscapeButton(escape);
    {
        // Scoped around exec only, so the cursor is restored and the owner reactivated before the
        // answer is read.
        const DialogScope scope(m_owner);
        box.exec();
    }
    const QString pressed = box.clickedButton() ? box.clickedButton()->objectName() : QString();
    if (pressed == QLatin1String("yes")) return vbYes;
    if (pressed == QLatin1String("no")) return vbNo;
    if (pressed == QLatin1String("cancel")) return vbCancel;
    if (pressed == QLatin1String("ok")) return vbOK;
    // Reached when no button with one of the four names was clicked; the style's SafeAnswer
    // decides the result.
    return SafeAnswer(style);
}

void QtInteraction::Beep() {
    QApplication::beep();
}

void QtInteraction::DoEvents() {
    // Runs the pending events once without waiting, so a long step can repaint between its parts.
    QCoreApplication::processEvents();
}

} // namespace talvena
