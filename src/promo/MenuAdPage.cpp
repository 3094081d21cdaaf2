#include "promo/MenuAdPage.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RawImageDisplay.h"
#include "promo/AdManager.h"

namespace {
constexpr float pageDelay = 3.0f;
constexpr float inGameDelay = 0.2f;
}  // namespace

void MenuAdPage::onCreate() {
    instance = this;
    object().setActive(false);
    if (CloseBtn) CloseBtn->setLocalScale(glm::vec3(1.0f));
}

void MenuAdPage::onDestroy() {
    if (instance == this) instance = nullptr;
}

engine::Routine MenuAdPage::LoadImg() {
    return showAfter(pageDelay);
}

engine::Routine MenuAdPage::ShowAdInGamea() {
    return showAfter(inGameDelay);
}

engine::Routine MenuAdPage::showAfter(float delay) {
    if (!choosePicture()) co_return;
    co_await engine::waitSeconds(delay);
    object().setActive(true);
}

// Any entry but the last, unless it is the only one. An entry whose picture
// did not come in is not shown: a page without its picture is no promotion.
bool MenuAdPage::choosePicture() {
    const AdManager* manager = AdManager::instance;
    if (!manager || manager->MgImgList.empty()) return false;
    const int count = static_cast<int>(manager->MgImgList.size());
    const auto k = static_cast<std::size_t>(runtime().random().range(0, count - 1));
    if (k >= manager->MgLinkToList.size() || !manager->MgImgList[k]) return false;
    if (MenuAdImg) MenuAdImg->show(*manager->MgImgList[k]);
    url = manager->MgLinkToList[k];
    return true;
}

void MenuAdPage::Openad() {
    runtime().openAddress(url);
}

void MenuAdPage::Close() {
    object().setActive(false);
}
