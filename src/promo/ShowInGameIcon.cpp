/*
 * Picks a random icon promotion whenever the object is enabled and opens its link on a click. It
 * reads the lists that AdManager holds and waits for IconLoaded, which the feed reader sets at the
 * end of the icon chain.
 */
#include "promo/ShowInGameIcon.h"

#include "engine/core/PrintableText.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RawImageDisplay.h"
#include "promo/AdManager.h"

void ShowInGameIcon::onCreate() {
    thisimage = object().getComponent<engine::RawImageDisplay>();
}

void ShowInGameIcon::onEnable() {
    const AdManager* manager = AdManager::instance;
    if (!manager || !manager->IconLoaded) {
        // Nothing here switches the object on again; another caller has to enable it for a new
        // pick.
        object().setActive(false);
        return;
    }
    const int count = static_cast<int>(manager->Iconlist.size());
    const auto k = static_cast<std::size_t>(runtime().random().range(0, count - 1));
    // No store link there: the icon keeps what it showed before.
    if (k >= manager->Iconlist.size() || k >= manager->IconToList.size()) return;
    loadedsprite = manager->Iconlist[k];
    loadedlink = manager->IconToList[k];
    if (thisimage) {
        // IconLoaded does not promise a picture in every slot, since a failed download leaves its
        // slot empty. Clearing keeps an earlier picture from standing beside the new link.
        if (loadedsprite) {
            thisimage->show(*loadedsprite);
        } else {
            thisimage->clear();
        }
    }
    runtime().log().info(engine::printableText(loadedlink));
}

void ShowInGameIcon::OnButtonClick() {
    runtime().openAddress(loadedlink);
}
