#pragma once
// Immediate-mode labels over everything else: components add them while a frame runs, the front end
// draws the frame's list last, on top of the world and the canvas, and the list starts empty again
// with the next frame. Headless the labels are only collected (tests read them).
//
// Overlay coordinates are pixels from the top-left corner of the screen, y down, like the text they
// hold: a label is placed top-left aligned in its rectangle.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.hpp"
#include "platform/engine/Runtime.hpp"

namespace Engine {

struct OverlayStyle {
    int fontSize = 14;  // pixels
    Color color{1};
};

struct OverlayLabel {
    std::string text;
    Vec2 position{0};  // top-left corner of the rectangle
    Vec2 size{0};      // the text is clipped to the rectangle
    OverlayStyle style;
};

class Overlay : public Service {
public:
    explicit Overlay(Runtime& runtime);

    // Adds a label to the current frame's overlay of the current runtime.
    static void Label(std::string_view text, Vec2 position, Vec2 size, const OverlayStyle& style = {});

    void Add(std::string_view text, Vec2 position, Vec2 size, const OverlayStyle& style);
    // This frame's labels in the order they were added, which is the order they are drawn in.
    std::span<const OverlayLabel> GetLabels() const { return {labels.data(), count}; }

private:
    void Clear() { count = 0; }

    Subscriptions hooks;
    // Entries past `count` are kept for their text buffers, so a steady overlay allocates nothing.
    std::vector<OverlayLabel> labels;
    std::size_t count = 0;
};

}  // namespace Engine
