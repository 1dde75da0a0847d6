#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "base/owning_list.h"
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

// Counts the live instances, to show what the owning list frees and when.
struct Counted {
    explicit Counted(int& live) : live_(live) { ++live_; }
    ~Counted() { --live_; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

    int& live_;
};

class CountedItems : public TTypedList<Counted> {
public:
    CountedItems() : TTypedList("Counted Index is out of bounds: %d") {}
};

TEST(OwningListTest, FreesWhatItDropsAndEverythingAtTheEnd) {
    int live = 0;
    {
        TOwningList<CountedItems> items;
        Counted* const first = items.Add(std::make_unique<Counted>(live));
        Counted* const third = items.Add(std::make_unique<Counted>(live));
        Counted* const second = items.Insert(1, std::make_unique<Counted>(live));
        EXPECT_EQ(live, 3);

        // Readers see the plain typed list, with its own messages.
        const CountedItems& view = items;
        EXPECT_EQ(view.GetItem(0), first);
        EXPECT_EQ(view.GetItem(1), second);
        EXPECT_EQ(view.GetItem(2), third);
        ExpectListError([&] { view.GetItem(3); }, "Counted Index is out of bounds: 3");

        items.Delete(1);
        EXPECT_EQ(live, 2);
        EXPECT_EQ(view.GetItem(1), third);

        // A bad index changes nothing and frees the item that was not taken.
        ExpectListError([&] { items.Insert(5, std::make_unique<Counted>(live)); },
                        "List index out of bounds (5)");
        ExpectListError([&] { items.Delete(2); }, "List index out of bounds (2)");
        EXPECT_EQ(live, 2);
        EXPECT_EQ(items.Count(), 2);

        items.Clear();
        EXPECT_EQ(live, 0);
        items.Add(std::make_unique<Counted>(live));
    }
    EXPECT_EQ(live, 0);
}

} // namespace
} // namespace spindrel
