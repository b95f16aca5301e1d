// The input state as an engine service: one per engine, brought up to date as a frame begins.
#include "host/core/engine.h"
#include "host/platform/input.h"

namespace host {
namespace {

struct EngineInput : EngineService {
    explicit EngineInput(Engine& engine) {
        engine.AddStageHook(FrameStage::BeginFrame, [this] { input.BeginFrame(); });
    }
    Input input;
};

}  // namespace

Input& GetInput(Engine& engine) {
    return engine.Service<EngineInput>().input;
}

Input& GetInput() {
    return GetInput(Engine::Current());
}

}  // namespace host
