/*
 * Keeps a mixer's levels by parameter name and tells the listener of each set, even when the value
 * is unchanged.
 */
#include "engine/media/AudioMixer.h"

namespace engine {

void AudioMixer::setFloat(const std::string& parameter, float value) {
    parameters_[parameter] = value;
    if (listener_) listener_(parameter, value);
}

float AudioMixer::getFloat(std::string_view parameter) const {
    const auto found = parameters_.find(parameter);
    return found == parameters_.end() ? 0.0f : found->second;
}

float AudioMixer::totalGainDb() const {
    float total = 0.0f;
    // Decibels add where gains multiply: -6 and -4 give -10.
    for (const auto& [name, value] : parameters_) total += value;
    return total;
}

}  // namespace engine
