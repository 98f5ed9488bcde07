#pragma once

#include <memory>

#include <string>
#include <string_view>
#include <vector>

namespace drav::Log {

/// A diagnostic line of the game, written unchanged to the log.
void Debug(std::string_view line);
void Info(std::string_view line);
void Warn(std::string_view line);
void Error(std::string_view line);
/// Writes the line only the first time `key` is seen in this process.
void WarnOnce(std::string_view key, std::string_view line);

/// Collects every line logged while it lives; tests assert on diagnostics with it.
class Capture {
  public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    /// Every line captured so far, oldest first.
    std::vector<std::string> lines() const;
    /// True when some captured line contains `part`.
    bool Contains(std::string_view part) const;
    void Clear();

  private:
    struct Sink;
    std::shared_ptr<Sink> sink_;
};

}  // namespace drav::Log
