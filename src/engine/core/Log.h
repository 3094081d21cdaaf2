// The game's log: three levels plus engine trace lines, written as
// "FRAME LEVEL TEXT". Tests capture the lines; the runners print them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Trace };

std::string_view logLevelName(LogLevel level);

struct LogLine {
    long frame = 0;
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    // Engine events; dropped unless tracing is on.
    void trace(std::string_view text);

    void write(LogLevel level, std::string_view text);

    void setFrame(long frame) { frame_ = frame; }
    long frame() const { return frame_; }
    void setTracing(bool on) { tracing_ = on; }
    bool tracing() const { return tracing_; }
    // Keep every line in memory (tests read them back).
    void setKeepLines(bool keep) { keepLines_ = keep; }
    void setSink(Sink sink) { sink_ = std::move(sink); }

    const std::vector<LogLine>& lines() const { return lines_; }
    // Frame of the first line whose text equals `text`, or -1.
    long frameOf(std::string_view text) const;
    bool contains(std::string_view text) const { return frameOf(text) >= 0; }
    void clear() { lines_.clear(); }

    static std::string format(const LogLine& line);

private:
    long frame_ = 0;
    bool tracing_ = false;
    bool keepLines_ = false;
    Sink sink_;
    std::vector<LogLine> lines_;
};

}  // namespace engine
