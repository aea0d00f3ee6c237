/*
 * Places a row of items by a running x. The three alignments differ only in where LayoutFrom
 * starts, which for centre and right depends on the total width, so widths are measured again on
 * each call.
 */
#include "framework/ui/LayoutGroups.hpp"

namespace Pellum::UI {

float BaseHorizontalLayoutGroup::GetTotalWidth() {
    float total = 0;
    for (const auto& element : elements) total += element->GetPreferredWidth();
    // The size is unsigned, so without the check an empty row would wrap around to a huge gap
    // count.
    if (!elements.empty()) total += spacing * static_cast<float>(elements.size() - 1);
    return total;
}

float BaseHorizontalLayoutGroup::GetPreferredWidth() {
    return GetTotalWidth();
}

void BaseHorizontalLayoutGroup::UpdateLayout() {
    switch (align) {
        case Align::Left:
            UpdateLayotAlignLeft();
            break;
        case Align::Center:
            UpdateLayotAlignCenter();
            break;
        case Align::Right:
            UpdateLayotAlignRight();
            break;
    }
}

void BaseHorizontalLayoutGroup::UpdateLayotAlignLeft() {
    LayoutFrom(0);
}
void BaseHorizontalLayoutGroup::UpdateLayotAlignCenter() {
    LayoutFrom(-GetTotalWidth() / 2);
}
void BaseHorizontalLayoutGroup::UpdateLayotAlignRight() {
    LayoutFrom(-GetTotalWidth());
}

void BaseHorizontalLayoutGroup::LayoutFrom(float start) {
    float x = start;
    for (const auto& element : elements) {
        const float width = element->GetPreferredWidth();
        // Widths 40 and 60 with spacing 10 make a total of 110; centred, the row starts at -55 and
        // the items land at -35 and 25.
        element->SetAnchoredPositionX(x + width / 2);
        x += width + spacing;
    }
}

}  // namespace Pellum::UI
