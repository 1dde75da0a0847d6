/*
 * Replaces the global scalar and array operator new and delete so that each allocation through
 * them goes to malloc with a header in front holding the requested size. Allocate adds that size
 * to the live total and raises the peak. Release reads the size back from the header and subtracts
 * it. LiveBytes, PeakBytes and ResetPeakBytes read and reset these two plain globals, which all
 * calls share.
 */
#include "alloc_counter.h"

#include <cstdlib>
#include <new>

namespace spindrel::bench {

namespace {

std::size_t live = 0;
std::size_t peak = 0;

// Each block starts with its size, padded so the caller's part stays aligned for any type.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t size) {
    void* const block = std::malloc(size + kHeader);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *static_cast<std::size_t*>(block) = size;
    live += size;
    if (live > peak) {
        peak = live;
    }
    return static_cast<char*>(block) + kHeader;
}

void Release(void* pointer) {
    if (pointer == nullptr) {
        return;
    }
    // Steps back over the same kHeader bytes that Allocate skipped, so only pointers returned by
    // Allocate may reach here.
    void* const block = static_cast<char*>(pointer) - kHeader;
    live -= *static_cast<std::size_t*>(block);
    std::free(block);
}

} // namespace

std::size_t LiveBytes() {
    return live;
}

std::size_t PeakBytes() {
    return peak;
}

void ResetPeakBytes() {
    // Starts a new measuring window. With live at 300 and an earlier peak of 900, the peak becomes
    // 300.
    peak = live;
}

} // namespace spindrel::bench

void* operator new(std::size_t size) {
    return spindrel::bench::Allocate(size);
}

void* operator new[](std::size_t size) {
    return spindrel::bench::Allocate(size);
}

void operator delete(void* pointer) noexcept {
    spindrel::bench::Release(pointer);
}

void operator delete[](void* pointer) noexcept {
    spindrel::bench::Release(pointer);
}

void operator delete(void* pointer, std::size_t) noexcept {
    spindrel::bench::Release(pointer);
}

void operator delete[](void* pointer, std::size_t) noexcept {
    spindrel::bench::Release(pointer);
}
