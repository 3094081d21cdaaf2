// A clickable promotion icon: each time it is shown it picks one of the icon
// promotions, or hides itself while they have not all come in.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "promo/PromotionPicture.h"

namespace engine {
class RawImageDisplay;
}

class ShowInGameIcon : public engine::Component {
public:
    PromotionPicture loadedsprite;
    std::string loadedlink;
    engine::RawImageDisplay* thisimage = nullptr;

    std::string_view typeName() const override { return "ShowInGameIcon"; }
    void onCreate() override;
    void onEnable() override;
    void OnButtonClick();
};
