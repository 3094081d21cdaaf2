// The promotion manager: one per run, surviving scene loads. It picks the
// promotion feed's address by channel, holds the promotion lists the displays
// read, answers whether the internet is reachable, and forwards every advert
// request of the game to the host activity.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "promo/PromotionPicture.h"

class AdManager : public engine::Component {
public:
    enum class ChannelName : std::int32_t { Norvale = 0, Brisklark, Elmwhistle, video, newXml };

    // Each channel's base address: Elmwhistle and video share one.
    struct ChannelBases {
        std::string norvale;
        std::string brisklark;
        std::string hollowmint;
        std::string sunmeadow;
        // Every channel on one base (the --promo-base setting).
        static ChannelBases allAt(const std::string& base) { return {base, base, base, base}; }
    };

    std::string AllCommonUrl;
    bool IsMenuAdOpened = false;
    bool IsPortrait = false;
    bool IsMenuLoaded = false;
    bool Hint = false;
    int count = 0;
    std::vector<PromotionPicture> MgImgList;
    std::vector<std::string> MgImgLinkList;
    std::vector<std::string> MgLinkToList;
    std::vector<PromotionPicture> Iconlist;
    std::vector<std::string> IconLinkList;
    std::vector<std::string> IconToList;
    std::vector<PromotionPicture> LandList;
    std::vector<std::string> LandLinkList;
    std::vector<std::string> LandToList;
    static inline AdManager* instance = nullptr;
    bool IconLoaded = false;
    ChannelName channelName = ChannelName::Norvale;
    std::string placementId = "bannerPlacement";
    ChannelBases channelBases;

    // The feed address of a channel; none for a value outside the table.
    static std::optional<std::string> feedAddress(ChannelName channel, const ChannelBases& bases);

    std::string_view typeName() const override { return "AdManager"; }
    void onCreate() override;
    void onEnable() override;
    void setUp() override;
    void onDestroy() override;

    bool isWifi_OR_Data_Availble() const;
    void ShowAd();
    void showBiGPromot();
    void showadPromo();
    engine::Routine OpenMenuScene(float waitTime, bool IsFromXml);

private:
    engine::Routine LoadNextScene(float delay);
};
