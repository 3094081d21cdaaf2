/*
 * Keeps named booleans and signals a look change only when a stored value differs.
 */
#include "engine/ui/Animator.h"

namespace engine {

void Animator::setBool(const std::string& name, bool value) {
    // A name not yet held is inserted as false, so setting it false adds it without a signal.
    bool& kept = parameters_[name];
    if (kept == value) return;
    kept = value;
    noteLookChange();
}

bool Animator::getBool(std::string_view name) const {
    const auto found = parameters_.find(name);
    return found != parameters_.end() && found->second;
}

bool Animator::hasParameter(std::string_view name) const {
    return parameters_.find(name) != parameters_.end();
}

}  // namespace engine
