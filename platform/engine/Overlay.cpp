/*
 * Collects a frame's labels in a reused buffer: the Input phase hook resets the count, and later
 * calls fill entries from the front.
 */
#include "platform/engine/Overlay.hpp"

namespace Engine {

Overlay::Overlay(Runtime& runtime) {
    hooks.Add(runtime.GetHooks(Phase::Input), this, &Overlay::Clear);
}

void Overlay::Label(std::string_view text, Vec2 position, Vec2 size, const OverlayStyle& style) {
    Runtime::Current().GetService<Overlay>().Add(text, position, size, style);
}

void Overlay::Add(std::string_view text, Vec2 position, Vec2 size, const OverlayStyle& style) {
    // Grows only when no leftover entry from an earlier frame can be overwritten.
    if (count == labels.size()) labels.emplace_back();
    OverlayLabel& label = labels[count++];
    label.text.assign(text);
    label.position = position;
    label.size = size;
    label.style = style;
}

}  // namespace Engine
