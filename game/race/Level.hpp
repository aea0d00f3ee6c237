#pragma once
// Marks the root of a level template; the level's food and scenery lie below it.
#include "framework/core/Base.hpp"

namespace Vossary {

class Level : public Pellum::Core::Base {
public:
    // A level without food has a race that never ends.
    void CheckAuthoredValues() override;
};

}  // namespace Vossary
