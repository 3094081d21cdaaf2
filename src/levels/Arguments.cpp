/*
 * Sorts command words into named options and plain words, then converts option values on request.
 * The constructor rejects unknown, repeated and valueless options at once, while number() and
 * fraction() check a value's form and range only when asked. An absent option gives nullopt, so a
 * caller can tell it from a bad one, which throws.
 */
#include "levels/Arguments.h"

#include <charconv>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/core/NumberReader.h"

namespace levels {

namespace {

[[noreturn]] void bad(const std::string& text) {
    throw std::invalid_argument(text);
}

}  // namespace

Arguments::Arguments(const std::vector<std::string>& words, const std::set<std::string>& known) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (!word.starts_with("--")) {
            plainWords.push_back(word);
            continue;
        }
        const std::string name = word.substr(2);
        if (known.count(name) == 0) bad("unknown option '" + word + "'");
        if (i + 1 >= words.size()) bad("option '" + word + "' needs a value");
        // The following word is taken as the value whatever it looks like, even one starting with
        // "--", and the increment keeps the loop from reading it again. emplace() refuses a name
        // already stored, which is how a repeat is noticed.
        if (!values.emplace(name, words[++i]).second) bad("option '" + word + "' given twice");
    }
}

std::optional<std::string> Arguments::text(const std::string& name) const {
    const auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

std::optional<std::int64_t> Arguments::number(const std::string& name, std::int64_t low,
                                              std::int64_t high) const {
    const auto word = text(name);
    if (!word) return std::nullopt;
    std::int64_t value = 0;
    const char* end = word->data() + word->size();
    const auto [stop, error] = engine::readNumber(word->data(), end, value);
    // The whole word has to be used up: "12x" stops after the 2, short of the end, and is refused.
    if (word->empty() || error != std::errc() || stop != end) {
        bad("--" + name + ": '" + *word + "' is not a whole number");
    }
    if (value < low || value > high) {
        bad("--" + name + ": " + *word + " is not in " + std::to_string(low) + ".." +
            std::to_string(high));
    }
    return value;
}

std::optional<double> Arguments::fraction(const std::string& name, double low, double high) const {
    const auto word = text(name);
    if (!word) return std::nullopt;
    double value = 0;
    const char* end = word->data() + word->size();
    const auto [stop, error] = engine::readNumber(word->data(), end, value);
    // The range test is written as a negated "inside" because comparisons with NaN are false:
    // "value < low || value > high" would let NaN through.
    if (word->empty() || error != std::errc() || stop != end || !(value >= low && value <= high)) {
        std::ostringstream text;
        text << "--" << name << ": '" << *word << "' is not a number in " << low << ".." << high;
        bad(text.str());
    }
    return value;
}

}  // namespace levels
