// The full-screen promotion page: one promotion picture with its store link
// and a close button. Hidden from its creation until a picture is chosen and
// its delay has passed.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class RawImageDisplay;
class SceneObject;
}  // namespace engine

class MenuAdPage : public engine::Component {
public:
    engine::RawImageDisplay* MenuAdImg = nullptr;
    engine::SceneObject* CloseBtn = nullptr;
    static inline MenuAdPage* instance = nullptr;
    bool portraitloaded = false;
    bool iconLoaded = false;
    bool LandscapeLoaded = false;

    std::string_view typeName() const override { return "MenuAdPage"; }
    void onCreate() override;
    void onDestroy() override;

    void Openad();
    void Close();
    engine::Routine LoadImg();
    engine::Routine ShowAdInGamea();

    const std::string& storeLink() const { return url; }

private:
    engine::Routine showAfter(float delay);
    // Picks a portrait promotion and shows its picture; false when there is
    // none to show.
    bool choosePicture();

    std::string url;
};
