// The tutorial hands of the first levels: the first is shown when the level
// starts, and each can be shown or hidden; a missing hand is skipped.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

class HandTut : public engine::Component {
public:
    static inline HandTut* instance = nullptr;
    engine::ObjectRef HandHelper;
    engine::ObjectRef HandHelper2;

    std::string_view typeName() const override { return "HandTut"; }
    void setUp() override;
    void onDestroy() override;

    void handHelperDisable() { show(HandHelper, false); }
    void handHelperEnable() { show(HandHelper, true); }
    void handHelper2Disable() { show(HandHelper2, false); }
    void handHelper2Enable() { show(HandHelper2, true); }

private:
    static void show(const engine::ObjectRef& hand, bool visible);
};
