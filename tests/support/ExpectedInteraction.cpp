/*
 * Scripted Interaction for tests: Expect and ExpectStartingWith queue messages with their answers,
 * and MsgBoxWithTitle, which MsgBox calls with an empty title, records each message in shown and
 * answers from the front of the queue, or with SafeAnswer when nothing matches.
 */
#include "support/ExpectedInteraction.h"

#include <QApplication>
#include <QCursor>
#include <gtest/gtest.h>

namespace talvena::test {
void ExpectedInteraction::Expect(std::string text, int answer) {
    m_expected.push_back({std::move(text), answer, false});
}

void ExpectedInteraction::ExpectStartingWith(std::string text, int answer) {
    m_expected.push_back({std::move(text), answer, true});
}

void ExpectedInteraction::VerifyAllShown() {
    for (const Expected& e : m_expected)
        ADD_FAILURE() << "message announced but not shown: " << e.text;
    m_expected.clear();
}

int ExpectedInteraction::MsgBox(std::string_view text, int style) {
    return MsgBoxWithTitle(text, style, {});
}

int ExpectedInteraction::MsgBoxWithTitle(std::string_view text, int style, std::string_view title) {
    const QCursor* pointer = QApplication::overrideCursor();
    shown.push_back(
        {std::string(text), style, std::string(title), pointer ? pointer->shape() : -1});
    if (m_expected.empty()) {
        ADD_FAILURE() << "unexpected message: " << text;
        return SafeAnswer(style);
    }
    const Expected next = m_expected.front();
    m_expected.pop_front();
    // A prefix longer than the text compares without error, since substr clamps and the shorter
    // text simply fails to match; a mismatched expectation is still consumed.
    const bool matches =
        next.prefix ? text.substr(0, next.text.size()) == next.text : text == next.text;
    if (!matches) {
        ADD_FAILURE() << "unexpected message: " << text << "\n  expected: " << next.text;
        return SafeAnswer(style);
    }
    return next.answer;
}

void ExpectedInteraction::DoEvents() {
    ++events;
    QCoreApplication::processEvents();
}

} // namespace talvena::test
