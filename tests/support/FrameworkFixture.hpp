#pragma once
// A runtime with the tweening library advancing in its frame, as the start-up sets it up.
#include "framework/core/TweenManager.hpp"
#include "tests/support/RuntimeFixture.hpp"

namespace Testing {

class FrameworkFixture : public RuntimeFixture {
public:
    FrameworkFixture() { Pellum::Core::TweenManager::Initialize(); }
};

}  // namespace Testing
