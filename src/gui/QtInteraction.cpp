#include "gui/QtInteraction.h"

#include "gui/DialogScope.h"
#include "util/ProductNames.h"
#include "util/Strings.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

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
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));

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
    int answerOnClose = vbOK; // Escape or the window's close button
    const bool second = MsgBoxDefaultButton(style) == 2;
    switch (MsgBoxButtons(style)) {
    case vbYesNo: {
        QPushButton* yes = add(QStringLiteral("&Sì"), QMessageBox::YesRole, "yes");
        QPushButton* no = add(QStringLiteral("&No"), QMessageBox::NoRole, "no");
        box.setDefaultButton(second ? no : yes);
        box.setEscapeButton(no);
        answerOnClose = vbNo;
        break;
    }
    case vbOKCancel: {
        QPushButton* ok = add(QStringLiteral("OK"), QMessageBox::AcceptRole, "ok");
        QPushButton* cancel = add(QStringLiteral("Annulla"), QMessageBox::RejectRole, "cancel");
        box.setDefaultButton(second ? cancel : ok);
        box.setEscapeButton(cancel);
        answerOnClose = vbCancel;
        break;
    }
    default: {
        QPushButton* ok = add(QStringLiteral("OK"), QMessageBox::AcceptRole, "ok");
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
        break;
    }
    }
    {
        const DialogScope scope(m_owner);
        box.exec();
    }
    const QString pressed = box.clickedButton() ? box.clickedButton()->objectName() : QString();
    if (pressed == QLatin1String("yes")) return vbYes;
    if (pressed == QLatin1String("no")) return vbNo;
    if (pressed == QLatin1String("cancel")) return vbCancel;
    if (pressed == QLatin1String("ok")) return vbOK;
    return answerOnClose;
}

void QtInteraction::Beep() {
    QApplication::beep();
}

void QtInteraction::DoEvents() {
    QCoreApplication::processEvents();
}

} // namespace talvena
