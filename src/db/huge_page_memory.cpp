/*
 * Pieces smaller than one huge page come from malloc. Larger pieces are rounded up to whole huge
 * pages, aligned to one, and advised as huge pages where the platform offers that advice.
 */
#include "db/huge_page_memory.h"

#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace db {

namespace {

constexpr std::size_t hugePage = std::size_t{2} << 20;

std::size_t roundedToHugePages(std::size_t bytes) {
    // For example, 5 MiB rounds up to 6 MiB, three huge pages. aligned_alloc needs a size that is
    // a multiple of the alignment.
    return (bytes + hugePage - 1) / hugePage * hugePage;
}

} // namespace

void* allocateRowMemory(std::size_t bytes) {
    if (bytes < hugePage) {
        // A request for zero bytes still gets a real pointer.
        void* memory = std::malloc(bytes == 0 ? 1 : bytes);
        if (!memory)
            throw std::bad_alloc();
        return memory;
    }
    const std::size_t rounded = roundedToHugePages(bytes);
    void* memory = std::aligned_alloc(hugePage, rounded);
    if (!memory)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    ::madvise(memory, rounded, MADV_HUGEPAGE); // advice only: refused, the pages are plain
#endif
    return memory;
}

void freeRowMemory(void* memory, std::size_t /*bytes*/) noexcept {
    std::free(memory);
}

} // namespace db
