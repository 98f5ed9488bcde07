#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace drav::metrics {

/// A count that only grows (messages, bytes, refusals). Any thread.
class Counter {
  public:
    void Add(std::uint64_t n = 1) { value_.fetch_add(n, std::memory_order_relaxed); }
    std::uint64_t Value() const { return value_.load(std::memory_order_relaxed); }

  private:
    std::atomic<std::uint64_t> value_{0};
};

/// A figure that goes up and down (open connections, rooms). Any thread.
class Gauge {
  public:
    void Set(double v) { value_.store(v, std::memory_order_relaxed); }
    void Add(double d) {
        double current = value_.load(std::memory_order_relaxed);
        while (!value_.compare_exchange_weak(current, current + d, std::memory_order_relaxed)) {
        }
    }
    double Value() const { return value_.load(std::memory_order_relaxed); }

  private:
    std::atomic<double> value_{0};
};

/// Durations (a tick, a database call) reported as the 50th, 90th and 99th percentile of
/// the most recent samples, with the total and count of all of them. Any thread.
class Timing {
  public:
    /// Keeps the last `window` samples for the percentiles.
    explicit Timing(std::size_t window = 4096) : window_(window) {}
    void Record(double seconds);

    struct Snapshot {
        double p50 = 0, p90 = 0, p99 = 0, sum = 0;
        std::uint64_t count = 0;
    };
    Snapshot Take() const;

  private:
    std::size_t window_;
    mutable std::mutex mutex_;
    std::vector<double> recent_;  ///< ring of the last `window_` samples
    std::size_t next_ = 0;
    double sum_ = 0;
    std::uint64_t count_ = 0;
};

/// Every figure of one server under its Prometheus name. A family (one name, one help
/// line) holds one figure per label set; label sets are written `key="value",key="value"`
/// from pairs given here. Figures live as long as the registry; a reference handed out
/// stays valid. Any thread.
class Registry {
  public:
    using Labels = std::vector<std::pair<std::string, std::string>>;

    Counter& GetCounter(const std::string& name, const std::string& help,
                        const Labels& labels = {});
    Gauge& GetGauge(const std::string& name, const std::string& help, const Labels& labels = {});
    Timing& GetTiming(const std::string& name, const std::string& help, const Labels& labels = {});

    /// Every figure in the Prometheus text exposition format (version 0.0.4).
    std::string Render() const;

  private:
    enum class Kind { Counter, Gauge, Timing };
    struct Family {
        Kind kind;
        std::string help;
        std::map<std::string, std::unique_ptr<Counter>> counters;
        std::map<std::string, std::unique_ptr<Gauge>> gauges;
        std::map<std::string, std::unique_ptr<Timing>> timings;
    };
    Family& FamilyOf(const std::string& name, const std::string& help, Kind kind);

    mutable std::mutex mutex_;
    std::map<std::string, Family> families_;
};

/// `labels` as Prometheus writes them inside braces, values escaped (\\, \", \n).
std::string FormatLabels(const Registry::Labels& labels);

}  // namespace drav::metrics
