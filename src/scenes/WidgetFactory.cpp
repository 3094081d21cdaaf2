/*
 * Makes widgets that all follow one pattern: create a named object, add its widget component, set
 * place and look, and return a reference. The scene holds the objects and the factory keeps only
 * its scene reference, so a short-lived local factory is enough. Callers use the returned
 * reference to change what the helper set, such as a label's colour or a panel's offsets.
 */
#include "scenes/WidgetFactory.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageDisplay.h"
#include "engine/ui/TextLabel.h"

namespace scenes {

engine::SceneObject& WidgetFactory::canvas(const std::string& name) {
    engine::SceneObject& object = scene_.createObject(name);
    // This object has no parent and fills the screen, so the anchors of its children read as
    // fractions of the whole: {0.5, 0.5} is the middle.
    object.addComponent<engine::Widget>().fill();
    return object;
}

engine::ImageDisplay& WidgetFactory::panel(const std::string& name, engine::SceneObject& parent,
                                           glm::vec2 anchor, glm::vec2 size, glm::vec4 colour) {
    auto& image = scene_.createObject(name, &parent).addComponent<engine::ImageDisplay>();
    image.place(anchor, size);
    image.color = colour;
    return image;
}

engine::ImageDisplay& WidgetFactory::fullPanel(const std::string& name, engine::SceneObject& parent,
                                               glm::vec4 colour) {
    auto& image = scene_.createObject(name, &parent).addComponent<engine::ImageDisplay>();
    image.fill();
    image.color = colour;
    // Square corners, since rounded ones would let the scene behind show at the corners of a panel
    // that fills its parent.
    image.cornerRadius = 0.0f;
    return image;
}

engine::TextLabel& WidgetFactory::label(const std::string& name, engine::SceneObject& parent,
                                        const std::string& text, glm::vec2 anchor, glm::vec2 size,
                                        float fontSize) {
    auto& label = scene_.createObject(name, &parent).addComponent<engine::TextLabel>();
    label.text = text;
    label.place(anchor, size);
    label.fontSize = fontSize;
    return label;
}

engine::Button& WidgetFactory::button(const std::string& name, engine::SceneObject& parent,
                                      const std::string& label, const std::string& icon,
                                      glm::vec2 anchor, glm::vec2 size,
                                      std::function<void()> onClick) {
    auto& button = scene_.createObject(name, &parent).addComponent<engine::Button>();
    button.label = label;
    button.icon = icon;
    button.place(anchor, size);
    button.onClick = std::move(onClick);
    button.color = {0.98f, 0.78f, 0.25f, 1.0f};
    return button;
}

}  // namespace scenes
