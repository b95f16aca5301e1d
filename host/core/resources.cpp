/*
 * Turns names into parsed JSON and ready data assets, and keeps both in one process-wide cache.
 * Load tries the cached assets, then a content file through LoadData and LoadJson, then a
 * registered builder. Parsed files last until the content folder is set again, while assets are
 * also dropped when the engine run changes. The cache owns what it hands out as plain pointers, so
 * callers must not delete them or hold them past either event.
 */
#include "host/core/resources.h"

#include <algorithm>
#include <fstream>
#include <map>

#include "host/core/engine.h"
#include "host/core/fields.h"
#include "host/core/log.h"
#include "host/core/scene_data.h"

namespace host::Resources {
namespace {

struct Cache {
    uint64_t runId = 0;
    std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> assets;
    std::map<std::string, Json, std::less<>> files;
    std::filesystem::path folder = SLASHIDLE_CONTENT_DIR;
};

// Assets belong to one engine run: a new engine starts from the files again.
Cache& GetCache() {
    static Cache cache;
    Engine* engine = Engine::CurrentOrNull();
    const uint64_t run = engine ? engine->RunId() : 0;
    // With no engine the run counts as 0, so assets made under run 3 go at the first cache access
    // after that engine is gone. Parsed files stay.
    if (cache.runId != run) {
        cache.runId = run;
        cache.assets.clear();
    }
    return cache;
}

std::map<std::string, AssetBuilder, std::less<>>& Builders() {
    // A local static is built on first use, so static initialisers in other source files can
    // register builders in any order.
    static std::map<std::string, AssetBuilder, std::less<>> builders;
    return builders;
}

// A name may reach into content's own folders, never out of the content folder.
bool IsContentPath(std::string_view name) {
    // The search for a slash comes first because front() needs a non-empty name.
    if (name.find('/') == std::string_view::npos || name.front() == '/') return false;
    for (size_t start = 0; start <= name.size();) {
        const size_t end = std::min(name.find('/', start), name.size());
        // Whole segments are compared: "a/../b" is refused, while "a/..b" passes.
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

const std::filesystem::path& ContentFolder() {
    return GetCache().folder;
}

void SetContentFolder(std::filesystem::path folder) {
    Cache& cache = GetCache();
    cache.folder = std::move(folder);
    cache.files.clear();
    cache.assets.clear();
}

const Json* LoadJson(const std::string& relativePath) {
    Cache& cache = GetCache();
    if (auto it = cache.files.find(relativePath); it != cache.files.end()) return &it->second;
    std::ifstream in(cache.folder / relativePath);
    // Failures are not cached, so a file that appears later is found by a later call.
    if (!in) return nullptr;
    try {
        Json parsed = Json::parse(in);
        return &cache.files.emplace(relativePath, std::move(parsed)).first->second;
    } catch (const std::exception& e) {
        Log::Error("content file " + relativePath + " cannot be read: " + e.what());
        return nullptr;
    }
}

std::unique_ptr<DataAsset> MakeAsset(const Json& data, const std::string& name) {
    const auto typeName = data.is_object() ? data.find("type") : data.end();
    const TypeInfo* type = typeName != data.end() && typeName->is_string()
                               ? types::Find(typeName->get<std::string>())
                               : nullptr;
    // The IsA test is what makes the static_cast below valid.
    if (!type || !type->create || !type->IsA(DataAsset::StaticType())) return nullptr;
    std::unique_ptr<Object> made = type->create();
    std::unique_ptr<DataAsset> asset(static_cast<DataAsset*>(made.release()));
    asset->SetName(name);
    LoadContext context;
    SceneData::ReadFields(*asset, data, context);
    context.ResolveDeferred();
    for (const std::string& problem : context.Problems())
        Log::Error("asset " + name + ": " + problem);
    return asset;
}

DataAsset* Load(std::string_view name) {
    Cache& cache = GetCache();
    if (auto it = cache.assets.find(name); it != cache.assets.end()) return it->second.get();
    std::unique_ptr<DataAsset> asset;
    // A file wins over a builder, and a file that yields no asset does not fall back to one.
    if (const Json* data = LoadData("assets", name)) {
        asset = MakeAsset(*data, std::string(name));
    } else if (auto builder = Builders().find(name); builder != Builders().end()) {
        asset = builder->second();
        if (asset) asset->SetName(std::string(name));
    }
    if (!asset) return nullptr;
    return cache.assets.emplace(std::string(name), std::move(asset)).first->second.get();
}

DataAsset& Add(std::string name, std::unique_ptr<DataAsset> asset) {
    asset->SetName(name);
    auto& slot = GetCache().assets[std::move(name)];
    // An asset already kept under this name is destroyed here, and pointers to it dangle.
    slot = std::move(asset);
    return *slot;
}

void AddBuilder(std::string name, AssetBuilder build) {
    Builders()[std::move(name)] = std::move(build);
}

const Json* LoadData(std::string_view folder, std::string_view name) {
    if (name.empty()) return nullptr;
    const std::string file = std::string(name) + ".json";
    if (const Json* data = LoadJson(std::string(folder) + "/" + file)) return data;
    // A plain name such as "Coin" has no second place to look.
    return IsContentPath(name) ? LoadJson(file) : nullptr;
}

}  // namespace host::Resources
