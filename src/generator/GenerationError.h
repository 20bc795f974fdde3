// A run-time failure inside a page writer's steps (a body that cannot be laid out, a text that
// is too long to walk). The page writer that called the failing step catches it and reports
// "Errore nella creazione del file ... Errore <Number> (<Description>)." once.
#pragma once

#include <stdexcept>
#include <string>

namespace talvena {

class GenerationError : public std::runtime_error {
public:
    GenerationError(int number, std::string description)
        : std::runtime_error(description), Number(number), Description(std::move(description)) {}

    static GenerationError Overflow() { return {6, "Overflow"}; }
    static GenerationError SubscriptOutOfRange() {
        return {9, "Indice non compreso nell'intervallo"};
    }

    int Number;
    std::string Description;
};

} // namespace talvena
