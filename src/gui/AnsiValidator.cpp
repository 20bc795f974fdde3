/*
 * Refuses text that FirstNonAnsi finds fault with and gives the box a tooltip explaining the
 * refusal.
 */
#include "gui/AnsiValidator.h"

#include "util/CodePage.h"

#include <QLineEdit>
#include <QToolTip>

namespace talvena {

QValidator::State AnsiValidator::validate(QString& input, int& position) const {
    (void)position;
    // The whole text is checked on each edit. A refused edit leaves the box unchanged and makes
    // QLineEdit emit inputRejected.
    return FirstNonAnsi(input.toStdString()) == 0 ? Acceptable : Invalid;
}

QString AnsiValidator::Refusal() {
    return QStringLiteral("Questo carattere non può essere usato: le pagine e i progetti di "
                          "Talvena accettano le lettere dell'alfabeto latino occidentale.");
}

void AcceptAnsiOnly(QLineEdit* box) {
    box->setValidator(new AnsiValidator(box));
    QObject::connect(box, &QLineEdit::inputRejected, box, [box] {
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), AnsiValidator::Refusal(),
                           box);
    });
}

} // namespace talvena
