/*
 * Keeps named counters, gauges and timings and renders them as Prometheus text. The Get methods
 * look up a family by name, then a series by its formatted labels, create it on first use and
 * return a reference for the caller to update. Render walks the families under the registry's lock
 * and takes a Snapshot of each timing under that timing's own lock. Record takes only the latter,
 * so it does not wait for a whole rendering.
 */
#include "services/metrics/metrics_registry.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace drav::metrics {

namespace {

std::string Number(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "+Inf" : "-Inf";
    char buf[64];
    // 17 significant digits let a double be read back exactly, at the cost of 0.1 printing as
    // 0.10000000000000001.
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// `inner` labels plus one more, in braces; nothing at all when both are empty.
std::string Braces(const std::string& inner, const std::string& extra = "") {
    if (inner.empty() && extra.empty()) return "";
    if (inner.empty()) return "{" + extra + "}";
    if (extra.empty()) return "{" + inner + "}";
    return "{" + inner + "," + extra + "}";
}

// Help text is not quoted in the format, so quotes pass unchanged; a raw newline would end the
// help line early.
std::string EscapeHelp(const std::string& help) {
    std::string out;
    for (const char c : help) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

void Timing::Record(double seconds) {
    std::lock_guard lock(mutex_);
    if (recent_.size() < window_) {
        recent_.push_back(seconds);
    } else {
        // Once the window is full, slots are overwritten in turn: with a window of 3 holding 1, 2,
        // 3 and next_ at 0, recording 4 leaves 4, 2, 3. The sum and count below still take in
        // every sample.
        recent_[next_] = seconds;
        next_ = (next_ + 1) % window_;
    }
    sum_ += seconds;
    ++count_;
}

Timing::Snapshot Timing::Take() const {
    std::vector<double> sorted;
    Snapshot s;
    {
        // Only the copying is locked; sorting comes afterwards, so recording threads are not held
        // up by it.
        std::lock_guard lock(mutex_);
        sorted = recent_;
        s.sum = sum_;
        s.count = count_;
    }
    if (sorted.empty()) return s;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest sample at or above the given share of the samples.
    const auto rank = [&](double q) {
        const auto n = static_cast<double>(sorted.size());
        // With 10 samples, 0.5 gives rank 5 and index 4, and 0.99 rounds 9.9 up to rank 10 and
        // index 9. The lower bound of 1 keeps the subtraction from wrapping below zero.
        const auto i = static_cast<std::size_t>(std::max(1.0, std::ceil(q * n))) - 1;
        return sorted[std::min(i, sorted.size() - 1)];
    };
    s.p50 = rank(0.5);
    s.p90 = rank(0.9);
    s.p99 = rank(0.99);
    return s;
}

// The result is both the key of a series in its family and its printed text; escaping keeps a
// quote inside a value from ending it early.
std::string FormatLabels(const Registry::Labels& labels) {
    std::string out;
    for (const auto& [key, value] : labels) {
        if (!out.empty()) out += ',';
        out += key;
        out += "=\"";
        for (const char c : value) {
            if (c == '\\') {
                out += "\\\\";
            } else if (c == '"') {
                out += "\\\"";
            } else if (c == '\n') {
                out += "\\n";
            } else {
                out += c;
            }
        }
        out += '"';
    }
    return out;
}

// Callers must hold mutex_. For a known name the first help text stays, and a different kind
// throws.
Registry::Family& Registry::FamilyOf(const std::string& name, const std::string& help, Kind kind) {
    auto [it, added] = families_.try_emplace(name, Family{kind, help, {}, {}, {}});
    if (!added && it->second.kind != kind) {
        throw std::logic_error("metrics: " + name + " registered with another type");
    }
    return it->second;
}

Counter& Registry::GetCounter(const std::string& name, const std::string& help,
                              const Labels& labels) {
    std::lock_guard lock(mutex_);
    // The object sits behind a pointer, so the returned reference stays valid when more series are
    // added.
    auto& slot = FamilyOf(name, help, Kind::Counter).counters[FormatLabels(labels)];
    if (!slot) slot = std::make_unique<Counter>();
    return *slot;
}

Gauge& Registry::GetGauge(const std::string& name, const std::string& help, const Labels& labels) {
    std::lock_guard lock(mutex_);
    auto& slot = FamilyOf(name, help, Kind::Gauge).gauges[FormatLabels(labels)];
    if (!slot) slot = std::make_unique<Gauge>();
    return *slot;
}

Timing& Registry::GetTiming(const std::string& name, const std::string& help,
                            const Labels& labels) {
    std::lock_guard lock(mutex_);
    auto& slot = FamilyOf(name, help, Kind::Timing).timings[FormatLabels(labels)];
    if (!slot) slot = std::make_unique<Timing>();
    return *slot;
}

std::string Registry::Render() const {
    std::lock_guard lock(mutex_);
    std::string out;
    for (const auto& [name, family] : families_) {
        out += "# HELP " + name + " " + EscapeHelp(family.help) + "\n";
        switch (family.kind) {
            case Kind::Counter:
                out += "# TYPE " + name + " counter\n";
                for (const auto& [labels, c] : family.counters) {
                    out += name + Braces(labels) + " " + std::to_string(c->Value()) + "\n";
                }
                break;
            case Kind::Gauge:
                out += "# TYPE " + name + " gauge\n";
                for (const auto& [labels, g] : family.gauges) {
                    out += name + Braces(labels) + " " + Number(g->Value()) + "\n";
                }
                break;
            case Kind::Timing:
                out += "# TYPE " + name + " summary\n";
                for (const auto& [labels, t] : family.timings) {
                    // One snapshot feeds all five lines of a series, so its quantiles, sum and
                    // count come from the same moment.
                    const Timing::Snapshot s = t->Take();
                    const std::pair<const char*, double> quantiles[] = {
                        {"0.5", s.p50}, {"0.9", s.p90}, {"0.99", s.p99}};
                    for (const auto& [q, v] : quantiles) {
                        out += name + Braces(labels, std::string("quantile=\"") + q + "\"") + " " +
                               Number(v) + "\n";
                    }
                    out += name + "_sum" + Braces(labels) + " " + Number(s.sum) + "\n";
                    out += name + "_count" + Braces(labels) + " " + std::to_string(s.count) + "\n";
                }
                break;
        }
    }
    return out;
}

}  // namespace drav::metrics
