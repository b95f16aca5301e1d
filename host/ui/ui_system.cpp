/*
 * Runs the UI stage that the constructor hooks into the engine's late frame stage. Each run
 * re-places the root rectangles if the screen size changed, lets the canvases follow the screen,
 * runs the queued layout and only then builds draw lists, which need the finished rectangles.
 * Texture names are turned into ids that index textures_.
 */
#include "host/ui/ui_system.h"

#include <algorithm>

#include "host/core/engine.h"
#include "host/core/scene_object.h"
#include "host/platform/input.h"
#include "host/ui/canvas.h"
#include "host/ui/layout_rect.h"

namespace host {

UiSystem& UiSystem::Current() {
    return Engine::Current().Service<UiSystem>();
}

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
    canvases_.reserve(16);
    engine.AddStageHook(FrameStage::Late, [this] { Update(); });
}

const std::vector<Canvas*>& UiSystem::Canvases() {
    // Checked on every call: a sorting order is a plain field that may change at any time.
    const auto backToFront = [](const Canvas* a, const Canvas* b) {
        if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
        return a->serial_ < b->serial_;
    };
    if (!std::is_sorted(canvases_.begin(), canvases_.end(), backToFront))
        std::sort(canvases_.begin(), canvases_.end(), backToFront);
    return canvases_;
}

void UiSystem::AddCanvas(Canvas& canvas) {
    // Serials only grow, so a canvas that is removed and added again sorts in front of others with
    // the same sorting order.
    canvas.serial_ = nextCanvasSerial_++;
    canvases_.push_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

glm::vec2 UiSystem::ScreenSize() const {
    return GetInput(engine_).ScreenSize();
}

void UiSystem::FollowScreen() {
    const glm::vec2 screen = ScreenSize();
    // screen_ starts at -1 on both axes, which no real screen has, so the first call places the
    // root rectangles.
    if (screen != screen_) {
        screen_ = screen;
        // Rectangles without a rectangle above them are laid out in the screen.
        engine_.ForEachObject(true, [](SceneObject& o) {
            LayoutRect* rect = RectOf(o);
            if (rect && !dynamic_cast<LayoutRect*>(rect->Parent())) rect->Place();
            return true;
        });
    }
    // By index: a canvas that resizes may make others go live.
    for (size_t i = 0; i < canvases_.size(); ++i) canvases_[i]->FollowScreen();
}

void UiSystem::Update() {
    FollowScreen();
    layout_.Run();
    if (!drawListsEnabled_) return;
    for (size_t i = 0; i < canvases_.size(); ++i) {
        Canvas& canvas = *Canvases()[i];
        drawLists_.Build(canvas, canvas.drawList_);
    }
}

uint32_t UiSystem::TextureId(std::string_view name) {
    if (name.empty()) return 0;
    const std::string key(name);
    auto it = textureIds_.find(key);
    if (it != textureIds_.end()) return it->second;
    textures_.push_back(key);
    // textures_ starts with one entry, so the first new name gets id 1 and 0 keeps meaning none.
    const auto id = static_cast<uint32_t>(textures_.size() - 1);
    textureIds_.emplace(key, id);
    return id;
}

const std::string& UiSystem::TextureName(uint32_t id) const {
    // An id out of range falls back to entry 0. The reference holds only until TextureId adds a
    // name, since growing the vector may move its strings.
    return id < textures_.size() ? textures_[id] : textures_[0];
}

}  // namespace host
