#pragma once
// A typed list that owns its elements.
//
// `List` is TTypedList<T> or a class derived from it (T3DOMeshes, TVertices, ...), which
// gives the list its messages and any members of its own. TOwningList<List> is-a List, so
// its owner hands it out as `const List&` and readers see exactly the read-only list they
// always did; only the owner adds, inserts and deletes, and the list frees what it drops and,
// when it dies, every element. The element addresses never change while they are listed.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "base/typed_list.h"

namespace spindrel {

template <typename List> class TOwningList : public List {
public:
    using Item = typename List::Item;
    using List::List;

    TOwningList() = default;
    ~TOwningList() = default;
    // The elements are unique to this list.
    TOwningList(const TOwningList&) = delete;
    TOwningList& operator=(const TOwningList&) = delete;

    // Appends `item` (not null), taking ownership; returns it.
    Item* Add(std::unique_ptr<Item> item) {
        Item* const raw = item.get();
        MakeRoom(); // nothing can fail after the list has grown
        List::Add(raw);
        owned_.push_back(std::move(item));
        return raw;
    }
    // Inserts `item` (not null) at `i`, taking ownership; returns it. Throws
    // EListError(kListIndexError) unless 0 <= i <= Count(); the list is unchanged then and
    // `item` is freed.
    Item* Insert(int i, std::unique_ptr<Item> item) {
        Item* const raw = item.get();
        MakeRoom();
        List::Insert(i, raw); // checks the index before anything changes
        owned_.insert(owned_.begin() + i, std::move(item));
        return raw;
    }
    // Removes element `i` and frees it. Throws EListError(kListIndexError) unless
    // 0 <= i < Count(); the list is unchanged then.
    void Delete(int i) {
        List::Delete(i); // checks the index before anything changes
        owned_.erase(owned_.begin() + i);
    }
    // Removes and frees every element.
    void Clear() {
        List::Clear();
        owned_.clear();
    }
    // Replacing an owned element is not offered: take it out with Delete and Insert anew.
    void SetItem(int, Item*) = delete;

private:
    // Room for one more element, grown geometrically: reserving exactly one more each time
    // would copy the whole list on every add, quadratic in a file's element count.
    void MakeRoom() {
        if (owned_.size() == owned_.capacity()) {
            owned_.reserve(owned_.empty() ? 8 : owned_.size() * 2);
        }
    }

    // What the list shows, in the same order.
    std::vector<std::unique_ptr<Item>> owned_;
};

} // namespace spindrel
