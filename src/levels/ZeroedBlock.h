// A block of memory that starts and grows zeroed and keeps what it holds as
// it grows: on Linux a big block is a mapping the kernel extends in place (no
// copy, no second zeroing), marked for huge pages; elsewhere, and while small,
// it is allocated anew and copied.
#pragma once

#include <cstddef>

namespace levels {

class ZeroedBlock {
public:
    ZeroedBlock() = default;
    ZeroedBlock(const ZeroedBlock&) = delete;
    ZeroedBlock& operator=(const ZeroedBlock&) = delete;
    ZeroedBlock(ZeroedBlock&& other) noexcept;
    ZeroedBlock& operator=(ZeroedBlock&& other) noexcept;
    ~ZeroedBlock();

    // At least `bytes` long; the bytes added read zero.
    void grow(std::size_t bytes);
    void* data() const { return block; }
    std::size_t size() const { return length; }

private:
    void release();

    void* block = nullptr;
    std::size_t length = 0;
    bool mapped = false;
};

}  // namespace levels
