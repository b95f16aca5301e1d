#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "host/core/data_asset.h"
#include "host/core/type_info.h"

namespace host {

// The game's resources: data assets, templates and scenes, as JSON files under the content
// folder (assets/<name>.json, templates/<name>.json, scenes/<name>.json).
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

// A parsed JSON file of the content folder (cached); nullptr when it is missing or unreadable.
const Json* LoadJson(const std::string& relativePath);

// Reads an asset's fields from {"type": ..., ...fields}; returns nullptr for an unknown type.
std::unique_ptr<DataAsset> MakeAsset(const Json& data, const std::string& name);

}  // namespace Resources
}  // namespace host
