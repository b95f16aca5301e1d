/*
 * Turns a scene index into a load operation that callers poll while a hook in the engine's Late
 * stage moves the front of a queue along one step per frame. One loader, shared by the free
 * functions, holds the scene list, the registered builders and the queue. The scene is created in
 * the callback given to the engine's LoadScene, and a successful operation is marked done only
 * after that.
 */
#include "host/platform/scene_loading.h"

#include <map>
#include <optional>

#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/core/resources.h"
#include "host/core/scene_data.h"

namespace host {

struct SceneLoader {
    std::optional<std::vector<std::string>> list;
    std::map<std::string, std::function<void()>> builders;
    std::vector<std::shared_ptr<SceneLoadOperation>> queue;
    uint64_t hookedRun = 0;

    // One hook per engine run: a second in the same run would take two steps per frame. Operations
    // queued in an earlier run are dropped.
    void Hook(Engine& engine) {
        if (hookedRun == engine.RunId()) return;
        hookedRun = engine.RunId();
        queue.clear();
        engine.AddStageHook(FrameStage::Late, [this] { Advance(); });
    }

    // One stage per frame: the file is read, then the scene is built at the end of the frame.
    void Advance() {
        if (queue.empty()) return;
        SceneLoadOperation& op = *queue.front();
        // The first step only raises progress to 0.3; the builder lookup or file read comes one
        // call later, then 0.9, and 1 at the finish.
        if (op.stage_ == 0) {
            op.stage_ = 1;
            op.progress_ = 0.3f;
            return;
        }
        std::function<void()> build;
        if (auto it = builders.find(op.name_); it != builders.end()) {
            build = it->second;
        } else if (const Json* data = Resources::LoadJson("scenes/" + op.name_ + ".json")) {
            build = [scene = *data] { SceneData::BuildScene(scene); };
        } else {
            Log::Error("Scene \"" + op.name_ +
                       "\" cannot be loaded: it has no builder and no file.");
            Finish(op, true);
            return;
        }
        op.progress_ = 0.9f;
        // The callback shares ownership because the erase below drops the queue's reference and
        // the caller may hold none.
        std::shared_ptr<SceneLoadOperation> held = queue.front();
        Engine::Current().LoadScene(op.name_, [held, build] {
            build();
            Finish(*held, false);
        });
        queue.erase(queue.begin());
    }

    std::shared_ptr<SceneLoadOperation> Enqueue(std::string name) {
        auto op = std::make_shared<SceneLoadOperation>();
        op->name_ = std::move(name);
        // Hook before the push: on a new run it clears the queue, which would lose this operation.
        Hook(Engine::Current());
        queue.push_back(op);
        return op;
    }

    static void Finish(SceneLoadOperation& op, bool failed) {
        op.failed_ = failed;
        op.done_ = true;
        op.progress_ = 1.f;
    }
};

namespace {
SceneLoader& Loader() {
    static SceneLoader loader;
    return loader;
}
}  // namespace

namespace SceneLoading {

void SetSceneList(std::vector<std::string> names) {
    Loader().list = std::move(names);
}

const std::vector<std::string>& SceneList() {
    SceneLoader& loader = Loader();
    if (!loader.list) {
        // Set before reading, so a missing file leaves an empty list and is not looked up again.
        loader.list.emplace();
        if (const Json* names = Resources::LoadJson("scenes/scenes.json");
            names && names->is_array()) {
            for (const Json& name : *names) loader.list->push_back(name.get<std::string>());
        }
    }
    return *loader.list;
}

void RegisterScene(const std::string& name, std::function<void()> build) {
    Loader().builders[name] = std::move(build);
}

std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int index) {
    const auto& list = SceneList();
    if (index < 0 || index >= static_cast<int>(list.size())) {
        Log::Error("Scene index " + std::to_string(index) + " is not in the scene list.");
        auto op = std::make_shared<SceneLoadOperation>();
        SceneLoader::Finish(*op, true);
        return op;
    }
    return Loader().Enqueue(list[static_cast<size_t>(index)]);
}

}  // namespace SceneLoading
}  // namespace host
