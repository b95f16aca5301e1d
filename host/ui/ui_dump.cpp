// The "ui" section of the debug dump: every root canvas with its tree of UI objects, their
// rectangles and what they show, so a person can see the screen as text.
#include <cmath>

#include "host/core/debug_dump.h"
#include "host/core/engine.h"
#include "host/core/scene_object.h"
#include "host/ui/canvas.h"
#include "host/ui/fade_group.h"
#include "host/ui/label.h"
#include "host/ui/layout_rect.h"
#include "host/ui/ui_system.h"

namespace host {
namespace {

Json Round(float v) {
    // Two decimals are plenty to read a layout and keep the dump stable across builds.
    return std::round(v * 100.f) / 100.f;
}

Json DumpUiObject(const SceneObject& object) {
    Json out = Json::object();
    out["name"] = object.Name();
    if (!object.ActiveSelf()) out["active"] = false;
    if (const LayoutRect* rect = RectOf(object)) {
        // The corners' bounds: pixels under an overlay canvas, world units under a world one.
        const auto corners = rect->WorldCorners();
        glm::vec2 lo(corners[0]);
        glm::vec2 hi(corners[0]);
        for (const glm::vec3& c : corners) {
            lo = glm::min(lo, glm::vec2(c));
            hi = glm::max(hi, glm::vec2(c));
        }
        out["rect"] =
            Json::array({Round(lo.x), Round(lo.y), Round(hi.x - lo.x), Round(hi.y - lo.y)});
        if (Any(rect->Driven())) out["driven"] = static_cast<uint32_t>(rect->Driven());
    }
    Json components = Json::array();
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component& c = object.ComponentAt(i);
        if (&c == &object.GetTransform()) continue;
        components.push_back(c.Enabled() ? c.Type().name : c.Type().name + " (disabled)");
        if (const auto* label = dynamic_cast<const Label*>(&c)) out["text"] = label->Text();
    }
    if (!components.empty()) out["components"] = std::move(components);
    const float alpha = FadeGroup::EffectiveAlpha(object);
    if (alpha < 1.f) out["alpha"] = Round(alpha);
    if (object.ChildCount() > 0) {
        Json children = Json::array();
        for (size_t i = 0; i < object.ChildCount(); ++i)
            children.push_back(DumpUiObject(object.Child(i)));
        out["children"] = std::move(children);
    }
    return out;
}

Json DumpUi() {
    Json canvases = Json::array();
    if (!Engine::CurrentOrNull()) return Json{{"canvases", std::move(canvases)}};
    for (Canvas* canvas : UiSystem::Current().Canvases()) {
        if (!canvas->IsRootCanvas()) continue;  // drawn inside its root's tree
        canvases.push_back(
            Json{{"path", canvas->Owner().Path()},
                 {"renderMode",
                  canvas->GetRenderMode() == Canvas::RenderMode::WorldSpace ? "world" : "overlay"},
                 {"sortingOrder", canvas->SortingOrder()},
                 {"scaleFactor", Round(canvas->ScaleFactor())},
                 {"tree", DumpUiObject(canvas->Owner())}});
    }
    return Json{{"canvases", std::move(canvases)}};
}

[[maybe_unused]] const bool kInDebugDump = (DebugDump::AddSection("ui", DumpUi), true);

}  // namespace
}  // namespace host
