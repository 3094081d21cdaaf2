// A promotion video on a raw-image display: at creation it picks one of the
// icon promotions, plays its address in a loop, and opens its store link when
// clicked. With no promotions it hides itself.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class RawImageDisplay;
class VideoPlayer;
}  // namespace engine

class VideoXML : public engine::Component {
public:
    engine::RawImageDisplay* rawImage = nullptr;
    engine::VideoPlayer* videoPlayer = nullptr;
    engine::Component* videoSource = nullptr;
    std::string link;
    std::string linkTo;
    int i = 0;

    std::string_view typeName() const override { return "VideoXML"; }
    void onCreate() override;
    void OnButtonClick();

private:
    engine::Routine playVideo();
};
