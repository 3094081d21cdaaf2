// C++ run-time entries the wasm32-wasi libraries lack. A thread's destructors
// are the program's (there is one thread). The two entries a throw calls: with
// no unwinder a throw cannot be caught. What would catch it says what to do
// instead (ThrowHandler), so bad input of a level file, a script or the
// command line gets the desktop's message and exit status; any other throw
// ends the program with its message on stderr (a page sees it through its
// WASI shim), then aborts.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <typeinfo>

#include "engine/core/ThrowHandler.h"

extern "C" {

int __cxa_atexit(void (*destructor)(void*), void* object, void* library);

int __cxa_thread_atexit(void (*destructor)(void*), void* object, void* library) {
    return __cxa_atexit(destructor, object, library);
}

void* __cxa_allocate_exception(std::size_t size) noexcept {
    void* object = std::malloc(size);
    if (!object) std::abort();
    return object;
}

[[noreturn]] void __cxa_throw(void* object, std::type_info* type, void (*)(void*)) {
    engine::ThrowHandler::handle(object, *type);
    if (engine::ThrowHandler::derivesFrom(*type, typeid(std::exception))) {
        std::fprintf(stderr, "fatal error: %s\n", static_cast<std::exception*>(object)->what());
    } else {
        std::fprintf(stderr, "fatal error: an exception of type %s\n", type->name());
    }
    std::fflush(stderr);
    std::abort();
}

}  // extern "C"
