/*
 * Answers real modal QMessageBoxes from a queue of expectations by polling: every 10 ms once an
 * answer is announced, Look finds the active modal box, records what it shows in seen, then pops
 * the next expectation and answers with a key or a click on a named button. m_answered keeps one
 * box from being answered twice while it closes.
 */
#include "support/BoxAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <gtest/gtest.h>

namespace talvena::test {

BoxAnswerer::BoxAnswerer() : m_timer(new QTimer(this)) {
    m_timer->setInterval(10);
    connect(m_timer, &QTimer::timeout, this, &BoxAnswerer::Look);
}

BoxAnswerer::~BoxAnswerer() = default;

void BoxAnswerer::ExpectKey(std::string text, int key) {
    m_expected.push_back({std::move(text), key, {}});
    m_timer->start();
}

void BoxAnswerer::ExpectClick(std::string text, QString button) {
    m_expected.push_back({std::move(text), 0, std::move(button)});
    m_timer->start();
}

void BoxAnswerer::VerifyAllAnswered() {
    for (const Expected& e : m_expected)
        ADD_FAILURE() << "message box announced but not opened: " << e.text;
    m_expected.clear();
}

void BoxAnswerer::Look() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // A box already answered is skipped; m_answered is a QPointer, so it clears once that box is
    // destroyed.
    if (!box || !box->isVisible() || box == m_answered) return;
    m_answered = box;
    Seen shown;
    shown.text = box->text().toStdString();
    shown.icon = box->icon();
    if (box->defaultButton()) shown.defaultButton = box->defaultButton()->objectName();
    if (box->escapeButton()) shown.escapeButton = box->escapeButton()->objectName();
    for (QAbstractButton* button : box->buttons())
        shown.buttons << button->text();
    shown.buttons.sort();
    seen.push_back(shown);

    // The box is already in seen at this point, so unexpected boxes are listed too; Escape closes
    // them.
    if (m_expected.empty()) {
        ADD_FAILURE() << "unexpected message box: " << shown.text;
        QTest::keyClick(box, Qt::Key_Escape);
        return;
    }
    const Expected next = m_expected.front();
    m_expected.pop_front();
    // An empty expected text accepts any box, and the expectation is consumed even when the text
    // differs.
    EXPECT_TRUE(next.text.empty() || next.text == shown.text)
        << "message box: " << shown.text << "\n  expected: " << next.text;
    if (!next.button.isEmpty()) {
        // The button is looked up by object name, not caption; a missing one fails and closes the
        // box with Escape.
        auto* button = box->findChild<QAbstractButton*>(next.button);
        if (!button) {
            ADD_FAILURE() << "no button " << next.button.toStdString() << " in " << shown.text;
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        button->click();
    } else {
        QTest::keyClick(box, Qt::Key(next.key));
    }
}

} // namespace talvena::test
