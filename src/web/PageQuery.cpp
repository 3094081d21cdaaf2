/*
 * Splits a query into a verb and its operands and builds the answer as JSON text from what the
 * runtime holds at that moment; nothing is kept between queries. Control goes from answer to one
 * private method per verb, and those share the small helpers that quote text, print numbers and
 * turn screen points into page points. A verb that is unknown, an operand that does not parse and
 * a lookup that finds nothing all end in the text null.
 */
#include "web/PageQuery.h"

#include <cstdio>
#include <sstream>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/PointerDriver.h"
#include "engine/input/PointerRouter.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "web/WebGame.h"

namespace web {

namespace {

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char letter : text) {
        if (letter == '"' || letter == '\\') {
            out += '\\';
            out += letter;
        } else if (static_cast<unsigned char>(letter) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", letter);
            out += escaped;
        } else {
            out += letter;
        }
    }
    return out + "\"";
}

std::string number(double value) {
    char text[32];
    // Nine significant digits tell any two floats apart, so a position loses nothing here: 0.1f
    // prints as 0.100000001.
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// A screen point (y up) as the page's window pixels (y down).
std::string point(engine::Runtime& runtime, glm::vec2 screen) {
    // With a screen 720 high, a point at y 700 is 20 below the top edge.
    return "{\"x\":" + number(screen.x) + ",\"y\":" + number(runtime.screenSize().y - screen.y) +
           "}";
}

}  // namespace

std::string PageQuery::answer(const std::string& query) const {
    std::istringstream words(query);
    std::string verb;
    words >> verb;
    if (verb == "scene") return scene();
    if (verb == "prefs") return prefs();
    std::string name;
    // The extraction is part of the condition, so a verb without its operand falls through to
    // null. A name ends at the first whitespace.
    if (verb == "button" && words >> name) return button(name);
    if (verb == "object" && words >> name) return object(name);
    int x = 0;
    int y = 0;
    if (verb == "cell" && words >> x >> y) return cell(x, y);
    return "null";
}

std::string PageQuery::scene() const {
    const engine::Scene* scene = game_.runtime().activeScene();
    if (!scene) return "null";
    return "{\"index\":" + std::to_string(scene->buildIndex()) +
           ",\"name\":" + quoted(scene->name()) +
           ",\"frame\":" + std::to_string(game_.runtime().frameCount()) + "}";
}

std::string PageQuery::button(const std::string& name) const {
    const engine::Button* found = game_.runtime().pointer().pressableButton(name);
    if (!found) return "null";
    return point(game_.runtime(), found->screenRect().center());
}

std::string PageQuery::cell(int x, int y) const {
    engine::PointerDriver driver(game_.runtime(), [](long) { return true; });
    const auto screen = driver.cellPoint(x, y);
    return screen ? point(game_.runtime(), *screen) : "null";
}

std::string PageQuery::object(const std::string& name) const {
    const engine::SceneObject* found = nullptr;
    // An active object wins over inactive ones of the same name, and the search stops at the first
    // such. If none is active, the last match in the list is reported with active false.
    for (const engine::SceneObject* candidate : game_.runtime().allObjects()) {
        if (candidate->name() != name) continue;
        found = candidate;
        if (candidate->activeInHierarchy()) break;
    }
    if (!found) return "null";
    const glm::vec3 at = found->position();
    return "{\"active\":" + std::string(found->activeInHierarchy() ? "true" : "false") +
           ",\"x\":" + number(at.x) + ",\"y\":" + number(at.y) + "}";
}

std::string PageQuery::prefs() const {
    std::string out = "{";
    for (const engine::PreferenceEntry& entry : game_.runtime().prefs().entries()) {
        // The opening brace alone has size 1, so the first entry gets no comma before it.
        if (out.size() > 1) out += ',';
        out += quoted(entry.key) + ":";
        if (entry.intValue) {
            out += std::to_string(*entry.intValue);
        } else if (entry.floatValue) {
            out += number(*entry.floatValue);
        } else {
            out += "null";
        }
    }
    return out + "}";
}

}  // namespace web
