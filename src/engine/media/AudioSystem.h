// The runtime's sound model: named mixers and a record of every one-shot
// played. The front end listens to play the samples; headless runs keep the
// record and trace it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/AudioClip.h"
#include "engine/media/AudioMixer.h"

namespace engine {

class Log;

struct PlayedSound {
    long frame = 0;
    std::string clip;
    std::string mixer;  // empty when played without a mixer
    float volumeScale = 1.0f;
    float gainDb = 0.0f;  // of the mixer at the moment of playing
};

class AudioSystem {
public:
    using PlayListener = std::function<void(const PlayedSound&)>;

    explicit AudioSystem(Log& log) : log_(&log) {}

    // The mixer of this name, made on first use.
    AudioMixer& mixer(const std::string& name);
    void playOneShot(const AudioClip& clip, const AudioMixer* output, float volumeScale);

    const std::vector<PlayedSound>& played() const { return played_; }
    // Frame of the first play of `clip`, or -1.
    long frameOf(std::string_view clip) const;
    int countOf(std::string_view clip) const;
    void setPlayListener(PlayListener listener) { listener_ = std::move(listener); }
    // The record is for tests and tools; a long windowed session turns it off.
    void setKeepRecord(bool keep) { keepRecord_ = keep; }

private:
    Log* log_;
    std::map<std::string, std::unique_ptr<AudioMixer>, std::less<>> mixers_;
    std::vector<PlayedSound> played_;
    PlayListener listener_;
    bool keepRecord_ = true;
};

}  // namespace engine
