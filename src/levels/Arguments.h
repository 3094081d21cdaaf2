// The words of a command line after the command: `--name value` options and the
// plain words between them. Bad or unknown options raise std::invalid_argument.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace levels {

class Arguments {
public:
    // `known` names the options (without "--") the command accepts; each takes a value.
    Arguments(const std::vector<std::string>& words, const std::set<std::string>& known);

    const std::vector<std::string>& plain() const { return plainWords; }
    bool has(const std::string& name) const { return values.count(name) != 0; }
    std::optional<std::string> text(const std::string& name) const;
    // A whole number in [low, high], or nothing when the option is absent.
    std::optional<std::int64_t> number(const std::string& name, std::int64_t low,
                                       std::int64_t high) const;
    std::optional<double> fraction(const std::string& name, double low, double high) const;

private:
    std::map<std::string, std::string> values;
    std::vector<std::string> plainWords;
};

}  // namespace levels
