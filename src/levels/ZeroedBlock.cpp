/*
 * Holds the block in one of two ways: from calloc, or on Linux, once a request reaches `mapFrom`
 * (1 MiB), as an anonymous mapping. grow() moves a heap block over to a mapping once, and `mapped`
 * then tells release() which call must free the pointer. Growth may move the block, so a pointer
 * from data() must be fetched again afterwards.
 */
#include "levels/ZeroedBlock.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace levels {

namespace {

#if defined(__linux__)
// Below this a block is taken from the heap: a search's first, small table
// costs no system call.
constexpr std::size_t mapFrom = std::size_t{1} << 20;

// Checks mmap and mremap alike: both report failure as MAP_FAILED, not null.
void* mapped(void* block, std::size_t length) {
    if (block == MAP_FAILED) throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
    madvise(block, length, MADV_HUGEPAGE);
#endif
    return block;
}
#endif

}  // namespace

ZeroedBlock::ZeroedBlock(ZeroedBlock&& other) noexcept {
    *this = std::move(other);
}

ZeroedBlock& ZeroedBlock::operator=(ZeroedBlock&& other) noexcept {
    if (this == &other) return *this;
    // Must run before the fields are overwritten, or the old memory would leak.
    release();
    block = std::exchange(other.block, nullptr);
    length = std::exchange(other.length, 0);
    mapped = std::exchange(other.mapped, false);
    return *this;
}

ZeroedBlock::~ZeroedBlock() {
    release();
}

void ZeroedBlock::grow(std::size_t bytes) {
    if (bytes <= length) return;
#if defined(__linux__)
    if (mapped) {
        // A failure throws before `block` is assigned, so the old mapping stays owned and intact.
        block = levels::mapped(mremap(block, length, bytes, MREMAP_MAYMOVE), bytes);
        length = bytes;
        return;
    }
    if (bytes >= mapFrom) {
        void* fresh = levels::mapped(
            mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0),
            bytes);
        if (length > 0) std::memcpy(fresh, block, length);
        release();
        block = fresh;
        length = bytes;
        mapped = true;
        return;
    }
#endif
    void* fresh = std::calloc(bytes, 1);
    if (!fresh) throw std::bad_alloc();
    if (length > 0) std::memcpy(fresh, block, length);
    release();
    block = fresh;
    length = bytes;
}

void ZeroedBlock::release() {
#if defined(__linux__)
    if (mapped) {
        munmap(block, length);
        mapped = false;
    } else {
        std::free(block);
    }
#else
    std::free(block);
#endif
    block = nullptr;
    length = 0;
}

}  // namespace levels
