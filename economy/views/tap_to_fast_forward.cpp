#include "economy/views/tap_to_fast_forward.h"

#include <glm/geometric.hpp>

#include "economy/manager/idle_manager.h"
#include "host/core/layers.h"
#include "host/core/singleton.h"
#include "host/core/time.h"
#include "host/platform/input.h"
#include "host/ui/gui_raycast.h"

namespace IdleFramework {

HOST_DEFINE_TYPE(TapToFastForward, "TapToFastForward", [](auto& t) {
    t.Field("guiLayers", &TapToFastForward::guiLayers);
    t.Field("tapTimeout", &TapToFastForward::tapTimeout);
})

namespace {
// Positions closer than this are one spot.
constexpr float kSameSpot = 0.00001f;

struct SharedDownPosition {
    glm::vec3 position{0.f};
};
}  // namespace

TapToFastForward::TapToFastForward() : guiLayers(host::Layers::Mask("UI")) {}

glm::vec3& TapToFastForward::DownPosition() {
    // Per engine run, like every static of the game: a new engine starts at zero.
    return host::detail::PerRun<SharedDownPosition>().position;
}

void TapToFastForward::OnUpdate() {
    Component::OnUpdate();
    const host::Input& input = host::GetInput();
    bool fastForward = input.KeyHeld(host::Key::S);
    const glm::vec3 pointer(input.PointerPosition(), 0.f);
    // With no time left and no press or release, the UI under the pointer changes nothing:
    // the raycast is skipped in most frames.
    const bool tapping = input.PointerPressedThisFrame() || input.PointerReleasedThisFrame();
    if ((tapTime > 0.f || tapping) && tapTimeout > 0.f &&
        !host::GuiRaycast::PointOverGui(glm::vec2(pointer), guiLayers)) {
        fastForward = fastForward || tapTime > 0.f;
        glm::vec3& down = DownPosition();
        if (input.PointerReleasedThisFrame() && glm::distance(pointer, down) < kSameSpot) {
            down = glm::vec3(0.f);
            tapTime = tapTimeout;
        } else if (input.PointerPressedThisFrame()) {
            down = pointer;
        } else if (tapTime > 0.f) {
            tapTime -= host::Time::DeltaTime();
        }
    }
    if (IdleManager* manager = IdleManager::Instance()) manager->SetFastForward(fastForward);
}

}  // namespace IdleFramework
