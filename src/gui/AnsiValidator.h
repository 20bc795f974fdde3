// Keeps out of a text box every character that the program's files (windows-1252) cannot hold,
// as it is typed or pasted, and says why beside the box.
#pragma once

#include <QValidator>

class QLineEdit;

namespace talvena {

class AnsiValidator : public QValidator {
    Q_OBJECT
public:
    explicit AnsiValidator(QObject* parent = nullptr) : QValidator(parent) {}
    State validate(QString& input, int& position) const override;

    // The sentence shown when a character is refused.
    static QString Refusal();
};

// Gives the box the validator and the explanation of a refused character.
void AcceptAnsiOnly(QLineEdit* box);

} // namespace talvena
