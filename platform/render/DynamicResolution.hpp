#pragma once
// The fraction of the full resolution to draw at, as mobile games adapt it: it steps down while the
// frames run longer than their budget and steps back up once they have had room for a while. Single
// hitches (a tab coming back, a long first frame) are not frames and count for nothing.
namespace Render {

class DynamicResolution {
public:
    static constexpr float Lowest = 0.5f;
    static constexpr float Step = 0.1f;
    static constexpr int WindowFrames = 30;       // frames judged together
    static constexpr float SlowAbove = 1.2f;      // a window this much over the budget steps down
    static constexpr float RoomBelow = 1.05f;     // and one within this much of it has room
    static constexpr int RoomyWindowsToRise = 4;  // in a row, before a step up
    static constexpr float HitchSeconds = 0.25f;

    // One frame's interval against the interval aimed at (both in seconds).
    void AddFrame(float interval, float budget);
    float GetScale() const { return scale; }

private:
    float scale = 1;
    float sum = 0;
    int frames = 0;
    int roomyWindows = 0;
};

}  // namespace Render
