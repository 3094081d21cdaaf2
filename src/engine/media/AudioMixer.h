// A mixer group with exposed parameters in decibels ("VolumeEffects"); the
// front end reads the levels when it plays a clip through the group.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class AudioMixer {
public:
    using ChangeListener = std::function<void(const std::string& parameter, float value)>;

    explicit AudioMixer(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    void setFloat(const std::string& parameter, float value);
    // Unset parameters read 0 dB.
    float getFloat(std::string_view parameter) const;
    // Total gain in dB of every parameter of the group.
    float totalGainDb() const;
    void setChangeListener(ChangeListener listener) { listener_ = std::move(listener); }

private:
    std::string name_;
    std::map<std::string, float, std::less<>> parameters_;
    ChangeListener listener_;
};

}  // namespace engine
