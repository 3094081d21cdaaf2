// The texts of a run's log lines, in order: those that begin with one of some
// prefixes, from a line index on (for tests of what happened in which order),
// or those at one level.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

inline std::vector<std::string> logLinesStartingWith(
    const engine::Log& log, std::initializer_list<std::string_view> prefixes,
    std::size_t from = 0) {
    std::vector<std::string> found;
    const std::vector<engine::LogLine>& lines = log.lines();
    for (std::size_t i = from; i < lines.size(); ++i) {
        for (const std::string_view prefix : prefixes) {
            if (lines[i].text.starts_with(prefix)) {
                found.push_back(lines[i].text);
                break;
            }
        }
    }
    return found;
}

inline std::vector<std::string> logLinesAtLevel(const engine::Log& log, engine::LogLevel level) {
    std::vector<std::string> found;
    for (const engine::LogLine& line : log.lines()) {
        if (line.level == level) found.push_back(line.text);
    }
    return found;
}
