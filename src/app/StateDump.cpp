#include "app/StateDump.h"

#include <fstream>

#include "engine/JsonWriter.h"
#include "engine/PreferencesStore.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/TextLabel.h"

namespace app {

namespace {

void writeObject(engine::JsonWriter& json, const engine::SceneObject& object) {
    const glm::vec3 position = object.position();
    json.beginObject();
    json.key("path").value(object.path());
    json.key("tag").value(object.tag());
    json.key("layer").value(object.layer());
    json.key("activeSelf").value(object.activeSelf());
    json.key("active").value(object.activeInHierarchy());
    json.key("position")
        .beginArray()
        .value(position.x)
        .value(position.y)
        .value(position.z)
        .endArray();
    if (const auto* label = object.getComponent<engine::TextLabel>()) {
        json.key("text").value(label->text);
    }
    json.endObject();
}

void writePrefs(engine::JsonWriter& json, engine::PreferencesStore& prefs) {
    json.beginObject();
    for (const engine::PreferenceEntry& entry : prefs.entries()) {
        json.key(entry.key).beginObject();
        if (entry.intValue) json.key("int").value(*entry.intValue);
        if (entry.floatValue) json.key("float").value(*entry.floatValue);
        json.endObject();
    }
    json.endObject();
}

void writeStatics(engine::JsonWriter& json, const engine::StaticsRegistry& statics) {
    json.beginObject();
    for (const auto& [name, read] : statics.entries()) {
        json.key(name);
        std::visit([&](auto value) { json.value(value); }, read());
    }
    json.endObject();
}

}  // namespace

std::string StateDump::text(engine::Runtime& runtime) {
    engine::JsonWriter json(engine::JsonWriter::Layout::Pretty);
    json.beginObject();
    json.key("frame").value(runtime.frameCount());
    json.key("time").value(runtime.time());
    json.key("timeScale").value(runtime.timeScale());
    json.key("scene").beginObject();
    const engine::Scene* scene = runtime.activeScene();
    json.key("buildIndex").value(scene ? scene->buildIndex() : -1);
    json.key("name").value(scene ? scene->name() : std::string());
    json.endObject();
    json.key("objects").beginArray();
    for (const engine::SceneObject* object : runtime.allObjects()) writeObject(json, *object);
    json.endArray();
    json.key("prefs");
    writePrefs(json, runtime.prefs());
    json.key("statics");
    writeStatics(json, runtime.statics());
    json.endObject();
    return json.text();
}

bool StateDump::write(engine::Runtime& runtime, const std::string& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file << text(runtime) << '\n';
    return static_cast<bool>(file.flush());
}

}  // namespace app
