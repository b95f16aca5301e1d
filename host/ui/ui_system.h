#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "host/core/engine_service.h"
#include "host/ui/draw/draw_list_builder.h"
#include "host/ui/layout/layout_rebuilder.h"

namespace host {

class Canvas;
class Engine;

// The UI of one engine: its live canvases, the layout queue, and the UI stage of the frame
// (after the late per-frame steps): follow the screen, run the layout pass, build the draw
// lists. Made on first use and hooked into that engine's frame; it lives as long as the engine.
class UiSystem : public EngineService {
  public:
    static UiSystem& Current();
    explicit UiSystem(Engine& engine);

    // Live canvases, back to front: by sorting order, then in the order they went live.
    const std::vector<Canvas*>& Canvases();
    LayoutQueue& Layout() { return layout_; }
    // The screen's size in pixels.
    glm::vec2 ScreenSize() const;

    // The UI stage: run by the frame; tests may call it between frames.
    void Update();
    // Whether the UI stage builds the canvases' draw lists (on by default). A headless run
    // that nothing draws or reads turns it off; the layout pass runs either way.
    bool DrawListsEnabled() const { return drawListsEnabled_; }
    void SetDrawListsEnabled(bool enabled) { drawListsEnabled_ = enabled; }

    // Textures by name, as draw items carry them (0 is none).
    uint32_t TextureId(std::string_view name);
    const std::string& TextureName(uint32_t id) const;

    // Canvases add and remove themselves as they go live and dead.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

  private:
    void FollowScreen();

    Engine& engine_;
    std::vector<Canvas*> canvases_;
    uint64_t nextCanvasSerial_ = 0;
    LayoutQueue layout_;
    DrawListBuilder drawLists_;
    std::vector<std::string> textures_{""};
    std::unordered_map<std::string, uint32_t> textureIds_;
    glm::vec2 screen_{-1.f};
    bool drawListsEnabled_ = true;
};

}  // namespace host
