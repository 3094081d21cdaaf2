// The promotion manager: one per run, surviving scene loads; it forwards
// every advert request of the game to the host activity.
#pragma once

#include "engine/Component.h"

class AdManager : public engine::Component {
public:
    static inline AdManager* instance = nullptr;

    std::string_view typeName() const override { return "AdManager"; }
    void onCreate() override;
    void onDestroy() override;
    void ShowAd();
};
