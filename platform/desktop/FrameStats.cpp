/*
 * Collects two parallel series of frame durations in seconds and condenses them into millisecond
 * figures on request. Add fills both vectors up to their reserved capacity and then overwrites the
 * oldest entry, while the frame counts and the total time keep growing. Summarize therefore mixes
 * two spans: means and percentiles cover the retained samples, counts and frame rate the whole
 * session.
 */
#include "platform/desktop/FrameStats.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace Desktop {
namespace {

double Mean(const std::vector<float>& values) {
    return values.empty()
               ? 0
               : std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

// The value that 99 % of the samples do not exceed (nearest rank).
double Percentile99(std::vector<float> values) {
    if (values.empty()) return 0;
    // For 150 samples, 0.99 * 150 = 148.5 rounds up to 149, which is index 148. The vector is
    // taken by value because nth_element reorders it, and the ring must keep its order.
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(values.size()))) - 1;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(rank), values.end());
    return values[rank];
}

}  // namespace

FrameStats::FrameStats(std::size_t capacity) {
    frameTimes.reserve(capacity);
    workTimes.reserve(capacity);
}

void FrameStats::Add(double frameSeconds, double workSeconds, bool drawn) {
    ++frames;
    drawnFrames += drawn ? 1 : 0;
    totalSeconds += frameSeconds;
    // The vector's capacity is the ring's size, so push_back never reallocates during a session.
    if (frameTimes.size() < frameTimes.capacity()) {
        frameTimes.push_back(static_cast<float>(frameSeconds));
        workTimes.push_back(static_cast<float>(workSeconds));
        return;
    }
    // With no capacity there is no slot to overwrite, and the modulo below would divide by zero.
    if (frameTimes.empty()) return;
    frameTimes[next] = static_cast<float>(frameSeconds);
    workTimes[next] = static_cast<float>(workSeconds);
    next = (next + 1) % frameTimes.size();
}

FrameStats::Summary FrameStats::Summarize() const {
    Summary summary;
    summary.frames = frames;
    summary.drawnFrames = drawnFrames;
    summary.meanMilliseconds = Mean(frameTimes) * 1000;
    summary.p99Milliseconds = Percentile99(frameTimes) * 1000;
    summary.framesPerSecond = totalSeconds > 0 ? static_cast<double>(frames) / totalSeconds : 0;
    summary.workMeanMilliseconds = Mean(workTimes) * 1000;
    summary.workP99Milliseconds = Percentile99(workTimes) * 1000;
    return summary;
}

std::string FrameStats::Format(const Summary& summary) {
    char line[192];
    std::snprintf(
        line, sizeof line,
        "frames %ld (%ld drawn): mean %.2f ms, p99 %.2f ms, %.1f fps (work: mean %.2f ms, p99 %.2f ms)",
        summary.frames, summary.drawnFrames, summary.meanMilliseconds, summary.p99Milliseconds,
        summary.framesPerSecond, summary.workMeanMilliseconds, summary.workP99Milliseconds);
    return line;
}

}  // namespace Desktop
