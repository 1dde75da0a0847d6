#pragma once
// Drives modal windows from a test: each step runs on the modal window that is up once the
// program waits in it, one step per wait (a step that leaves the window open gets the next
// step on the same window). A watchdog closes whatever is still up after a few seconds,
// so a test that goes wrong fails instead of hanging.
//
//   test::TModalScript script;
//   script.Then([](QWidget* w) { QTest::mouseClick(...); });
//   EXPECT_TRUE(dialog.Execute());
//   EXPECT_TRUE(script.Done());

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

namespace spindrel::test {

class TModalScript {
public:
    using Step = std::function<void(QWidget* modal)>;

    TModalScript() {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
        poll_.start();
    }

    void Then(Step step) { steps_.push_back(std::move(step)); }
    // Every step ran and the watchdog did not have to step in.
    bool Done() const { return steps_.empty() && !timedOut_; }
    int StepsRun() const { return run_; }

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            waited_ = 0;
            return;
        }
        if (!steps_.empty()) {
            waited_ = 0;
            const Step step = steps_.front();
            steps_.pop_front();
            ++run_;
            step(modal);
            return;
        }
        if (++waited_ * poll_.interval() > 5000) {
            timedOut_ = true;
            if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->reject();
            } else {
                modal->close();
            }
        }
    }

    QTimer poll_;
    std::deque<Step> steps_;
    int run_ = 0;
    int waited_ = 0;
    bool timedOut_ = false;
};

} // namespace spindrel::test
