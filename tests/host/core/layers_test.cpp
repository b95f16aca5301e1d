#include "host/core/layers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/core/resources.h"

namespace {

// A content folder of its own, with the given layers asset (none when empty).
struct LayersTest : ::testing::Test {
    void UseContent(const std::string& layersAsset) {
        folder = std::filesystem::temp_directory_path() /
                 ("slashidle-layers-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "assets");
        if (!layersAsset.empty()) std::ofstream(folder / "assets" / "Layers.json") << layersAsset;
        host::Resources::SetContentFolder(folder);
    }
    ~LayersTest() override {
        host::Resources::SetContentFolder(SLASHIDLE_CONTENT_DIR);
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

// Without a layers asset only the engine's names are known; a name no layer has masks nothing.
TEST_F(LayersTest, TheEnginesOwnNamesNeedNoAsset) {
    UseContent("");
    host::Engine engine;
    host::LogCapture log;
    EXPECT_EQ(host::Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(host::Layers::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(host::Layers::NameToLayer("UI"), host::Layers::UI);
    EXPECT_EQ(host::Layers::NameToLayer("Throwable"), -1);
    EXPECT_EQ(host::Layers::NameToLayer(""), -1);
    EXPECT_EQ(host::Layers::LayerToName(5), "UI");
    EXPECT_EQ(host::Layers::LayerToName(6), "");
    EXPECT_EQ(host::Layers::LayerToName(32), "");
    EXPECT_EQ(host::Layers::Mask("UI"), 1u << 5);
    EXPECT_EQ(host::Layers::Mask("Nothing"), 0u);
    EXPECT_EQ(log.Lines().size(), 0u);
}

// The game names its layers in the asset; an entry that would take an engine layer or name,
// repeat a name or leave 0 to 31 is left out with one error line, once.
TEST_F(LayersTest, TheGameNamesItsOwnLayersInTheAsset) {
    UseContent(R"({"type": "LayerNames", "layers": [
        {"layer": 6, "name": "Fruit"},
        {"layer": 31, "name": "Seeds"},
        {"layer": 5, "name": "Menu"},
        {"layer": 40, "name": "Far"},
        {"layer": 7, "name": "Fruit"},
        {"layer": 8, "name": "UI"},
        {"layer": "9", "name": "Odd"}]})");
    host::Engine engine;
    host::LogCapture log;
    const std::pair<const char*, int> expected[] = {
        {"Fruit", 6}, {"Seeds", 31}, {"UI", 5}, {"Menu", -1}, {"Far", -1}, {"Odd", -1},
    };
    for (const auto& [name, layer] : expected) {
        EXPECT_EQ(host::Layers::NameToLayer(name), layer) << name;
    }
    EXPECT_EQ(host::Layers::LayerToName(6), "Fruit");
    EXPECT_EQ(host::Layers::LayerToName(7), "");
    EXPECT_EQ(host::Layers::Mask("Seeds"), 1u << 31);
    const std::vector<std::string> errors = log.Texts(host::LogLevel::Error);
    ASSERT_EQ(errors.size(), 5u) << ::testing::PrintToString(errors);
    for (const char* named :
         {"\"9\"", "\"Menu\" takes layer 5", "\"Far\" is 40", "\"Fruit\" is the name of layer 6",
          "\"UI\" is the name of layer 5"}) {
        EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                                [&](const std::string& e) { return e.find(named) != e.npos; }),
                  1)
            << named;
    }
}

}  // namespace
