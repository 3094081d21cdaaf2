/*
 * Chooses one icon promotion at creation and plays its picture-address entry as a video, with the
 * paired store link opened on a click. onCreate picks the entry and starts playVideo, which sets
 * up a player, waits frame by frame until it is ready, then shows its output on the raw image.
 */
#include "promo/VideoXML.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/RawImageDisplay.h"
#include "promo/AdManager.h"

void VideoXML::onCreate() {
    rawImage = object().getComponent<engine::RawImageDisplay>();
    const AdManager* manager = AdManager::instance;
    if (!manager || manager->IconLinkList.empty()) {
        object().setActive(false);
        return;
    }
    // Iconlist gets one empty slot per address as soon as the feed is read, so its size counts the
    // entries even before their pictures are in.
    const int count = static_cast<int>(manager->Iconlist.size());
    i = runtime().random().range(0, count - 1);
    const auto chosen = static_cast<std::size_t>(i);
    // No store link there: the display stays up and empty.
    if (chosen >= manager->IconLinkList.size() || chosen >= manager->IconToList.size()) return;
    link = manager->IconLinkList[chosen];
    linkTo = manager->IconToList[chosen];
    startRoutine(playVideo());
}

void VideoXML::OnButtonClick() {
    runtime().openAddress(linkTo);
}

engine::Routine VideoXML::playVideo() {
    videoPlayer = &object().addComponent<engine::VideoPlayer>();
    videoPlayer->playOnAwake = false;
    videoPlayer->isLooping = true;
    videoPlayer->source = engine::VideoPlayer::Source::Url;
    videoPlayer->url = link;
    videoPlayer->audioOutputMode = engine::VideoPlayer::AudioOutput::AudioSource;
    videoPlayer->enableAudioTrack(0, true);
    videoPlayer->prepare();
    engine::Log& log = runtime().log();
    while (!videoPlayer->isPrepared()) {
        // A video that cannot be played is reported by the player once.
        if (videoPlayer->failed()) co_return;
        co_await engine::nextFrame();
    }
    log.info("Done Preparing Video");
    videoPlayer->showOutputOn(rawImage);
    videoPlayer->play();
    log.info("Playing Video");
    // The player loops, so reaching the end of the video does not by itself end this wait; the
    // routine logs the time once a frame while playback goes on.
    while (videoPlayer->isPlaying()) {
        log.warning("Video Time: " +
                    std::to_string(static_cast<long>(std::floor(videoPlayer->time()))));
        co_await engine::nextFrame();
    }
    log.info("Done Playing Video");
}
