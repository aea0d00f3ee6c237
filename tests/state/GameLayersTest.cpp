/*
 * Checks that the cell and ground layers are different and that a mask is one bit at the layer's
 * number: layer 3 would give 8.
 */
#include <gtest/gtest.h>

#include "game/state/GameLayers.hpp"

TEST(GameLayersTest, EachLayerMaskHasExactlyItsOwnBit) {
    for (const auto* info : {&Vossary::GameLayers::Cell(), &Vossary::GameLayers::Ground()}) {
        EXPECT_EQ(Engine::Layers::LayerToName(info->GetLayer()), info->GetLayerName());
        EXPECT_EQ(static_cast<unsigned>(info->GetLayerMask()), 1u << info->GetLayer());
    }
    EXPECT_NE(Vossary::GameLayers::Cell().GetLayer(), Vossary::GameLayers::Ground().GetLayer());
}
