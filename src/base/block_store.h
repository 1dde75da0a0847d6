#pragma once
// TBlockStore: objects of one kind made in large blocks instead of one allocation each.
//
// A model of millions of faces and vertices spends most of its reading time asking the
// allocator for small pieces and the system for the pages under them. A store hands out
// objects from blocks that never move, so every object keeps its address for the store's
// whole life (lists of pointers to them stay valid), and the objects of one mesh lie side by
// side in memory, where placement walks them for every frame. Large blocks ask the system
// for huge pages where it offers them, which takes most of the page faults away.
//
// Objects are default-constructed by Make, or made elsewhere and handed over with Adopt (an
// owner whose objects mostly come from a reader but sometimes from a caller needs only the
// one store). The store destroys them all when it dies, the ones it made in the order they
// were made; they cannot be freed one by one. Not copyable, not thread-safe.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace spindrel {

template <typename T> class TBlockStore {
public:
    TBlockStore() = default;
    ~TBlockStore() {
        for (TBlock& block : blocks_) {
            std::destroy_n(block.items, block.used);
            Release(block);
        }
    }
    TBlockStore(const TBlockStore&) = delete;
    TBlockStore& operator=(const TBlockStore&) = delete;

    // A new default-constructed T, owned by the store. Throws std::bad_alloc, or what T's
    // constructor throws (the store is unchanged then).
    T* Make() {
        if (blocks_.empty() || blocks_.back().used == blocks_.back().capacity) {
            // Each new block doubles the room, so the number of blocks stays small.
            NewBlock(std::max(kLeastBlock, made_));
        }
        TBlock& block = blocks_.back();
        T* const item = ::new (static_cast<void*>(block.items + block.used)) T();
        ++block.used;
        ++made_;
        return item;
    }

    // Takes ownership of `item` (not null) and returns it; its address stays as it was.
    // Throws std::bad_alloc, freeing `item`.
    T* Adopt(std::unique_ptr<T> item) {
        adopted_.push_back(std::move(item));
        return adopted_.back().get();
    }

    // Makes room for `count` more objects in one block (nothing when they fit already). The
    // caller bounds the count by what its input can hold: the room is taken at once.
    void Reserve(std::size_t count) {
        if (count == 0) {
            return;
        }
        if (!blocks_.empty() && blocks_.back().capacity - blocks_.back().used >= count) {
            return;
        }
        NewBlock(count);
    }

    // How many objects the store has made (not counting the adopted ones).
    std::size_t Size() const { return made_; }

private:
    static constexpr std::size_t kLeastBlock = 64;
    static constexpr std::size_t kHugePage = std::size_t{2} << 20;

    struct TBlock {
        T* items = nullptr;
        std::size_t capacity = 0;
        std::size_t used = 0;
        std::size_t bytes = 0;
        std::size_t alignment = 0;
    };

    void NewBlock(std::size_t capacity) {
        blocks_.reserve(blocks_.size() + 1); // nothing can fail once the block is taken
        TBlock block;
        block.capacity = capacity;
        block.bytes = capacity * sizeof(T);
        block.alignment = alignof(T);
        if (block.bytes >= kHugePage && alignof(T) <= kHugePage) {
            // Whole huge pages, aligned to them, so the system can back the block with them.
            block.bytes = (block.bytes + kHugePage - 1) / kHugePage * kHugePage;
            block.alignment = kHugePage;
        }
        void* const memory = ::operator new (block.bytes, std::align_val_t{block.alignment});
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        if (block.alignment == kHugePage) {
            // Only a hint: where huge pages are off, the block is ordinary memory.
            ::madvise(memory, block.bytes, MADV_HUGEPAGE);
        }
#endif
        block.items = static_cast<T*>(memory);
        blocks_.push_back(block);
    }

    static void Release(const TBlock& block) {
        // Unsized: clang declares the sized form only with -fsized-deallocation, which it
        // leaves off by default, and the fuzz targets are built with clang.
        ::operator delete (block.items, std::align_val_t{block.alignment});
    }

    std::vector<TBlock> blocks_;
    std::size_t made_ = 0;
    std::vector<std::unique_ptr<T>> adopted_;
};

} // namespace spindrel
