// What to do with a throw where it cannot be caught: the wasm build's
// libraries have no unwinder, so a throw ends the program there. Code that
// catches a throw registers the same handling with a ThrowHandler beside its
// try/catch; in the wasm build a throw runs the innermost handler for the
// thrown type (or a base of it along single inheritance), and the program ends
// with the status that handler answers, at once (no destructor runs; standard
// output and error are flushed). A handler may throw again, as a catch
// that rethrows: the handlers outside it see that throw. Natively the
// try/catch does the work and no handler is ever called.
#pragma once

#include <functional>
#include <typeinfo>
#include <vector>

namespace engine {

class ThrowHandler {
public:
    // While the answer lives, `handle` (called with a const Error&) answers
    // the exit status for a thrown Error.
    template <class Error, class Handle>
    static ThrowHandler on(Handle handle) {
        return ThrowHandler(typeid(Error), [handle = std::move(handle)](const void* thrown) {
            return handle(*static_cast<const Error*>(thrown));
        });
    }
    ~ThrowHandler();
    ThrowHandler(const ThrowHandler&) = delete;
    ThrowHandler& operator=(const ThrowHandler&) = delete;

    // Runs the innermost handler for `thrown` of type `type` and ends the
    // program with its status; returns only when no handler takes the type.
    static void handle(const void* thrown, const std::type_info& type);
    // Whether `type` is `base` or derives from it along single inheritance
    // (the Itanium C++ ABI's type descriptions, which clang and GCC share).
    static bool derivesFrom(const std::type_info& type, const std::type_info& base);

private:
    ThrowHandler(const std::type_info& type, std::function<int(const void*)> handle);
    static std::vector<ThrowHandler*>& stack();

    const std::type_info* type_;
    std::function<int(const void*)> handle_;
};

}  // namespace engine
