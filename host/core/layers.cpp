/*
 * Translates between layer numbers and names, using a fixed table of engine names and a data asset
 * that names the rest. Look-ups try the engine table first, so the asset is loaded only for what
 * that table does not settle. Reading the asset checks each entry's shape; the first use of its
 * names checks range and clashes, then merges the accepted entries into one 32-slot array that
 * later look-ups search.
 */
#include "host/core/layers.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "host/core/data_asset.h"
#include "host/core/log.h"
#include "host/core/resources.h"
#include "host/core/type_info.h"

namespace host {
namespace {

constexpr std::array<std::string_view, 32> kEngineNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI",
};

// An unreadable entry keeps these defaults, and its empty name makes Names() skip it.
struct LayerName {
    int64_t layer = -1;
    std::string name;
};

// The game's layer names (the asset "Layers").
class LayerNames : public DataAsset {
    HOST_TYPE(LayerNames, DataAsset)
  public:
    std::vector<LayerName> layers;

    // The name of every layer, the engine's included; the entries are checked on first use.
    const std::array<std::string, 32>& Names() {
        if (checked_) return names_;
        // Set before the work, so the entries are walked and their errors logged once per asset
        // object.
        checked_ = true;
        std::copy(kEngineNames.begin(), kEngineNames.end(), names_.begin());
        for (const LayerName& entry : layers) {
            if (entry.name.empty()) continue;  // unreadable, said as the asset was read
            if (const std::string problem = ProblemOf(entry); !problem.empty()) {
                Log::Error("asset " + Name() + ": layer \"" + entry.name + "\" " + problem);
                continue;
            }
            names_[static_cast<size_t>(entry.layer)] = entry.name;
        }
        return names_;
    }

  private:
    // Returns the end of the error line, or empty text for an acceptable entry. It compares with
    // the engine's names and the entries accepted so far, so the earlier of two clashing entries
    // wins: after 6 "Fruit", 7 "Fruit" is refused as the name of layer 6.
    std::string ProblemOf(const LayerName& entry) const {
        if (entry.layer < 0 || entry.layer > 31) {
            return "is " + std::to_string(entry.layer) + ": a layer is 0 to 31";
        }
        if (const std::string& taken = names_[static_cast<size_t>(entry.layer)]; !taken.empty())
            return "takes layer " + std::to_string(entry.layer) + ", named \"" + taken + "\"";
        if (const auto it = std::find(names_.begin(), names_.end(), entry.name); it != names_.end())
            return "is the name of layer " + std::to_string(it - names_.begin());
        return {};
    }

    std::array<std::string, 32> names_;
    bool checked_ = false;
};

const std::array<std::string, 32>* GameNames() {
    LayerNames* asset = Resources::Load<LayerNames>(Layers::ASSET_NAME);
    return asset ? &asset->Names() : nullptr;
}

}  // namespace

// {"layer": 6, "name": "Fruit"}; an entry of another shape is a problem of the asset's load.
template <>
struct FieldCodec<LayerName> {
    static void Read(const Json& json, LayerName& value, LoadContext& context) {
        // A value that is not an object gets end() for both, so the test below refuses it.
        const auto layer = json.is_object() ? json.find("layer") : json.end();
        const auto name = json.is_object() ? json.find("name") : json.end();
        if (layer == json.end() || !layer->is_number_integer() || name == json.end() ||
            !name->is_string() || name->get<std::string>().empty()) {
            context.Problem(json.dump() + " is not {\"layer\": a number, \"name\": a name}");
            return;
        }
        // Kept at 64 bits so that 4294967302 fails the range check instead of shrinking to 6.
        value.layer = layer->get<int64_t>();
        value.name = name->get<std::string>();
    }
    static Json Write(const LayerName& value) {
        return {{"layer", value.layer}, {"name", value.name}};
    }
};

HOST_DEFINE_TYPE(LayerNames, "LayerNames", [](auto& t) { t.Field("layers", &LayerNames::layers); })

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty text, so an empty name would match the first of them.
    if (name.empty()) return -1;
    if (const auto it = std::find(kEngineNames.begin(), kEngineNames.end(), name);
        it != kEngineNames.end()) {
        return static_cast<int>(it - kEngineNames.begin());
    }
    const std::array<std::string, 32>* names = GameNames();
    if (!names) return -1;
    const auto it = std::find(names->begin(), names->end(), name);
    return it == names->end() ? -1 : static_cast<int>(it - names->begin());
}

std::string_view Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= static_cast<int>(kEngineNames.size())) return {};
    const auto index = static_cast<size_t>(layer);
    if (!kEngineNames[index].empty()) return kEngineNames[index];
    // The returned view points into the asset's array, so it is good only while that object lives.
    const std::array<std::string, 32>* names = GameNames();
    return names ? std::string_view((*names)[index]) : std::string_view();
}

}  // namespace host
