// The tween clock as an engine service: one per engine, advanced at the Tweens stage.
#include "host/core/debug_dump.h"
#include "host/core/engine.h"
#include "host/tween/tween_engine.h"

namespace host {
namespace {

struct EngineTweens : EngineService {
    explicit EngineTweens(Engine& engine) {
        engine.AddStageHook(FrameStage::BeginFrame, [this] { tweens.BeginFrame(); });
        engine.AddStageHook(FrameStage::Tweens, [this, &engine] {
            tweens.Advance(engine.Time().deltaTime, engine.Time().unscaledDeltaTime);
        });
        // Made during a frame, before its tween stage: tweens created now start in this frame.
        if (engine.InFrame() && !engine.StageReached(FrameStage::Tweens)) tweens.BeginFrame();
    }
    TweenEngine tweens;
};

Json DumpTweens() {
    const TweenEngine& tweens = Tweens();
    return Json{{"playing", tweens.PlayingCount()},
                {"pooled", tweens.PooledCount()},
                {"globalTimeScale", tweens.GlobalTimeScale()}};
}
[[maybe_unused]] const bool kInDebugDump = (DebugDump::AddSection("tweens", DumpTweens), true);

}  // namespace

TweenEngine& Tweens(Engine& engine) {
    return engine.Service<EngineTweens>().tweens;
}

TweenEngine& Tweens() {
    return Tweens(Engine::Current());
}

}  // namespace host
