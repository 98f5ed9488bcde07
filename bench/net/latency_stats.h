#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace drav::net::bench {

/// The q-quantile (0..1) of samples in microseconds; sorts them.
inline double Quantile(std::vector<double>& samples, double q) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1));
    return samples[index];
}

}  // namespace drav::net::bench
