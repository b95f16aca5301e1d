#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "host/core/data_asset.h"
#include "host/core/type_info.h"

namespace host {

// The game's resources: data assets, templates and scenes, as JSON files under the content
// folder (assets/<name>.json, templates/<name>.json, scenes/<name>.json). A name with a folder
// in it that is not found there is a path in the content folder itself ("anim/Player" is
// anim/Player.json), so that content may keep its own folders. Assets made by code (procedural
// meshes) are registered by name with a builder and made once per engine run on first use.
namespace Resources {

const std::filesystem::path& ContentFolder();
void SetContentFolder(std::filesystem::path folder);

// A data asset by name, loaded once per engine run and kept; nullptr when there is none (a
// later call looks again).
DataAsset* Load(std::string_view name);
template <class T>
T* Load(std::string_view name) {
    return dynamic_cast<T*>(Load(name));
}

// Registers an asset made in code under a name, as if it had been loaded (tests, defaults).
DataAsset& Add(std::string name, std::unique_ptr<DataAsset> asset);

// Makes `name` an asset built by code: Load calls `build` when no file of that name exists.
// Kept for the whole process (content libraries register theirs from static initialisers).
using AssetBuilder = std::function<std::unique_ptr<DataAsset>()>;
void AddBuilder(std::string name, AssetBuilder build);

// The data of a resource of one kind ("assets", "templates", "scenes"), found as above;
// nullptr when there is none.
const Json* LoadData(std::string_view folder, std::string_view name);

// A parsed JSON file of the content folder (cached); nullptr when it is missing or unreadable.
const Json* LoadJson(const std::string& relativePath);

// Reads an asset's fields from {"type": ..., ...fields}; returns nullptr for an unknown type.
std::unique_ptr<DataAsset> MakeAsset(const Json& data, const std::string& name);

}  // namespace Resources
}  // namespace host
