// Saves one promotion video to the data folder: a second after it starts it
// picks one of the icon promotions, then keeps trying, one attempt at a time,
// until the file is saved.
#pragma once

#include <string>

#include "engine/core/Component.h"

class VideoDownloadXML : public engine::Component {
public:
    static constexpr const char* fileName = "/videoFile.mp4";
    // A body this short is no video.
    static constexpr std::size_t minimumBytes = 244;

    static inline VideoDownloadXML* instance = nullptr;
    std::string link;
    std::string linkTo;
    bool downloaded = false;
    bool playOnce = false;
    bool startNow = false;
    int randomNum = 0;
    // Seconds between a failed download and the next attempt, so a server
    // that keeps failing is not asked on every frame.
    float retryPause = 5.0f;

    std::string_view typeName() const override { return "VideoDownloadXML"; }
    void onCreate() override;
    void onDestroy() override;
    void setUp() override;
    void tick() override;

    bool attemptUnderWay() const { return attempting_; }

private:
    engine::Routine GeneratingRandomNumber();
    engine::Routine testVideoDownload();
    void chooseLink();

    bool attempting_ = false;
};
