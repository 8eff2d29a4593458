#pragma once
// Timing for the Windows layers' benchmarks: cases run in batches that
// alternate, and each case's figure is the median of its batches.

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace vk::bench {

// Microseconds per call of one batch.
inline double TimeBatch(const std::function<void()>& work, int calls) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i)
        work();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(end - start).count() / calls;
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace vk::bench
