#pragma once
// An ordered list of non-owning object pointers with checked element access.
//
// Every list of the model and the animations is one of these: `GetItem` and `SetItem` check
// the index and raise EListError with the list's own message ("3DO Mesh Index is out of
// bounds: %d"), while `Insert` and `Delete` raise the generic list message. The list never
// frees its elements; a list that owns them is a TOwningList (owning_list.h).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/exceptions.h"

namespace spindrel {

// The message of index errors that are not a typed list's own (insert, delete).
inline constexpr const char* kListIndexError = "List index out of bounds (%d)";

template <typename T> class TTypedList {
public:
    using Item = T;

    // `indexMessage` is the format of GetItem/SetItem errors, with one "%d" for the index: a
    // string that lives as long as the list (a literal). Held as a pointer, so a list costs
    // no allocation of its own: a model has two lists in every face.
    explicit TTypedList(const char* indexMessage) : indexMessage_(indexMessage) {}

    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }

    // Throws EListError(indexMessage with i) unless 0 <= i < Count().
    T* GetItem(int i) const {
        CheckIndex(i, indexMessage_);
        return items_[static_cast<std::size_t>(i)];
    }
    // Throws EListError(indexMessage with i) unless 0 <= i < Count().
    void SetItem(int i, T* item) {
        CheckIndex(i, indexMessage_);
        items_[static_cast<std::size_t>(i)] = item;
    }
    T* operator[](int i) const { return GetItem(i); }

    // Returns the index of the new item.
    int Add(T* item) {
        items_.push_back(item);
        return Count() - 1;
    }
    // Throws EListError(kListIndexError) unless 0 <= i <= Count(); the list is unchanged then.
    void Insert(int i, T* item) {
        if (i < 0 || i > Count()) {
            throw EListError(FormatIndexMessage(kListIndexError, i));
        }
        items_.insert(items_.begin() + i, item);
    }
    // Throws EListError(kListIndexError) unless 0 <= i < Count(); the list is unchanged then.
    void Delete(int i) {
        CheckIndex(i, kListIndexError);
        items_.erase(items_.begin() + i);
    }
    // Index of the first element equal to `item`, or -1.
    int IndexOf(const T* item) const {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (items_[i] == item) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    void Clear() { items_.clear(); }
    void Reserve(int n) { items_.reserve(static_cast<std::size_t>(n > 0 ? n : 0)); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    void CheckIndex(int i, const char* message) const {
        if (i < 0 || i >= Count()) {
            throw EListError(FormatIndexMessage(message, i));
        }
    }

    const char* indexMessage_;
    std::vector<T*> items_;
};

} // namespace spindrel
