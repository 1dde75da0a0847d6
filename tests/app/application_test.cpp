#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTest>

#include <stdexcept>

#include "app/spindrel_application.h"
#include "base/exceptions.h"
#include "fake_system_dialogs.h"

namespace spindrel {
namespace {

// An object whose every custom event throws the program's exception.
class TThrowingObject : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) {
            ++delivered;
            throw Exception("'abc' is not a valid integer value");
        }
        return QObject::event(e);
    }
    int delivered = 0;
};

class ApplicationTest : public ::testing::Test, protected test::TFakeDialogsFixture {};

TEST_F(ApplicationTest, AnExceptionInAnEventIsShownInAnErrorBoxAndTheProgramGoesOn) {
    TThrowingObject target;
    QEvent first(QEvent::User);
    QCoreApplication::sendEvent(&target, &first);
    ASSERT_EQ(dialogs.boxes.size(), 1U);
    EXPECT_EQ(dialogs.boxes[0].text, "'abc' is not a valid integer value");
    EXPECT_EQ(dialogs.boxes[0].caption, "Spindrel");
    EXPECT_EQ(dialogs.boxes[0].flags, kMbOk | kMbIconError);

    // Posted events go through the same handler; the next one is delivered as usual.
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    EXPECT_EQ(target.delivered, 2);
    EXPECT_EQ(dialogs.boxes.size(), 2U);
}

TEST_F(ApplicationTest, TheSameErrorWhileItsBoxIsUpIsNotShownAgain) {
    int nested = 0;
    dialogs.onBox = [&] {
        // While the box waits, events keep coming: the same failure, and another one.
        if (nested++ == 0) {
            EXPECT_FALSE(RunGuarded([] { throw Exception("Division by zero"); }));
            EXPECT_FALSE(RunGuarded([] { throw std::runtime_error("other"); }));
        }
    };
    EXPECT_FALSE(RunGuarded([] { throw Exception("Division by zero"); }));
    ASSERT_EQ(dialogs.boxes.size(), 2U);
    EXPECT_EQ(dialogs.boxes[0].text, "Division by zero");
    EXPECT_EQ(dialogs.boxes[1].text, "other");

    // Once dismissed, the message may be shown again.
    EXPECT_FALSE(RunGuarded([] { throw Exception("Division by zero"); }));
    EXPECT_EQ(dialogs.boxes.size(), 3U);
    EXPECT_TRUE(RunGuarded([] {}));
    EXPECT_EQ(dialogs.boxes.size(), 3U);
}

} // namespace
} // namespace spindrel
