/*
 * Gathers the engine's state into one JSON value for inspection. Services register callbacks by
 * name in a table shared by the whole process, and Capture calls them at the moment of the dump,
 * so their sections show current values.
 */
#include "host/core/debug_dump.h"

#include <map>

#include "host/core/engine.h"
#include "host/core/scene_data.h"

namespace host::DebugDump {
namespace {
// Made on first use, so sections can be added even during static initialisation.
std::map<std::string, std::function<Json()>>& Sections() {
    static std::map<std::string, std::function<Json()>> sections;
    return sections;
}

Json DumpScene(const Scene& scene) {
    Json roots = Json::array();
    for (size_t i = 0; i < scene.RootCount(); ++i) roots.push_back(SceneData::Dump(scene.Root(i)));
    return Json{{"name", scene.Name()}, {"objects", std::move(roots)}};
}
}  // namespace

void AddSection(const std::string& name, std::function<Json()> section) {
    // A name already present has its callback replaced.
    Sections()[name] = std::move(section);
}

void RemoveSection(const std::string& name) {
    Sections().erase(name);
}

Json Capture() {
    Engine& engine = Engine::Current();
    const FrameTime& time = engine.Time();
    Json dump = Json::object();
    dump["time"] = {{"frameCount", time.frameCount},
                    {"time", time.time},
                    {"unscaledTime", time.unscaledTime},
                    {"timeScale", time.timeScale}};
    dump["liveObjects"] = objects::LiveCount();
    dump["routines"] = engine.RoutineCount();
    Json sections = Json::object();
    // Sections run in name order. A callback must not remove its own section here, as that would
    // invalidate the loop's iterator.
    for (const auto& [name, section] : Sections()) sections[name] = section();
    dump["services"] = std::move(sections);
    dump["activeScene"] = DumpScene(engine.ActiveScene());
    dump["keptScene"] = DumpScene(engine.KeptScene());
    return dump;
}

}  // namespace host::DebugDump
