/*
 * Passes log lines to spdlog's default logger and lets a Capture listen to it. A Capture adds its
 * own sink on construction and removes it on destruction, so it collects what the logger hands to
 * its sinks in between.
 */
#include "platform/log/log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <mutex>
#include <set>

namespace drav::Log {

// The line is an argument and not the format string, so braces inside it are printed as they are.
void Debug(std::string_view line) { spdlog::debug("{}", line); }
void Info(std::string_view line) { spdlog::info("{}", line); }
void Warn(std::string_view line) { spdlog::warn("{}", line); }
void Error(std::string_view line) { spdlog::error("{}", line); }

void WarnOnce(std::string_view key, std::string_view line) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> seen;
    {
        std::lock_guard lock(mutex);
        // The lock covers the set alone; it is released before the line is written.
        if (!seen.emplace(key).second) return;
    }
    Warn(line);
}

struct Capture::Sink : spdlog::sinks::base_sink<std::mutex> {
    std::vector<std::string> lines;
    // Exposes the mutex that base_sink holds while sink_it_ runs, so readers cannot meet the
    // vector while it grows.
    std::mutex& lock() { return mutex_; }

  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        lines.emplace_back(msg.payload.data(), msg.payload.size());
    }
    void flush_() override {}
};

Capture::Capture() : sink_(std::make_shared<Sink>()) {
    spdlog::default_logger()->sinks().push_back(sink_);
}

Capture::~Capture() {
    auto& sinks = spdlog::default_logger()->sinks();
    std::erase(sinks, sink_);
}

std::vector<std::string> Capture::lines() const {
    std::lock_guard guard(sink_->lock());
    return sink_->lines;
}

bool Capture::Contains(std::string_view part) const {
    // lines() returns a copy taken under the lock, so the search itself runs without holding it.
    for (const auto& l : lines())
        if (l.find(part) != std::string::npos) return true;
    return false;
}

void Capture::Clear() {
    std::lock_guard guard(sink_->lock());
    sink_->lines.clear();
}

}  // namespace drav::Log
