#pragma once
// Shows the application's version ("v1.2.3") on the text label of its object, whenever enabled.
#include <string>
#include <string_view>

#include "platform/engine/Component.hpp"

namespace Pellum::DebugPanel::UI {

class BuildNumber : public Engine::Component {
public:
    // The entry point sets the version of the build it starts.
    static void SetApplicationVersion(std::string_view version) { applicationVersion = version; }
    static const std::string& GetApplicationVersion() { return applicationVersion; }

protected:
    void OnEnable() override;

private:
    static inline std::string applicationVersion;
};

}  // namespace Pellum::DebugPanel::UI
