#include <functional>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "host/core/engine.h"
#include "host/core/ref.h"

using host::Engine;
using host::Ref;
using host::SceneObject;

// Live references to different objects hash apart, on 32 bits too, including objects whose
// slots were reused (same index, a later generation).
TEST(RefTest, DistinctLiveTargetsHashApart) {
    Engine engine;
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 64; ++i) objects.push_back(&engine.CreateObject("O"));
    for (int i = 0; i < 64; i += 2) engine.RemoveNow(*objects[i]);
    for (int i = 0; i < 64; i += 2) objects[i] = &engine.CreateObject("Again");

    std::unordered_set<size_t> hashes;
    for (SceneObject* object : objects) hashes.insert(std::hash<Ref<SceneObject>>{}(object));
    EXPECT_EQ(hashes.size(), objects.size());
}
