// Questions the page's tests ask the running game, answered as JSON: the
// scene shown, where a button or a board cell is on screen (window pixels
// from the top-left), whether an object is shown and where it stands, and
// the saved values.
#pragma once

#include <string>

namespace web {

class WebGame;

class PageQuery {
public:
    explicit PageQuery(WebGame& game) : game_(game) {}

    // "scene", "button NAME", "cell X Y", "object NAME", "prefs"; null for
    // anything else.
    std::string answer(const std::string& query) const;

private:
    std::string scene() const;
    std::string button(const std::string& name) const;
    std::string cell(int x, int y) const;
    std::string object(const std::string& name) const;
    std::string prefs() const;

    WebGame& game_;
};

}  // namespace web
