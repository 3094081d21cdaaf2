// An allocator for the solver's big arrays: blocks of a megabyte and more are
// aligned to 2 MiB and marked for huge pages, so that random probes over
// hundreds of megabytes do not spend their time on page-table walks.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace levels {

template <class T>
class PageAllocator {
public:
    using value_type = T;

    PageAllocator() = default;
    template <class U>
    PageAllocator(const PageAllocator<U>&) {}

    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < bigBlock) {
            return static_cast<T*>(::operator new(bytes));
        }
        const std::size_t rounded = (bytes + hugePage - 1) / hugePage * hugePage;
        void* block = std::aligned_alloc(hugePage, rounded);
        if (!block) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        madvise(block, rounded, MADV_HUGEPAGE);
#endif
        return static_cast<T*>(block);
    }

    void deallocate(T* block, std::size_t n) {
        if (n * sizeof(T) < bigBlock) {
            ::operator delete(block);
        } else {
            std::free(block);
        }
    }

    template <class U>
    bool operator==(const PageAllocator<U>&) const {
        return true;
    }

private:
    static constexpr std::size_t hugePage = std::size_t{2} << 20;
    static constexpr std::size_t bigBlock = std::size_t{1} << 20;
};

}  // namespace levels
