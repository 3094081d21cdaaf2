// The lock of what more than one thread may touch: std::mutex where there are
// threads; where there are none (wasm32-wasi) a lock that does nothing, since
// only the frame loop's thread exists.
#pragma once

#if !defined(__wasi__)
#include <mutex>
#endif

namespace engine {

#if defined(__wasi__)
class Mutex {
public:
    void lock() {}
    bool try_lock() { return true; }
    void unlock() {}
};
#else
using Mutex = std::mutex;
#endif

}  // namespace engine
