#include "play/MenuKeys.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/PointerRouter.h"
#include "engine/ui/Widget.h"
#include "play/ButtonFocus.h"
#include "play/LevelList.h"

using engine::Button;
using engine::Key;

void MenuKeys::onDestroy() {
    if (instance == this) instance = nullptr;
}

bool MenuKeys::pressed(Key key) const {
    return runtime().input().keyPressedThisFrame(key);
}

bool MenuKeys::modalUp(const engine::Runtime& runtime) {
    for (const engine::SceneObject* object : runtime.allObjects()) {
        if (!object->activeInHierarchy()) continue;
        for (const engine::Widget* widget : object->getComponents<engine::Widget>()) {
            if (widget->blocksButtonsBelow && widget->enabled()) return true;
        }
    }
    return false;
}

void MenuKeys::tick() {
    if (pressed(Key::Q)) {
        // Progress and settings are written as they change: nothing waits.
        runtime().requestQuit();
        return;
    }
    if (pressed(Key::Escape)) {
        back();
        return;
    }
    if (runtime().input().pointerPressedThisFrame() && ringShown_) {
        ringShown_ = false;
        showFocus(focused());
    }
    const bool press = pressed(Key::Enter) || pressed(Key::Space);
    const bool moveKey = pressed(Key::Tab) || pressed(Key::Left) || pressed(Key::Right) ||
                         pressed(Key::Up) || pressed(Key::Down);
    const bool moves = moveKey && (!boardKeys || modalUp(runtime()));
    keepFocus(press || moves);
    if (!press && !moves) return;
    const std::vector<Button*> buttons = ButtonFocus::readingOrder(reachable());
    if (press) {
        Button* target = focused() ? focused() : firstOf(buttons);
        if (target) target->click();
        return;
    }
    navigate(buttons);
}

// The button marked Back first (it closes what is open), then quitting the
// home screen, then the button marked Pause; only buttons a press could
// reach count, so Back leaves a won level alone (pausing under the victory
// window would hold its Next and Home waits still).
void MenuKeys::back() {
    if (Button* close = shortcutButton(Button::Shortcut::Back)) {
        close->click();
    } else if (backQuits) {
        runtime().requestQuit();
    } else if (Button* pause = shortcutButton(Button::Shortcut::Pause)) {
        pause->click();
    }
}

Button* MenuKeys::shortcutButton(Button::Shortcut shortcut) const {
    for (engine::SceneObject* object : runtime().allObjects()) {
        for (Button* button : object->getComponents<Button>()) {
            if (button->shortcut == shortcut && runtime().pointer().isPressable(*button))
                return button;
        }
    }
    return nullptr;
}

bool MenuKeys::usable(Button& button) const {
    return button.enabled() && button.interactable && button.object().activeInHierarchy() &&
           runtime().pointer().isPressable(button);
}

bool MenuKeys::underCard(const engine::SceneObject& object) const {
    for (const engine::SceneObject* at = &object; at; at = at->parent()) {
        if (std::find(cards.begin(), cards.end(), at) != cards.end()) return true;
    }
    return false;
}

// Buttons a press could reach now; in a level with no modal panel up, only
// those of the cards.
std::vector<Button*> MenuKeys::reachable() const {
    const bool cardsOnly = boardKeys && !modalUp(runtime());
    std::vector<Button*> buttons;
    for (engine::SceneObject* object : runtime().allObjects()) {
        if (!object->activeInHierarchy() || (cardsOnly && !underCard(*object))) continue;
        for (Button* button : object->getComponents<Button>()) {
            if (usable(*button)) buttons.push_back(button);
        }
    }
    return buttons;
}

// The latest focus a panel took over that is back in reach, else the first
// choice in reach, else the first in reading order.
Button* MenuKeys::firstOf(const std::vector<Button*>& buttons) {
    auto reach = [&buttons](const engine::SceneObject* object) -> Button* {
        if (!object) return nullptr;
        for (Button* button : buttons) {
            if (&button->object() == object) return button;
        }
        return nullptr;
    };
    for (auto at = taken_.rbegin(); at != taken_.rend(); ++at) {
        if (Button* back = reach(at->get())) {
            taken_.erase(std::prev(at.base()), taken_.end());
            return back;
        }
    }
    for (const Button* choice : firstChoices) {
        if (Button* found = choice ? reach(&choice->object()) : nullptr) return found;
    }
    return buttons.empty() ? nullptr : buttons.front();
}

Button* MenuKeys::focused() const {
    engine::SceneObject* object = focused_.get();
    return object ? object->getComponent<Button>() : nullptr;
}

void MenuKeys::remember(Button* button) {
    if (!button) return;
    std::erase_if(taken_, [button](const engine::ObjectRef& ref) {
        return !ref || ref.get() == &button->object();
    });
    taken_.push_back(button->object().ref());
    constexpr std::size_t kept = 8;
    if (taken_.size() > kept) taken_.erase(taken_.begin());
}

void MenuKeys::focus(Button* button) {
    if (focused() != button) remember(focused());
    showFocus(button);
    checked_ = runtime().changes().structure();
}

// A focus that a press could no longer reach goes (a panel opened over it or
// closed under it); while the ring is shown the focus moves on to the first
// button in reach. Checked when the scene's objects changed, or `now`.
void MenuKeys::keepFocus(bool now) {
    const std::uint64_t structure = runtime().changes().structure();
    if (!now && structure == checked_) return;
    checked_ = structure;
    Button* current = focused();
    if ((current && usable(*current)) || (!current && !ringShown_)) return;
    remember(current);
    showFocus(nullptr);
    if (ringShown_) showFocus(firstOf(ButtonFocus::readingOrder(reachable())));
}

// The first key shows where the focus is; later ones move it.
bool MenuKeys::navigate(const std::vector<Button*>& buttons) {
    Button* from = focused();
    if (!ringShown_ || !from) {
        ringShown_ = true;
        showFocus(from ? from : firstOf(buttons));
        return true;
    }
    if (pressed(Key::Tab)) {
        const int by = runtime().input().keyHeld(Key::Shift) ? -1 : 1;
        showFocus(ButtonFocus::stepped(buttons, from, by));
        return true;
    }
    return arrow(buttons, *from);
}

bool MenuKeys::arrow(const std::vector<Button*>& buttons, Button& from) {
    struct Arrow {
        Key key;
        glm::vec2 side;
        int page;
    };
    static constexpr Arrow arrows[] = {{Key::Left, {-1.0f, 0.0f}, -1},
                                       {Key::Right, {1.0f, 0.0f}, 1},
                                       {Key::Up, {0.0f, 1.0f}, 0},
                                       {Key::Down, {0.0f, -1.0f}, 0}};
    for (const Arrow& arrow : arrows) {
        if (!pressed(arrow.key)) continue;
        if (Button* next = ButtonFocus::toward(buttons, from, arrow.side)) {
            showFocus(next);
        } else if (arrow.page != 0 && levelList && levelList->isOpen() &&
                   levelList->turnIfCan(arrow.page)) {
            const glm::vec2 row = from.screenRect().center();
            focus(ButtonFocus::entering(ButtonFocus::readingOrder(reachable()), row, arrow.side));
        }
        return true;
    }
    return false;
}

void MenuKeys::showFocus(Button* button) {
    Button* current = focused();
    if (current && current != button) current->setFocused(false);
    focused_ = button ? button->object().ref() : engine::ObjectRef();
    if (button) button->setFocused(ringShown_);
}
