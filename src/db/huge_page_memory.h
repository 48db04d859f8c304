#pragma once

#include <cstddef>
#include <memory>

namespace db {

// Memory for the rows of large lists. Rows come by the million, and every fresh page costs
// the process a fault to the kernel: large pieces are aligned to the size of a huge page and
// asked for as huge pages, so two million rows fault a few hundred times rather than a few
// hundred thousand. Small pieces come from the ordinary heap.
void* allocateRowMemory(std::size_t bytes);
void freeRowMemory(void* memory, std::size_t bytes) noexcept;

// An allocator for the containers that hold a list's rows.
template <typename T> struct RowAllocator {
    using value_type = T;

    RowAllocator() = default;
    template <typename U>
    RowAllocator(const RowAllocator<U>&) noexcept {} // NOLINT: converting, as allocators are

    T* allocate(std::size_t count) { return static_cast<T*>(allocateRowMemory(count * sizeof(T))); }
    void deallocate(T* memory, std::size_t count) noexcept {
        freeRowMemory(memory, count * sizeof(T));
    }
    template <typename U> bool operator==(const RowAllocator<U>&) const noexcept { return true; }
};

} // namespace db
