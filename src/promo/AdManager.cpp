/*
 * Keeps a single manager alive across scene loads through the static instance pointer and passes
 * promotion requests on. onCreate settles which manager stays, and onEnable then fills
 * AllCommonUrl, which the feed reader downloads from. Page requests start routines on MenuAdPage
 * and do nothing while there is no page.
 */
#include "promo/AdManager.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Reachability.h"
#include "promo/MenuAdPage.h"

// Joins the channel's base and a fixed file name: with brisklark set to "b", Brisklark gives
// "b/brisklark.xml". A channel value cast from an outside number can miss every case and gets
// nullopt.
std::optional<std::string> AdManager::feedAddress(ChannelName channel, const ChannelBases& bases) {
    switch (channel) {
        case ChannelName::Norvale:
            return bases.norvale + "/norvale.xml";
        case ChannelName::Brisklark:
            return bases.brisklark + "/brisklark.xml";
        case ChannelName::Elmwhistle:
            return bases.hollowmint + "/hollowmint.xml";
        case ChannelName::video:
            return bases.hollowmint + "/Video.xml";
        case ChannelName::newXml:
            return bases.sunmeadow + "/sunmeadowplay/coilrun.xml";
    }
    return std::nullopt;
}

// A manager of a later scene finds the first one alive and removes itself.
void AdManager::onCreate() {
    if (instance && instance != this) {
        object().scene().destroyNow(object());
        return;
    }
    runtime().keepAcrossLoads(object());
    instance = this;
}

void AdManager::onEnable() {
    // A manager that is not the registered one leaves its address alone. When the channel has no
    // address, AllCommonUrl keeps its earlier value.
    if (instance != this) return;
    if (auto address = feedAddress(channelName, channelBases)) AllCommonUrl = *address;
}

void AdManager::setUp() {
    object().setName("AdManager");
}

void AdManager::onDestroy() {
    // A surplus manager is destroyed while the first is still registered, so the pointer is
    // cleared only by its owner.
    if (instance == this) instance = nullptr;
}

bool AdManager::isWifi_OR_Data_Availble() const {
    return runtime().network().internetReachable();
}

void AdManager::ShowAd() {
    runtime().log().info("------------ShowAd");
    runtime().callHost("ShowBaiAD");
}

// The page's routines run on the page, so that they end with its scene.
void AdManager::showBiGPromot() {
    if (MenuAdPage* page = MenuAdPage::instance) page->startRoutine(page->LoadImg());
}

void AdManager::showadPromo() {
    if (MenuAdPage* page = MenuAdPage::instance) page->startRoutine(page->ShowAdInGamea());
}

engine::Routine AdManager::OpenMenuScene(float waitTime, bool IsFromXml) {
    co_await engine::waitSeconds(waitTime);
    // Tested after the wait, so of several overlapping calls only the first to wake goes on to set
    // the flag.
    if (IsMenuLoaded) co_return;
    runtime().log().info(std::string("-------- CallToOpenMenuScene IsFromXml=") +
                         (IsFromXml ? "True" : "False"));
    cancelInvoke("OpenMenuScene");
    IsMenuLoaded = true;
}

engine::Routine AdManager::LoadNextScene(float delay) {
    co_await engine::waitSeconds(delay);
    runtime().loadScene(1);
}
