#pragma once
// Frame times of a session, kept in a ring allocated up front (the most recent frames when a session
// outlasts it), summarised on exit: mean and 99th percentile of the frame interval and of the work
// (the frame minus the wait for the next frame's turn), the frames per second, and how many frames
// were drawn (a frame like the one before is not).
#include <cstddef>
#include <string>
#include <vector>

namespace Desktop {

class FrameStats {
public:
    struct Summary {
        long frames = 0;
        long drawnFrames = 0;
        double meanMilliseconds = 0;
        double p99Milliseconds = 0;
        double framesPerSecond = 0;
        double workMeanMilliseconds = 0;
        double workP99Milliseconds = 0;
    };

    explicit FrameStats(std::size_t capacity = 1 << 16);

    void Add(double frameSeconds, double workSeconds, bool drawn = true);
    Summary Summarize() const;
    // "frames 600 (598 drawn): mean 16.67 ms, p99 17.10 ms, 60.0 fps (work: mean 4.20 ms, p99 6.03 ms)"
    static std::string Format(const Summary& summary);

private:
    std::vector<float> frameTimes;
    std::vector<float> workTimes;
    std::size_t next = 0;
    long frames = 0;
    long drawnFrames = 0;
    double totalSeconds = 0;
};

}  // namespace Desktop
