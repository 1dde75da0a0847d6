#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/typed_list.h"
#include "support/expect_message.h"

namespace spindrel {
namespace {

struct Item {
    int id = 0;
};

class Items : public TTypedList<Item> {
public:
    Items() : TTypedList("Item Index is out of bounds: %d") {}
};

void ExpectListError(const std::function<void()>& action, const std::string& message) {
    test::ExpectMessage<EListError>(action, message);
}

TEST(TypedListTest, CheckedAccessNamesTheListAndTheIndex) {
    Item a{1};
    Item b{2};
    Items items;
    items.Add(&a);
    items.Add(&b);
    EXPECT_EQ(items.GetItem(1)->id, 2);
    items.SetItem(0, &b);
    EXPECT_EQ(items.GetItem(0)->id, 2);

    for (const int bad : {-1, 2, 1000}) {
        const std::string message = "Item Index is out of bounds: " + std::to_string(bad);
        ExpectListError([&] { items.GetItem(bad); }, message);
        ExpectListError([&] { items.SetItem(bad, &a); }, message);
    }
}

TEST(TypedListTest, InsertAndDeleteRaiseTheGenericErrorAndLeaveTheListAlone) {
    Item a;
    Items items;
    items.Insert(0, &a);
    ExpectListError([&] { items.Insert(2, &a); }, "List index out of bounds (2)");
    ExpectListError([&] { items.Delete(1); }, "List index out of bounds (1)");
    ExpectListError([&] { items.Delete(-1); }, "List index out of bounds (-1)");
    EXPECT_EQ(items.Count(), 1);
    items.Delete(0);
    EXPECT_TRUE(items.Empty());
}

TEST(TypedListTest, ListErrorsAreProgramExceptions) {
    Items items;
    EXPECT_THROW(items.GetItem(0), Exception);
    EXPECT_THROW(items.GetItem(0), std::runtime_error);
}

} // namespace
} // namespace spindrel
