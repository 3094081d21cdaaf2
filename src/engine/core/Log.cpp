/*
 * Stamps each line with the current frame and level, passes it to the sink if there is one and
 * then stores it if lines are kept; frameOf searches only those stored lines.
 */
#include "engine/core/Log.h"

namespace engine {

std::string_view logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Trace:
            return "trace";
    }
    return "info";
}

void Log::trace(std::string_view text) {
    if (tracing_) write(LogLevel::Trace, text);
}

void Log::write(LogLevel level, std::string_view text) {
    LogLine line{frame_, level, std::string(text)};
    // The sink comes first, because the move below gives the text away.
    if (sink_) sink_(line);
    if (keepLines_) lines_.push_back(std::move(line));
}

long Log::frameOf(std::string_view text) const {
    for (const LogLine& line : lines_) {
        if (line.text == text) return line.frame;
    }
    return -1;
}

std::string Log::format(const LogLine& line) {
    std::string out = std::to_string(line.frame);
    out += ' ';
    out += logLevelName(line.level);
    out += ' ';
    out += line.text;
    return out;
}

}  // namespace engine
