#pragma once
// A fresh engine runtime per test, a clean error log and a fixed random seed.
#include <gtest/gtest.h>

#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Runtime.hpp"

namespace Testing {

class RuntimeFixture : public ::testing::Test {
public:
    RuntimeFixture() {
        Engine::ErrorLog::Clear();
        Engine::Random::Seed(12345);
    }
    // Frames of 1/60 s until `seconds` have passed.
    void Advance(float seconds) { runtime.Advance(seconds); }
    void Frame(float seconds = 1.0f / 60.0f) { runtime.Tick(seconds); }

    Engine::Runtime runtime;
};

}  // namespace Testing
