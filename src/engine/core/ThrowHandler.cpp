#include "engine/core/ThrowHandler.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// A class with one public non-virtual base is described by an
// __si_class_type_info, whose one member after std::type_info's is the base's
// description; that base lies at the start of the object.
const std::type_info* singleBase(const std::type_info& type) {
    if (std::strcmp(typeid(type).name(), "N10__cxxabiv120__si_class_type_infoE") != 0) {
        return nullptr;
    }
    const char* after = reinterpret_cast<const char*>(&type) + sizeof(std::type_info);
    return *reinterpret_cast<const std::type_info* const*>(after);
}

// How many handlers a throw sees: fewer while a handler runs, so that its
// own throw goes to the handlers outside it.
std::size_t& visibleCount() {
    thread_local std::size_t count = SIZE_MAX;
    return count;
}

}  // namespace

std::vector<ThrowHandler*>& ThrowHandler::stack() {
    thread_local std::vector<ThrowHandler*> handlers;
    return handlers;
}

ThrowHandler::ThrowHandler(const std::type_info& type, std::function<int(const void*)> handle)
    : type_(&type), handle_(std::move(handle)) {
    stack().push_back(this);
}

ThrowHandler::~ThrowHandler() {
    std::erase(stack(), this);
}

bool ThrowHandler::derivesFrom(const std::type_info& type, const std::type_info& base) {
    for (const std::type_info* at = &type; at; at = singleBase(*at)) {
        if (*at == base) return true;
    }
    return false;
}

void ThrowHandler::handle(const void* thrown, const std::type_info& type) {
    std::vector<ThrowHandler*>& handlers = stack();
    std::size_t& visible = visibleCount();
    for (std::size_t at = std::min(visible, handlers.size()); at-- > 0;) {
        if (!derivesFrom(type, *handlers[at]->type_)) continue;
        visible = at;
        const int status = handlers[at]->handle_(thrown);
        // Nothing unwound, so objects half made or half changed by the throw
        // are still about: the program ends without destroying any.
        std::fflush(nullptr);
        std::_Exit(status);
    }
}

}  // namespace engine
