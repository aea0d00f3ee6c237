#pragma once
// A position follower that also snaps onto its target after every level reset, whatever its update
// type (a manual one moves only then).
#include "framework/camera/PositionFollower.hpp"

namespace Vossary {

class CameraFollower : public Pellum::Utils::PositionFollower {
public:
    virtual void OnPostReset();

protected:
    void OnCreate() override;
};

}  // namespace Vossary
