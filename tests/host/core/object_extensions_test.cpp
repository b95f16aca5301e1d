/*
 * Checks helper functions for switching objects on and off, finding a component by child name or
 * path, and removing a transform's children. The shared step log shows whether a toggle really
 * changed anything.
 */
#include <gtest/gtest.h>

#include "host/core/engine.h"
#include "host/core/object_extensions.h"
#include "tests/support/step_log.h"

using host::Engine;
using host::SceneObject;
using host::Transform;
namespace ext = host::ObjectExtensions;
using testing_support::Probe;
using testing_support::Steps;

TEST(ObjectExtensionsTest, ToggleActiveTouchesTheObjectOnlyWhenTheFlagDiffers) {
    Engine engine;
    SceneObject& o = engine.CreateObject("O");
    Probe& probe = o.Add<Probe>();
    // Drops the create and enable entries that Add has just logged.
    Steps().clear();
    ext::ToggleActive(o, true);
    EXPECT_TRUE(Steps().empty());
    // Given a component, the helper switches its owning object. The second call finds the flag
    // already false, so only one disable is logged.
    ext::ToggleActive(probe, false);
    ext::ToggleActive(probe, false);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"O.disable"}));
    EXPECT_FALSE(o.ActiveSelf());
}

TEST(ObjectExtensionsTest, FindObjectTakesANameOrAPathAndIgnoresDeep) {
    Engine engine;
    Transform& root = engine.CreateObject("Root").GetTransform();
    Transform& child = engine.CreateObject("Child", &root).GetTransform();
    SceneObject& grandchild = engine.CreateObject("Grandchild", &child);
    Probe& probe = grandchild.Add<Probe>();
    EXPECT_EQ(ext::FindObject<Probe>(root, "Child/Grandchild"), &probe);
    EXPECT_EQ(ext::FindObject<Probe>(root, "Child/Grandchild", true), &probe);
    // The grandchild is not a direct child of the root, and passing true does not widen the search
    // below that level.
    EXPECT_EQ(ext::FindObject<Probe>(root, "Grandchild", true), nullptr);
    EXPECT_EQ(ext::FindObject<Probe>(root, "Child"), nullptr);  // no Probe there
    EXPECT_EQ(ext::FindObject<Probe>(root, "Missing"), nullptr);
    EXPECT_EQ(ext::FindObject<Transform>(probe, "", false), nullptr);
}

TEST(ObjectExtensionsTest, DestroyChildrenEmptiesAtOnceAndRemovesAtTheEndOfTheFrame) {
    Engine engine;
    Transform& root = engine.CreateObject("Root").GetTransform();
    std::vector<host::Ref<SceneObject>> children;
    for (int i = 0; i < 5; ++i)
        children.emplace_back(engine.CreateObject("C" + std::to_string(i), &root));
    std::vector<std::string> seen;
    ext::DestroyChildren(&root, [&](Transform& child) {
        // Each child is already detached when the callback gets it, but its object is still alive
        // and can be read.
        EXPECT_EQ(child.Parent(), nullptr);
        seen.push_back(child.Owner().Name());
    });
    EXPECT_EQ(root.ChildCount(), 0u);
    EXPECT_EQ(seen, (std::vector<std::string>{"C0", "C1", "C2", "C3", "C4"}));
    // Detached is not yet removed: the references turn empty only when the frame ends.
    EXPECT_TRUE(children[0]);
    engine.Frame();
    for (const auto& child : children) EXPECT_FALSE(child);

    // An absent transform is no error.
    ext::DestroyChildren(nullptr);
    // With no transform there are no children, so the callback must not run.
    ext::DestroyChildren(nullptr, [&](Transform&) { ADD_FAILURE(); });
}
