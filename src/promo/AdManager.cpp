#include "promo/AdManager.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

void AdManager::onCreate() {
    instance = this;
    runtime().keepAcrossLoads(object());
}

void AdManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

void AdManager::ShowAd() {
    runtime().callHost("ShowBaiAD");
}
