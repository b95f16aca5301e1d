// The scene and template loader on any JSON: whatever the data says, loading builds what it can,
// reports the rest as problems, and the scene runs a frame and dumps.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/core/component.h"
#include "host/core/data_asset.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/core/resources.h"
#include "host/core/scene_data.h"
#include "host/core/scene_object.h"
#include "host/core/template.h"

namespace {

namespace fs = std::filesystem;
using host::Json;
using host::Ref;

// The type that assets/Tuning.json names, so a probe's tuning field has a real asset to point to.
struct FuzzTuning : host::DataAsset {
    HOST_TYPE(FuzzTuning, host::DataAsset)
  public:
    int count = 0;
    std::vector<float> values;
};

enum class FuzzMode { A, B, C };

// A field of every kind the loader reads.
struct FuzzProbe : host::Component {
    HOST_TYPE(FuzzProbe, host::Component)
  public:
    int count = 0;
    float speed = 0;
    double precise = 0;
    bool flag = false;
    // Narrower than the other integer fields: a number such as 300 is valid JSON and fits count,
    // but not these 8 bits.
    uint8_t small = 0;
    std::string text;
    FuzzMode mode = FuzzMode::A;
    glm::vec2 size{0};
    glm::vec3 offset{0};
    glm::vec4 colour{0};
    // GLM's constructor takes w first, so this is the identity rotation.
    glm::quat turn{1, 0, 0, 0};
    std::vector<int> counts;
    std::vector<glm::vec3> points;
    Ref<host::SceneObject> object;
    Ref<host::Transform> transform;
    Ref<FuzzProbe> probe;
    std::vector<Ref<FuzzProbe>> probes;
    Ref<FuzzTuning> tuning;
    // The content folder's one template file is Fuzz.json, the input itself, so a probe that names
    // "Fuzz" here makes the template refer to itself.
    host::Template<FuzzProbe> spawn;
};

// Content of its own on a memory file system where there is one: assets/Tuning.json, and
// templates/Fuzz.json written anew for each input.
const fs::path& ContentFolder() {
    // Runs once, on the first call. Later inputs in the same process share the folder, and only
    // the template file in it changes.
    static const fs::path folder = [] {
        const fs::path shm = "/dev/shm";
        std::string pattern =
            ((fs::is_directory(shm) ? shm : fs::temp_directory_path()) / "scene-fuzz-XXXXXX")
                .string();
        // mkdtemp replaces the six X's in place, so pattern has to be a writable string, and from
        // here on it holds the real folder name.
        if (!::mkdtemp(pattern.data())) std::abort();
        fs::create_directories(fs::path(pattern) / "assets");
        fs::create_directories(fs::path(pattern) / "templates");
        std::ofstream(fs::path(pattern) / "assets" / "Tuning.json")
            << R"({"type": "FuzzTuning", "count": 3, "values": [1, 2]})";
        std::atexit([] { fs::remove_all(ContentFolder()); });
        return fs::path(pattern);
    }();
    return folder;
}

host::Engine& FuzzEngine() {
    // Built on the first call and shared by all inputs of the process, which is why each input has
    // to leave its scene again before it returns. Echo goes off first, so the engine's own start
    // is quiet too.
    static host::Engine* engine = [] {
        host::Log::SetEcho(false);
        return new host::Engine({.seed = 1});  // lives as long as the process
    }();
    return *engine;
}

void DumpAll(const host::Scene& scene) {
    // The dumped result is dropped: the call is made only to walk over whatever the loader built,
    // root by root.
    for (size_t i = 0; i < scene.RootCount(); ++i) (void)host::SceneData::Dump(scene.Root(i));
}

}  // namespace

HOST_DEFINE_TYPE(FuzzTuning, "FuzzTuning", [](auto& t) {
    t.Field("count", &FuzzTuning::count);
    t.Field("values", &FuzzTuning::values);
})

HOST_DEFINE_TYPE(FuzzProbe, "FuzzProbe", [](auto& t) {
    t.Field("count", &FuzzProbe::count);
    t.Field("speed", &FuzzProbe::speed);
    t.Field("precise", &FuzzProbe::precise);
    t.Field("flag", &FuzzProbe::flag);
    t.Field("small", &FuzzProbe::small);
    t.Field("text", &FuzzProbe::text);
    t.Field("mode", &FuzzProbe::mode);
    t.Field("size", &FuzzProbe::size);
    t.Field("offset", &FuzzProbe::offset);
    t.Field("colour", &FuzzProbe::colour);
    t.Field("turn", &FuzzProbe::turn);
    t.Field("counts", &FuzzProbe::counts);
    t.Field("points", &FuzzProbe::points);
    t.Field("object", &FuzzProbe::object);
    t.Field("transform", &FuzzProbe::transform);
    t.Field("probe", &FuzzProbe::probe);
    t.Field("probes", &FuzzProbe::probes);
    t.Field("tuning", &FuzzProbe::tuning);
    t.Field("spawn", &FuzzProbe::spawn);
})

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // With exceptions turned off by the last argument, malformed text gives a discarded value
    // instead of a throw. Returning on it before the engine and folder are touched keeps such
    // inputs cheap.
    const Json json = Json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    host::Engine& engine = FuzzEngine();
    const fs::path& folder = ContentFolder();
    // The raw bytes are written, not a new print of json, so the template loader reads the same
    // text as was parsed above. The temporary stream closes at the end of this statement, so the
    // file is complete before FromData asks for it.
    std::ofstream(folder / "templates" / "Fuzz.json", std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    host::Resources::SetContentFolder(folder);  // forgets the last input's files

    // As a scene, then as a template under one of its objects.
    engine.LoadScene("Fuzz", [&] { host::SceneData::BuildScene(json); });
    // Data such as an empty scene may build no root, and Root(0) is only asked for once there is
    // one. The template is then instantiated with no parent.
    host::Transform* parent = engine.ActiveScene().RootCount() > 0
                                  ? &engine.ActiveScene().Root(0).GetTransform()
                                  : nullptr;
    host::Instantiate(host::Template<FuzzProbe>::FromData("Fuzz"), parent);
    // Runs after both loads, so that components from the scene and from the template share one
    // frame before the dump.
    engine.Frame(1.f / 60.f);
    DumpAll(engine.ActiveScene());
    // A scene with nothing in it takes the place of this one, so the objects of this input do not
    // remain for the next.
    engine.LoadScene("Empty", [] {});
    return 0;
}
