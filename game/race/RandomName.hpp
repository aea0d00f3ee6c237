#pragma once
// A label that shows a random opponent name every time it is shown; without the names manager it
// keeps its text.
#include "framework/core/Base.hpp"

namespace Vossary::UI {

class RandomName : public Pellum::Core::Base {
protected:
    void OnEnable() override;
};

}  // namespace Vossary::UI
