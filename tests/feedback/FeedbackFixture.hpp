#pragma once
// A runtime with tweens, an in-memory preferences store, an empty haptics record and the feedback
// types registered.
#include "framework/FrameworkTypes.hpp"
#include "game/feedback/FeedbackTypes.hpp"
#include "platform/engine/AssetDatabase.hpp"
#include "platform/engine/MemoryPreferences.hpp"
#include "platform/haptics/Haptics.hpp"
#include "tests/support/FrameworkFixture.hpp"

namespace Testing {

class FeedbackFixture : public FrameworkFixture {
public:
    FeedbackFixture() {
        Pellum::RegisterFrameworkTypes();
        Vossary::RegisterFeedbackTypes();
        Engine::Preferences::SetCurrent(&store);
        Haptics::ClearPlayed();
    }
    ~FeedbackFixture() override { Engine::Preferences::SetCurrent(nullptr); }

    Engine::MemoryPreferences store;
};

// Counts the calls of the events it is connected to.
struct CallCounter {
    int calls = 0;
    void On() { ++calls; }
};

}  // namespace Testing
