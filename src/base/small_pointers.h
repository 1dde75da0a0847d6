#pragma once
// TSmallPointers: an ordered array of pointers that keeps up to four of them in itself.
//
// The typed lists sit on it. A model has two lists in every face, each with three or four
// corners: kept in place they cost no allocation, and the array is no larger than a vector
// with its heap block would be. Longer arrays move to the heap and grow by doubling.
//
// Operations that allocate throw std::bad_alloc (or std::length_error past the largest int
// count) and leave the array as it was. Indices are the caller's to check. Copies copy the
// pointers, never the objects. Not thread-safe.

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace spindrel {

template <typename T> class TSmallPointers {
public:
    TSmallPointers() = default;
    ~TSmallPointers() { FreeHeap(); }
    TSmallPointers(const TSmallPointers& other) { CopyFrom(other); }
    TSmallPointers& operator=(const TSmallPointers& other) {
        if (this != &other) {
            TSmallPointers copy(other);
            Swap(copy);
        }
        return *this;
    }
    TSmallPointers(TSmallPointers&& other) noexcept { Swap(other); }
    TSmallPointers& operator=(TSmallPointers&& other) noexcept {
        if (this != &other) {
            TSmallPointers emptied;
            other.Swap(emptied);
            Swap(emptied);
        }
        return *this;
    }

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    std::size_t capacity() const { return OnHeap() ? capacity_ : kInPlace; }

    T* const* begin() const { return Data(); }
    T* const* end() const { return Data() + count_; }
    T*& operator[](std::size_t i) { return Data()[i]; }
    T* operator[](std::size_t i) const { return Data()[i]; }

    void push_back(T* item) {
        Reserve(std::size_t{count_} + 1);
        Data()[count_] = item;
        ++count_;
    }
    // Inserts `item` before position i (0 <= i <= size()).
    void insert(std::size_t i, T* item) {
        Reserve(std::size_t{count_} + 1);
        T** const data = Data();
        std::copy_backward(data + i, data + count_, data + count_ + 1);
        data[i] = item;
        ++count_;
    }
    // Removes the pointer at position i (0 <= i < size()).
    void erase(std::size_t i) {
        T** const data = Data();
        std::copy(data + i + 1, data + count_, data + i);
        --count_;
    }
    // Empties the array; room taken on the heap is kept.
    void clear() { count_ = 0; }

    // Room for `wanted` pointers in all. Growing goes at least to twice the room, so a run of
    // single additions copies each pointer a bounded number of times.
    void Reserve(std::size_t wanted) {
        if (wanted <= capacity()) {
            return;
        }
        if (wanted > static_cast<std::size_t>(INT_MAX)) {
            throw std::length_error("list too long");
        }
        const std::size_t grown =
            std::min(std::max(wanted, 2 * capacity()), static_cast<std::size_t>(INT_MAX));
        auto heap = std::make_unique_for_overwrite<T*[]>(grown);
        std::copy(Data(), Data() + count_, heap.get());
        FreeHeap();
        store_.heap = heap.release();
        capacity_ = static_cast<std::uint32_t>(grown);
    }

private:
    static constexpr std::size_t kInPlace = 4;

    bool OnHeap() const { return capacity_ > kInPlace; }
    T** Data() { return OnHeap() ? store_.heap : store_.inPlace; }
    T* const* Data() const { return OnHeap() ? store_.heap : store_.inPlace; }

    void FreeHeap() {
        if (OnHeap()) {
            delete[] store_.heap;
            capacity_ = 0;
        }
    }
    void CopyFrom(const TSmallPointers& other) {
        Reserve(other.count_);
        std::copy(other.begin(), other.end(), Data());
        count_ = other.count_;
    }
    void Swap(TSmallPointers& other) noexcept {
        std::swap(store_, other.store_);
        std::swap(count_, other.count_);
        std::swap(capacity_, other.capacity_);
    }

    // In place while capacity_ is at most kInPlace (0 for an array that never grew),
    // otherwise on the heap with room for capacity_ pointers.
    union TStore {
        T* inPlace[kInPlace];
        T** heap;
    } store_{};
    std::uint32_t count_ = 0;
    std::uint32_t capacity_ = 0;
};

} // namespace spindrel
