/*
 * Tests TTypedList<T>, a list of pointers it does not own with checked access, and TOwningList,
 * which holds such a list and destroys each item it drops. Each subclass passes the format used by
 * GetItem and SetItem when an index is out of range, while Insert and Delete use a generic "List
 * index out of bounds (n)" message. ExpectListError checks both the EListError type and the
 * message text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
    // The %d is filled with the bad index. For example, -1 gives "Item Index is out of bounds:
    // -1".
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

    // -1 is below the range, 2 equals Count, and 1000 lies far beyond it.
    for (const int bad : {-1, 2, 1000}) {
        const std::string message = "Item Index is out of bounds: " + std::to_string(bad);
        ExpectListError([&] { items.GetItem(bad); }, message);
        ExpectListError([&] { items.SetItem(bad, &a); }, message);
    }
}

TEST(TypedListTest, InsertAndDeleteRaiseTheGenericErrorAndLeaveTheListAlone) {
    Item a;
    Items items;
    // Inserting at Count is allowed: index 0 in an empty list. Index 2 in a list of one item is
    // not.
    items.Insert(0, &a);
    ExpectListError([&] { items.Insert(2, &a); }, "List index out of bounds (2)");
    ExpectListError([&] { items.Delete(1); }, "List index out of bounds (1)");
    ExpectListError([&] { items.Delete(-1); }, "List index out of bounds (-1)");
    EXPECT_EQ(items.Count(), 1);
    items.Delete(0);
    EXPECT_TRUE(items.Empty());
}

// The first four pointers live in the list itself and the rest on the heap: every change
// must keep the order across that boundary, in both directions, and copies must not share.
TEST(TypedListTest, KeepsOrderWhileGrowingPastItsPlaceAndShrinkingBack) {
    std::vector<Item> pool(12);
    for (std::size_t i = 0; i < pool.size(); ++i) {
        pool[i].id = static_cast<int>(i);
    }
    Items items;
    std::vector<Item*> expected;
    // Checks order both through iteration and through IndexOf for each position.
    auto expectSame = [&](const char* step) {
        ASSERT_EQ(items.Count(), static_cast<int>(expected.size())) << step;
        std::size_t i = 0;
        for (Item* item : items) {
            EXPECT_EQ(item, expected[i]) << step << " at " << i;
            EXPECT_EQ(items.IndexOf(item), static_cast<int>(i)) << step;
            ++i;
        }
    };
    struct TStep {
        const char* name;
        char op; // 'a' add, 'i' insert at `at`, 'd' delete at `at`
        int at;
        int item;
    };
    // The count grows to nine through adds and inserts at front, middle and end, then five deletes
    // bring it down to four. "insert at end" uses index 6 when the count is 6, so it appends.
    const TStep steps[] = {
        {"add in place", 'a', 0, 0},   {"add in place", 'a', 0, 1},    {"insert front", 'i', 0, 2},
        {"fill the place", 'a', 0, 3}, {"insert to heap", 'i', 2, 4},  {"add on heap", 'a', 0, 5},
        {"insert at end", 'i', 6, 6},  {"add grows again", 'a', 0, 7}, {"add", 'a', 0, 8},
        {"delete front", 'd', 0, 0},   {"delete middle", 'd', 3, 0},   {"delete last", 'd', 6, 0},
        {"delete to four", 'd', 1, 0}, {"delete to three", 'd', 2, 0},
    };
    for (const TStep& step : steps) {
        // The item field matters only for adds and inserts; deletes leave it at 0.
        Item* const item = &pool[static_cast<std::size_t>(step.item)];
        const auto at = static_cast<std::ptrdiff_t>(step.at);
        if (step.op == 'a') {
            items.Add(item);
            expected.push_back(item);
        } else if (step.op == 'i') {
            items.Insert(step.at, item);
            expected.insert(expected.begin() + at, item);
        } else {
            items.Delete(step.at);
            expected.erase(expected.begin() + at);
        }
        expectSame(step.name);

        // After every step the copy is changed, and the original must not be. The moved-to list
        // must carry the copy's extra item and its first slot.
        Items copy = items;
        copy.Add(&pool[11]);
        copy.SetItem(0, &pool[10]);
        expectSame(step.name); // the copy's changes are its own
        Items moved = std::move(copy);
        EXPECT_EQ(moved.Count(), items.Count() + 1) << step.name;
        EXPECT_EQ(moved.GetItem(0), &pool[10]) << step.name;
    }
    items.Clear();
    EXPECT_TRUE(items.Empty());
    items.Add(&pool[0]);
    EXPECT_EQ(items.GetItem(0), &pool[0]);
}

// EListError is caught both as Exception and as std::runtime_error, so handlers of either type see
// it.
TEST(TypedListTest, ListErrorsAreProgramExceptions) {
    Items items;
    EXPECT_THROW(items.GetItem(0), Exception);
    EXPECT_THROW(items.GetItem(0), std::runtime_error);
}

// Counts the live instances, to show what the owning list frees and when.
struct Counted {
    // Adds one to the shared counter on construction and removes one on destruction. Copying is
    // deleted so that each count is exactly one object.
    explicit Counted(int& live) : live_(live) { ++live_; }
    ~Counted() { --live_; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

    // A reference, so a Counted must not outlive the int it counts.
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
        // Add and Insert take ownership from the unique_ptr and return the raw pointer now held in
        // the list.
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

        // Delete destroys the object it drops, so live goes from 3 to 2.
        items.Delete(1);
        EXPECT_EQ(live, 2);
        EXPECT_EQ(view.GetItem(1), third);

        // A bad index changes nothing and frees the item that was not taken.
        ExpectListError([&] { items.Insert(5, std::make_unique<Counted>(live)); },
                        "List index out of bounds (5)");
        ExpectListError([&] { items.Delete(2); }, "List index out of bounds (2)");
        EXPECT_EQ(live, 2);
        EXPECT_EQ(items.Count(), 2);

        // Clear destroys every item. The one added afterwards is destroyed when the list leaves
        // scope, which brings live back to zero.
        items.Clear();
        EXPECT_EQ(live, 0);
        items.Add(std::make_unique<Counted>(live));
    }
    EXPECT_EQ(live, 0);
}

} // namespace
} // namespace spindrel
