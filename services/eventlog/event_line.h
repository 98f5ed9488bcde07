#pragma once

#include <spdlog/spdlog.h>

#include <concepts>
#include <string>
#include <string_view>

namespace drav::eventlog {

/// One server event as one log line of key=value fields, the event's name first:
///   event=room_created peer=12 room="Room 7" players=2
/// A value is written bare when it is plain printable ASCII without spaces, quotes or '=',
/// otherwise quoted with \", \\, \n, \r, \t and other control bytes escaped, so that text a
/// player chose can never start a line or a field of its own.
class EventLine {
  public:
    explicit EventLine(std::string_view event);

    EventLine& Field(std::string_view key, std::string_view value);
    EventLine& Field(std::string_view key, const char* value) {
        return Field(key, std::string_view(value));
    }
    EventLine& Field(std::string_view key, const std::string& value) {
        return Field(key, std::string_view(value));
    }
    EventLine& Field(std::string_view key, bool value) {
        return Raw(key, value ? "true" : "false");
    }
    template <std::integral T>
    requires(!std::same_as<T, bool>) EventLine& Field(std::string_view key, T value) {
        return Raw(key, std::to_string(value));
    }
    EventLine& Field(std::string_view key, double value);
    /// A field whose value must not reach the log: written as key=***.
    EventLine& Secret(std::string_view key) { return Raw(key, "***"); }

    const std::string& Text() const { return text_; }

  private:
    EventLine& Raw(std::string_view key, std::string_view value);
    std::string text_;
};

/// Writes the line at a level (nothing is formatted when the level is off).
inline void Log(spdlog::level::level_enum level, const EventLine& line) {
    spdlog::log(level, "{}", line.Text());
}
inline void Info(const EventLine& line) { Log(spdlog::level::info, line); }
inline void Warn(const EventLine& line) { Log(spdlog::level::warn, line); }
inline void Error(const EventLine& line) { Log(spdlog::level::err, line); }
inline void Debug(const EventLine& line) { Log(spdlog::level::debug, line); }

}  // namespace drav::eventlog
