/*
 * Builds a JSON snapshot of the running game and writes it to a file. text() walks the runtime
 * once for its objects, preferences and statics and puts them into one ordered object, so the keys
 * come out in the order they are added here. Floating-point values pass through the number()
 * overloads, which decide how many digits show. write() adds a final newline and reports whether
 * the whole text reached the file.
 */
#include "app/StateDump.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/NumberReader.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/TextLabel.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

// The double nearest to `text`, which the library prints back as that text.
Json numberFrom(const char* first, const char* last) {
    double number = 0.0;
    engine::readNumber(first, last, number);
    return number;
}

// The shortest text that reads back as the same float.
Json number(float value) {
    // JSON has no NaN or infinity, so such a value becomes null.
    if (!std::isfinite(value)) return nullptr;
    std::array<char, 32> text{};
    // Without a precision to_chars works on the float itself: 0.1f gives "0.1", where widening it
    // to double first would show 0.10000000149011612.
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return numberFrom(text.data(), end);
}

// Nine significant digits, so that summed-up noise does not show.
Json number(double value) {
    if (!std::isfinite(value)) return nullptr;
    constexpr int significantDigits = 9;
    std::array<char, 32> text{};
    // 0.30000000000000004 comes out as 0.3.
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value,
                                   std::chars_format::general, significantDigits)
                         .ptr;
    return numberFrom(text.data(), end);
}

Json objectEntry(const engine::SceneObject& object) {
    const glm::vec3 position = object.position();
    Json entry = {
        {"path", object.path()},
        {"tag", object.tag()},
        {"layer", object.layer()},
        {"activeSelf", object.activeSelf()},
        {"active", object.activeInHierarchy()},
        {"position", Json::array({number(position.x), number(position.y), number(position.z)})},
    };
    // The key is left out for an object without a label, which keeps that apart from an empty
    // text.
    if (const auto* label = object.getComponent<engine::TextLabel>()) entry["text"] = label->text;
    return entry;
}

Json prefsEntries(engine::PreferencesStore& prefs) {
    // Starting from an object rather than a default Json makes an empty store print as {} and not
    // as null.
    Json all = Json::object();
    for (const engine::PreferenceEntry& entry : prefs.entries()) {
        Json value = Json::object();
        if (entry.intValue) value["int"] = *entry.intValue;
        if (entry.floatValue) value["float"] = number(*entry.floatValue);
        all[entry.key] = std::move(value);
    }
    return all;
}

Json staticValue(const engine::StaticsRegistry::Value& value) {
    // Doubles are taken out first; through the visit below they would skip the rounding and the
    // null for non-finite values.
    if (const auto* real = std::get_if<double>(&value)) return number(*real);
    return std::visit([](auto plain) { return Json(plain); }, value);
}

Json staticsEntries(const engine::StaticsRegistry& statics) {
    Json all = Json::object();
    // Each entry holds a reader, called here, so the dump shows the value at this moment.
    for (const auto& [name, read] : statics.entries()) all[name] = staticValue(read());
    return all;
}

}  // namespace

std::string StateDump::text(engine::Runtime& runtime) {
    const engine::Scene* scene = runtime.activeScene();
    Json objects = Json::array();
    for (const engine::SceneObject* object : runtime.allObjects()) {
        objects.push_back(objectEntry(*object));
    }
    const Json dump = {
        {"frame", runtime.frameCount()},
        {"time", number(runtime.time())},
        {"timeScale", number(runtime.timeScale())},
        {"scene",
         {{"buildIndex", scene ? scene->buildIndex() : -1},
          {"name", scene ? scene->name() : std::string()}}},
        {"objects", std::move(objects)},
        {"prefs", prefsEntries(runtime.prefs())},
        {"statics", staticsEntries(runtime.statics())},
    };
    // Bytes that are not UTF-8 (a name read from a file) become U+FFFD.
    return dump.dump(2, ' ', false, Json::error_handler_t::replace);
}

bool StateDump::write(engine::Runtime& runtime, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const std::string whole = text(runtime) + '\n';
    const bool written = std::fwrite(whole.data(), 1, whole.size(), file) == whole.size();
    // fclose comes first in the condition so that the file is closed even after a short write;
    // buffered bytes that fail to go out at the close also make the result false.
    return std::fclose(file) == 0 && written;
}

}  // namespace app
