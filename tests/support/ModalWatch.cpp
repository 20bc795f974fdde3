/*
 * Two guards against modal dialogs stalling GUI tests: a gtest listener that closes them whenever
 * a test part fails, and a timer polling every 200 ms that fails the test and closes them once the
 * same modal widget stays active past the limit.
 */
#include "support/ModalWatch.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace talvena::test {
namespace {

class CloseDialogsOnFailure : public ::testing::EmptyTestEventListener {
    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        if (result.failed()) CloseModalDialogs();
    }
};

} // namespace

void CloseModalDialogs() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible() || !widget->isModal()) continue;
        // A QDialog is rejected, so an exec() waiting on it returns; other modal widgets are
        // closed.
        if (auto* dialog = qobject_cast<QDialog*>(widget))
            dialog->reject();
        else
            widget->close();
    }
}

void InstallModalWatch(int longestOpenMs) {
    ::testing::UnitTest::GetInstance()->listeners().Append(new CloseDialogsOnFailure);

    auto* timer = new QTimer(qApp);
    auto* since = new QElapsedTimer;
    auto* watched = new QPointer<QWidget>;
    QObject::connect(timer, &QTimer::timeout, qApp, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            *watched = nullptr;
            return;
        }
        // A different modal widget restarts the clock, so each dialog gets the full limit; with
        // the default of 10000 ms, the failure comes on the first tick after ten seconds.
        if (*watched != modal) {
            *watched = modal;
            since->start();
            return;
        }
        if (since->elapsed() > longestOpenMs) {
            ADD_FAILURE() << "a dialog stayed open with nobody to answer it: "
                          << modal->windowTitle().toStdString();
            CloseModalDialogs();
        }
    });
    timer->start(200);
}

} // namespace talvena::test
